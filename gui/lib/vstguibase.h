#pragma once
// Reference counting and the small shared types every part of the GUI layer uses.
//
// Threading: every object of this layer lives on the UI thread; reference counts are plain
// integers because nothing is shared with another thread.

#include <cstdint>

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;
using PlatformInstanceHandle = void*;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

class IReference
{
public:
    virtual ~IReference() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

// An object that counts its owners. It starts with one reference (the creator's);
// the last forget() deletes it.
class CBaseObject : public IReference
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    ~CBaseObject() override = default;

    void remember() override { ++referenceCount; }
    void forget() override
    {
        if (--referenceCount == 0)
            delete this;
    }
    int32_t getNbReference() const { return referenceCount; }

    // Messages between objects; the default understands none.
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message)
    {
        (void)sender;
        (void)message;
        return kMessageUnknown;
    }

private:
    int32_t referenceCount = 1;
};

} // namespace VSTGUI
