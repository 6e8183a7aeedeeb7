#pragma once
// The module's class factory: the object GetPluginFactory hands to the host.
//
// It holds the factory information and a list of registered classes, each with its create
// function. createInstance finds a class by its 16-byte identifier, creates one object and
// hands the host the interface it asked for (the factory keeps no pointer to it).
// Reference counted; the object starts with one reference, and its destruction clears
// gPluginFactory when that points at it, so the next GetPluginFactory builds a new one.
//
// Threading: classes are registered while the factory is built, before the host sees it;
// afterwards the list is only read. The host context is set and read on the host's UI thread.

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <atomic>
#include <vector>

namespace Steinberg {

class CPluginFactory : public IPluginFactory3
{
public:
    // Creates one object of a class; the new object carries one reference, owned by the caller.
    // Null (or an exception) means the object could not be made: createInstance answers
    // kOutOfMemory.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();

    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // Each answers false (and registers nothing) for a null record or create function.
    bool registerClass(const PClassInfo* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfo2* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfoW* info, CreateFunction create, void* context = nullptr);
    bool isClassRegistered(const FUID& cid) const;
    void removeAllClasses();

    //--- FUnknown ---
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE;
    uint32 PLUGIN_API release() SMTG_OVERRIDE;

    //--- IPluginFactory ---
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) SMTG_OVERRIDE;
    int32 PLUGIN_API countClasses() SMTG_OVERRIDE;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) SMTG_OVERRIDE;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE;

    //--- IPluginFactory2 ---
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) SMTG_OVERRIDE;

    //--- IPluginFactory3 ---
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) SMTG_OVERRIDE;
    // Keeps the host's context (a reference on it) until the next call or the factory's end;
    // newer hosts offer services there that exist before any instance, such as their run loop.
    tresult PLUGIN_API setHostContext(FUnknown* context) SMTG_OVERRIDE;
    FUnknown* hostContext() const { return factoryHostContext.get(); }

private:
    struct ClassEntry
    {
        PClassInfo2 info8;   // the 8-bit record (empty fields for a class registered as Unicode)
        PClassInfoW info16;  // the Unicode record, always filled
        CreateFunction create = nullptr;
        void* context = nullptr;
        bool isUnicode = false;
    };

    bool validIndex(int32 index) const;

    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
    IPtr<FUnknown> factoryHostContext;
    std::atomic<uint32> refCount{1};
};

// The module's one factory, or null before the first GetPluginFactory and after the
// factory's last release.
extern IPluginFactory* gPluginFactory;

// The context the host gave the module's factory (setHostContext), or null.
FUnknown* moduleFactoryHostContext();

} // namespace Steinberg
