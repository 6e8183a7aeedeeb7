/*
 * Keeps each entry's state as a bit set beside a title and a tag. Every boolean setter sets or
 * clears one bit through setFlag, and selectability is worked out from three of those bits. A
 * command entry adds a category and a name, and ICommandMenuItemTarget is the interface that
 * validates and receives the selection of such entries.
 */
#pragma once
// One entry of an option menu: a title with flags (disabled, checked, separator, title).

#include "gui/lib/cstring.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 1,
        kSeparator = 1 << 3,
        kTitle = 1 << 4,
    };

    // With the defaults, the entry has tag −1 and no flags, so it is enabled and selectable.
    explicit CMenuItem(const UTF8String& title, int32_t tag = -1, int32_t flags = kNoFlags)
        : title(title), tag(tag), flags(flags)
    {
    }

    void setTitle(const UTF8String& newTitle) { title = newTitle; }
    const UTF8String& getTitle() const { return title; }
    void setTag(int32_t newTag) { tag = newTag; }
    int32_t getTag() const { return tag; }
    // The flag stores the opposite, "disabled", so a new entry with no flags counts as enabled.
    void setEnabled(bool state) { setFlag(kDisabled, !state); }
    bool isEnabled() const { return !(flags & kDisabled); }
    void setChecked(bool state) { setFlag(kChecked, state); }
    bool isChecked() const { return (flags & kChecked) != 0; }
    void setIsSeparator(bool state) { setFlag(kSeparator, state); }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    void setIsTitle(bool state) { setFlag(kTitle, state); }
    bool isTitle() const { return (flags & kTitle) != 0; }
    // Separators, titles and disabled entries cannot be chosen.
    bool isSelectable() const { return isEnabled() && !isSeparator() && !isTitle(); }

private:
    // Only the given bit changes: setting kChecked on an entry flagged kDisabled gives both bits,
    // 3.
    void setFlag(int32_t flag, bool state) { flags = state ? (flags | flag) : (flags & ~flag); }

    UTF8String title;
    int32_t tag;
    int32_t flags;
};

// A menu entry that names a command by category and name.
class CCommandMenuItem : public CMenuItem
{
public:
    // Only the title reaches the base, so a command entry starts with tag −1 and no flags.
    CCommandMenuItem(const UTF8String& title, const UTF8String& category, const UTF8String& command)
        : CMenuItem(title), commandCategory(category), commandName(command)
    {
    }
    const UTF8String& getCommandCategory() const { return commandCategory; }
    const UTF8String& getCommandName() const { return commandName; }

private:
    UTF8String commandCategory;
    UTF8String commandName;
};

// Answers for command menu entries.
class ICommandMenuItemTarget
{
public:
    virtual ~ICommandMenuItemTarget() = default;
    virtual bool validateCommandMenuItem(CCommandMenuItem* item) = 0;
    virtual bool onCommandMenuItemSelected(CCommandMenuItem* item) = 0;
};

} // namespace VSTGUI
