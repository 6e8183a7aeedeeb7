/*
 * Paints the two full-page bitmaps from the shared material helpers in layer order: tolex first,
 * then grille cloth, then lettering on the cloth, and on the control page the brushed plate with
 * its screws. Each later call paints over the earlier ones, so reordering the calls hides layers.
 */
#include "amppanels.h"

#include <cairo.h>

#include "panelsurfaces.h"

namespace uidesc {

namespace {
// Horizontal centre of the panel, 445, on which every heading and the about-page plate are
// centred.
constexpr double kCentreX = kPanelWidth / 2.0;
// The control plate holds every control group of the pages: they span x 95 to 800 and
// y 200 to 430.
constexpr double kPlateLeft = 56, kPlateTop = 186, kPlateWidth = 778, kPlateHeight = 292;
} // namespace

void drawPageBackground(cairo_t* cr)
{
    paintTolex(cr, kPanelWidth, kPanelHeight);
    paintGrilleCloth(cr, 34, 20, kPanelWidth - 68, 148);
    drawCentredText(cr, "Morlix", kCentreX, 112, 68, Lettering::logo);
    drawCentredText(cr, "TWO-CHANNEL TUBE AMPLIFIER", kCentreX, 150, 12, Lettering::caption);

    paintBrushedPlate(cr, kPlateLeft, kPlateTop, kPlateWidth, kPlateHeight);
    // One screw 14 units in from each plate corner: x 70 and 820, y 200 and 464.
    for (double x : {kPlateLeft + 14, kPlateLeft + kPlateWidth - 14})
        for (double y : {kPlateTop + 14, kPlateTop + kPlateHeight - 14})
            drawScrew(cr, x, y);
}

void drawAboutPage(cairo_t* cr, const std::string& versionText)
{
    paintTolex(cr, kPanelWidth, kPanelHeight);
    paintGrilleCloth(cr, 34, 20, kPanelWidth - 68, kPanelHeight - 40);
    drawCentredText(cr, "Morlix", kCentreX, 235, 132, Lettering::logo);
    drawCentredText(cr, "TWO-CHANNEL TUBE AMPLIFIER", kCentreX, 290, 18, Lettering::caption);

    // A plate 300 wide centred on 445 spans x 295 to 595 and y 330 to 400, which holds both
    // caption baselines, 360 and 384.
    paintBrushedPlate(cr, kCentreX - 150, 330, 300, 70);
    drawCentredText(cr, "MorlixThree", kCentreX, 360, 16, Lettering::caption);
    drawCentredText(cr, "Version " + versionText, kCentreX, 384, 13, Lettering::caption, {0.78, 0.74, 0.64});
}

} // namespace uidesc
