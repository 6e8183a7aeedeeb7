// Build-time generator of the GUI tests' assets: the film strips as PNG files and the test
// description with the strips embedded as base64 data; a detailed bitmap and its drawing at
// twice the resolution as PNG files ("detail.png", "detail@2x.png").
//   generate_assets <description template> <output folder>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "gui/lib/base64.h"
#include "support/pixels.h"

namespace {
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: generate_assets <description template> <output folder>\n";
        return 1;
    }
    const std::string folder = argv[2];
    const auto knobs = guitest::filmStripPNG(63, 64, 64, guitest::stripFrameColour);
    // On/off switch: a dim frame above (off) and a lit frame below (on).
    const auto red = guitest::filmStripPNG(2, 16, 16, [](int frame) {
        return frame == 0 ? VSTGUI::CColor(64, 0, 0) : VSTGUI::CColor(255, 0, 0);
    });
    writeFile(folder + "/knobs.png", std::string(knobs.begin(), knobs.end()));
    const auto detail = guitest::detailedPNG(32, 32);
    const auto finerDetail = guitest::detailedPNG(64, 64);
    writeFile(folder + "/detail.png", std::string(detail.begin(), detail.end()));
    writeFile(folder + "/detail@2x.png", std::string(finerDetail.begin(), finerDetail.end()));

    std::ifstream in(argv[1], std::ios::binary);
    std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    replaceAll(description, "@KNOBS_BASE64@", VSTGUI::base64Encode(knobs.data(), knobs.size()));
    replaceAll(description, "@RED_BASE64@", VSTGUI::base64Encode(red.data(), red.size()));
    writeFile(folder + "/widgets.uidesc", description);
    return 0;
}
