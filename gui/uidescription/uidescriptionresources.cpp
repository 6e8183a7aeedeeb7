// The resources a description names: bitmaps, fonts, colours, gradients and variables.
#include "gui/uidescription/uidescription.h"

#include "gui/lib/base64.h"
#include "gui/lib/cbitmap.h"
#include "gui/lib/cfontdesc.h"
#include "gui/lib/cgradient.h"
#include "gui/uidescription/uinode.h"
#include "platform/resources.h"

namespace VSTGUI {

namespace {
// A colour name as written in descriptions and the colour it stands for.
struct BuiltInColor
{
    const char* name;
    CColor color;
};
// getColor tries these after literal "#" colours and before the description's own colours section.
constexpr BuiltInColor kBuiltInColors[] = {
    {"~ BlackCColor", kBlackCColor},   {"~ WhiteCColor", kWhiteCColor},     {"~ GreyCColor", kGreyCColor},
    {"~ RedCColor", kRedCColor},       {"~ GreenCColor", kGreenCColor},     {"~ BlueCColor", kBlueCColor},
    {"~ YellowCColor", kYellowCColor}, {"~ CyanCColor", kCyanCColor},       {"~ MagentaCColor", kMagentaCColor},
    {"~ TransparentCColor", kTransparentCColor},
};

// Built-in fonts answer before the fonts section and the cache, so a description font with one of
// these names is never reached.
CFontRef builtInFont(const std::string& name)
{
    static const std::pair<const char*, const CFontRef*> fonts[] = {
        {"~ SystemFont", &kSystemFont},           {"~ NormalFontVeryBig", &kNormalFontVeryBig},
        {"~ NormalFontBig", &kNormalFontBig},     {"~ NormalFont", &kNormalFont},
        {"~ NormalFontSmall", &kNormalFontSmall}, {"~ NormalFontSmaller", &kNormalFontSmaller},
        {"~ NormalFontVerySmall", &kNormalFontVerySmall}, {"~ SymbolFont", &kSymbolFont},
    };
    for (const auto& [fontName, font] : fonts)
        if (name == fontName)
            return *font;
    return nullptr;
}

// The value of one hexadecimal digit in either case, or -1, which parseColor treats as failure.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

CBitmap* UIDescription::getBitmap(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    // A cached bitmap is returned without touching the tree. The cache keeps a reference, so the
    // raw pointer stays valid until parse clears the cache or the description is destroyed.
    if (auto cached = bitmapCache.find(name); cached != bitmapCache.end())
        return cached->second;
    SharedPointer<CBitmap> bitmap;
    const UINode* bitmaps = section("bitmaps");
    if (const UINode* node = bitmaps ? bitmaps->namedChild("bitmap", name) : nullptr) {
        const UINode* data = node->child("data");
        const std::string* encoding = data ? data->attributes->getAttributeValue("encoding") : nullptr;
        // Embedded data is used only with encoding "base64". Any other entry is loaded from its
        // path attribute, or from the bitmap name when the path is missing or empty.
        if (data && encoding && *encoding == "base64") {
            const std::vector<uint8_t> png = base64Decode(data->data);
            bitmap = owned(CBitmap::createFromPNGData(png.data(), png.size()));
            // The description carries the ordinary drawing; a finer one lives beside it in
            // the module's resources.
            bitmap->loadHighResolutionResource(name);
        } else {
            const std::string* path = node->attributes->getAttributeValue("path");
            bitmap = owned(new CBitmap(CResourceDescription(path && !path->empty() ? *path : std::string(name))));
        }
    } else if (platform::findResource(name)) {
        bitmap = owned(new CBitmap(CResourceDescription(name)));
    } else {
        // Misses are not cached, so the next call looks again.
        return nullptr;
    }
    // Stored under the requested name, whatever source the bitmap was loaded from.
    bitmapCache[name] = bitmap;
    return bitmap;
}

CFontDesc* UIDescription::getFont(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    if (CFontRef builtIn = builtInFont(name))
        return builtIn;
    if (auto cached = fontCache.find(name); cached != fontCache.end())
        return cached->second;
    const UINode* fonts = section("fonts");
    const UINode* node = fonts ? fonts->namedChild("font", name) : nullptr;
    if (!node)
        return nullptr;
    // Defaults are family "Arial", size 12 (kept when size does not read as a number) and the
    // normal face.
    const UIAttributes& a = *node->attributes;
    const std::string* family = a.getAttributeValue("font-name");
    double size = 12;
    a.getDoubleAttribute("size", size);
    int32_t style = CFontDesc::kNormalFace;
    auto flag = [&](const char* attribute, int32_t bit) {
        bool on = false;
        // A style bit is set only for an attribute that reads exactly "true".
        if (a.getBooleanAttribute(attribute, on) && on)
            style |= bit;
    };
    flag("bold", CFontDesc::kBoldFace);
    flag("italic", CFontDesc::kItalicFace);
    flag("underline", CFontDesc::kUnderlineFace);
    flag("strike-through", CFontDesc::kStrikethroughFace);
    auto font = owned(new CFontDesc(family ? *family : std::string("Arial"), size, style));
    fontCache[name] = font;
    return font;
}

bool UIDescription::parseColor(const std::string& text, CColor& color)
{
    // Only "#" followed by 6 or 8 characters passes; (size - 1) / 2 then gives 3 or 4 channel
    // pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha defaults to 255 for the 6-digit form: "#FF8000" gives 255, 128, 0, 255, and
    // "#FF800080" gives the same colour at alpha 128.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return false;
        channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    // color is written only when every digit is valid, so a failed parse leaves it unchanged.
    color = CColor(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool UIDescription::getColor(UTF8StringPtr name, CColor& color) const
{
    if (!name)
        return false;
    const std::string text(name);
    // Literal colours are tried first, then built-in names, then the colours section.
    if (parseColor(text, color))
        return true;
    for (const auto& builtIn : kBuiltInColors)
        if (text == builtIn.name) {
            color = builtIn.color;
            return true;
        }
    const UINode* colors = section("colors");
    const UINode* node = colors ? colors->namedChild("color", text) : nullptr;
    const std::string* rgba = node ? node->attributes->getAttributeValue("rgba") : nullptr;
    // A named colour's rgba is parsed directly as a literal, so it cannot refer to another name.
    // Named colours are not cached.
    return rgba && parseColor(*rgba, color);
}

CGradient* UIDescription::getGradient(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    if (auto cached = gradientCache.find(name); cached != gradientCache.end())
        return cached->second;
    const UINode* gradients = section("gradients");
    const UINode* node = gradients ? gradients->namedChild("gradient", name) : nullptr;
    if (!node)
        return nullptr;
    auto gradient = owned(new CGradient);
    // Stops are added in document order. A stop is skipped when its rgba does not resolve through
    // getColor (literal, built-in and named colours all do) or its start is not a number.
    for (const auto& stop : node->children) {
        if (stop->name != "color-stop")
            continue;
        CColor color;
        double start = 0;
        const std::string* rgba = stop->attributes->getAttributeValue("rgba");
        if (rgba && getColor(rgba->c_str(), color) && stop->attributes->getDoubleAttribute("start", start))
            gradient->addColorStop(start, color);
    }
    // A gradient whose stops were all skipped is still created and cached.
    gradientCache[name] = gradient;
    return gradient;
}

bool UIDescription::getVariable(UTF8StringPtr name, double& value) const
{
    const UINode* variables = section("variables");
    const UINode* node = variables && name ? variables->namedChild("var", name) : nullptr;
    // The value must read wholly as a finite number; the string overload returns the raw text
    // instead.
    return node && node->attributes->getDoubleAttribute("value", value);
}

bool UIDescription::getVariable(UTF8StringPtr name, std::string& value) const
{
    const UINode* variables = section("variables");
    const UINode* node = variables && name ? variables->namedChild("var", name) : nullptr;
    const std::string* text = node ? node->attributes->getAttributeValue("value") : nullptr;
    if (!text)
        return false;
    // An empty value text still answers true, with an empty string.
    value = *text;
    return true;
}

} // namespace VSTGUI
