#pragma once
// A font by family name, pixel size and style. The built-in fonts use the family "Arial",
// which fontconfig resolves to Liberation Sans on Linux.

#include <string>

#include "gui/lib/cstring.h"
#include "gui/lib/vstguibase.h"

using PangoFontDescription = struct _PangoFontDescription;

namespace VSTGUI {

class CFontDesc : public CBaseObject
{
public:
    enum Style : int32_t
    {
        kNormalFace = 0,
        kBoldFace = 1 << 1,
        kItalicFace = 1 << 2,
        kUnderlineFace = 1 << 3,
        kStrikethroughFace = 1 << 4,
    };

    explicit CFontDesc(const UTF8String& name = "", CCoord size = 0, int32_t style = kNormalFace);
    CFontDesc(const CFontDesc& other);
    CFontDesc& operator=(const CFontDesc&) = delete;
    ~CFontDesc() override;

    const UTF8String& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }
    void setName(const UTF8String& newName);
    void setSize(CCoord newSize);
    void setStyle(int32_t newStyle);

    bool operator==(const CFontDesc& other) const;
    bool operator!=(const CFontDesc& other) const { return !(*this == other); }

    // The pango description of this font (made on first use, kept until a setting changes).
    PangoFontDescription* getPangoFont() const;
    // Frees the pango description; the next getPangoFont makes it again.
    void dropPangoFont();

private:
    UTF8String name;
    CCoord size;
    int32_t style;
    mutable PangoFontDescription* pangoFont = nullptr;
};

using CFontRef = CFontDesc*;

// The built-in fonts; they live as long as the program and are never released, not even by
// the exit handlers (views released from a host's exit handler still let go of them).
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

// Frees the pango descriptions the built-in fonts made; they are made again on use. Called
// when the GUI layer ends (VSTGUI::exit), so that an unloaded module leaves nothing behind.
void releaseBuiltInFontCaches();

} // namespace VSTGUI
