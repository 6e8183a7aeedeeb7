#pragma once
// Fixed identity of the product: names, vendor, class identifier and the codes kept for plug-in
// formats this product does not build. The one place these values are written.
#include <cstdint>

namespace product {

inline constexpr const char* pluginName = "Morlix0030";
inline constexpr const char* shortPluginName = "Morlix0030";
inline constexpr const char* bundleName = "MorlixThree";
inline constexpr const char* vendorName = "Tarnwell Diruvuzevi";
inline constexpr const char* vendorUrl = "https://www.tarnwell-diruvuzevi.example";
inline constexpr const char* vendorEmail = "support@tarnwell-diruvuzevi.example";

// 0 = effect, 1 = instrument.
inline constexpr int32_t pluginType = 0;

// The plug-in class identifier: GUID text for VST3, the same 32 hex digits for the view
// factory name.
inline constexpr const char* vst3ClassIDText = "{7A4C19E2-5B3D-4F86-9E21-C0D84B6F3A57}";
inline constexpr const char* auViewFactoryName = "AUCocoaViewFactory_7A4C19E25B3D4F869E21C0D84B6F3A57";

inline constexpr uint32_t fourCharCode(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

// Vendor and product codes of another plug-in format; the product code doubles as the subtype
// of a third.
inline constexpr uint32_t vendorCode = fourCharCode('T', 'r', 'n', 'w');
inline constexpr uint32_t productCode = fourCharCode('M', 'x', '0', '3');

inline constexpr const char* aaxDeveloperID = "aaxDeveloper.Morlix0030";
inline constexpr const char* aaxBundleID = "developer.aax.morlixthree.bundleID";
inline constexpr const char* vst3BundleID = "developer.vst3.morlixthree.bundleID";
inline constexpr const char* auBundleID = "developer.au.morlixthree.bundleID";

}  // namespace product
