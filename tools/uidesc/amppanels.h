#pragma once
// The two full-page backgrounds, 890 × 504 (the editor above its page selector):
// "Morlix_Container" behind the eleven control pages and "Morlix_About_V0030".

#include <string>

using cairo_t = struct _cairo;

namespace uidesc {

inline constexpr int kPanelWidth = 890;
inline constexpr int kPanelHeight = 504;

// Tolex cabinet, the grille with the logo across the top, and the brushed control plate
// that every page's knobs, switches and captions sit on (x 56 to 834, y 186 to 478).
void drawPageBackground(cairo_t* cr);
// The grille over the whole face, with the logo, the product line and the version.
void drawAboutPage(cairo_t* cr, const std::string& versionText);

} // namespace uidesc
