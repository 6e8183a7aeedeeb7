/*
 * Keeps registered classes in a vector, each entry holding an 8-bit and a Unicode class record, a
 * create function and its context; the host's index queries read that vector and createInstance
 * searches it by identifier. createInstance hands back only the interface asked for and keeps no
 * pointer to the object. The destructor clears gPluginFactory only while it still points at this
 * factory.
 */
#include "vst3/pluginfactory.h"

#include <cstring>

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
    : factoryInfo(info)
{
}

CPluginFactory::~CPluginFactory()
{
    if (gPluginFactory == this)
        gPluginFactory = nullptr;
}

FUnknown* moduleFactoryHostContext()
{
    // gPluginFactory only ever holds the module's CPluginFactory.
    const auto* factory = static_cast<const CPluginFactory*>(gPluginFactory);
    return factory ? factory->hostContext() : nullptr;
}

//--- registration --------------------------------------------------------------------

bool CPluginFactory::registerClass(const PClassInfo* info, CreateFunction create, void* context)
{
    if (!info || !create)
        return false;
    // Widens the old record to a PClassInfo2; the fields it lacks keep their default-constructed
    // values, and the class is then stored as an 8-bit registration.
    PClassInfo2 record;
    std::memcpy(record.cid, info->cid, sizeof(TUID));
    record.cardinality = info->cardinality;
    std::memcpy(record.category, info->category, sizeof(record.category));
    std::memcpy(record.name, info->name, sizeof(record.name));
    return registerClass(&record, create, context);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction create, void* context)
{
    if (!info || !create)
        return false;
    ClassEntry entry;
    entry.info8 = *info;
    // The Unicode record is derived here, so createInstance and isClassRegistered, which compare
    // info16's identifier, find 8-bit classes too.
    entry.info16.fromAscii(*info);
    entry.create = create;
    entry.context = context;
    entry.isUnicode = false;
    // Duplicates are not checked: a second registration of one identifier adds another entry, and
    // createInstance always uses the first.
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::registerClass(const PClassInfoW* info, CreateFunction create, void* context)
{
    if (!info || !create)
        return false;
    // info8 stays default-constructed; isUnicode makes getClassInfo and getClassInfo2 refuse this
    // entry rather than report that empty record.
    ClassEntry entry;
    entry.info16 = *info;
    entry.create = create;
    entry.context = context;
    entry.isUnicode = true;
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::isClassRegistered(const FUID& cid) const
{
    for (const ClassEntry& entry : classes) {
        if (FUnknownPrivate::iidEqual(entry.info16.cid, cid.toTUID()))
            return true;
    }
    return false;
}

void CPluginFactory::removeAllClasses()
{
    classes.clear();
}

bool CPluginFactory::validIndex(int32 index) const
{
    // Example: with 3 classes, indices 0 to 2 pass, while -1 and 3 fail.
    return index >= 0 && index < static_cast<int32>(classes.size());
}

//--- FUnknown ------------------------------------------------------------------------

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory2::iid, IPluginFactory2)
    QUERY_INTERFACE(iid, obj, IPluginFactory3::iid, IPluginFactory3)
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    return ++refCount;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    // Acts on the value the atomic decrement returned, not a reread of refCount, so only one
    // releasing thread can see zero and delete.
    const uint32 remaining = --refCount;
    if (remaining == 0)
        delete this;
    return remaining;
}

//--- IPluginFactory ------------------------------------------------------------------

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (!info || !validIndex(index))
        return kInvalidArgument;
    const ClassEntry& entry = classes[static_cast<size_t>(index)];
    if (entry.isUnicode) {
        // A class registered only with Unicode texts has no 8-bit record.
        *info = PClassInfo();
        // kResultFalse rather than kInvalidArgument: the index is valid, and only the 8-bit form
        // is missing.
        return kResultFalse;
    }
    // Copied field by field because the stored record is the larger PClassInfo2; each text is
    // copied whole at the caller's field size.
    std::memcpy(info->cid, entry.info8.cid, sizeof(TUID));
    info->cardinality = entry.info8.cardinality;
    std::memcpy(info->category, entry.info8.category, sizeof(info->category));
    std::memcpy(info->name, entry.info8.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;

    for (const ClassEntry& entry : classes) {
        // cid is read as 16 raw bytes; the first matching entry decides the answer.
        if (std::memcmp(entry.info16.cid, cid, sizeof(TUID)) != 0)
            continue;
        // An exception must not leave the module into the host: a create function that
        // throws (an allocation that fails) is answered like one that gives nothing.
        FUnknown* instance = nullptr;
        try {
            instance = entry.create(entry.context);
        } catch (...) {
            instance = nullptr;
        }
        // An unknown class and an unsupported interface answer kNoInterface; only a failed
        // creation answers kOutOfMemory.
        if (!instance)
            return kOutOfMemory;
        // The query adds the reference handed to the caller; the creation reference goes.
        const tresult result = instance->queryInterface(iid, obj);
        instance->release();
        if (result == kResultOk)
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    return kNoInterface;
}

//--- IPluginFactory2 / 3 -------------------------------------------------------------

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    if (!info || !validIndex(index))
        return kInvalidArgument;
    const ClassEntry& entry = classes[static_cast<size_t>(index)];
    if (entry.isUnicode) {
        *info = PClassInfo2();
        return kResultFalse;
    }
    *info = entry.info8;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    if (!info || !validIndex(index))
        return kInvalidArgument;
    *info = classes[static_cast<size_t>(index)].info16;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context)
{
    factoryHostContext = context;  // takes a reference, gives back the previous one
    return kResultOk;
}

} // namespace Steinberg
