// Build-time generator of the custom-view tests' bitmaps, written as PNG files into the
// output folder and linked into the test program as module resources:
//   strip3.png   3 frames of 40 × 40 (a three-position switch knob)
//   strip80.png  80 frames of 8 × 65 (an analog meter film strip)
//   ledon.png, ledoff.png   100 × 100, lit and unlit LED bars
//   handle.png   10 × 10 slider handle;  track.png  110 × 10 slider track
//   kick.png     2 frames of 16 × 16 (a kick button)
// Frame k of every strip is filled with the colour framedColour(k): its red channel is k.
//   generate_assets <output folder>

#include <fstream>
#include <iostream>
#include <string>

#include "fixtures/framecolour.h"
#include "support/pixels.h"

namespace {
void writePNG(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> solid(int width, int height, const VSTGUI::CColor& colour)
{
    return guitest::filmStripPNG(1, width, height, [&](int) { return colour; });
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: generate_assets <output folder>\n";
        return 1;
    }
    const std::string folder = argv[1];
    writePNG(folder + "/strip3.png", guitest::filmStripPNG(3, 40, 40, customviewtest::framedColour));
    writePNG(folder + "/strip80.png", guitest::filmStripPNG(80, 8, 65, customviewtest::framedColour));
    writePNG(folder + "/ledon.png", solid(100, 100, customviewtest::kLitColour));
    writePNG(folder + "/ledoff.png", solid(100, 100, customviewtest::kUnlitColour));
    writePNG(folder + "/handle.png", solid(10, 10, customviewtest::kLitColour));
    writePNG(folder + "/track.png", solid(110, 10, customviewtest::kUnlitColour));
    writePNG(folder + "/kick.png", guitest::filmStripPNG(2, 16, 16, customviewtest::framedColour));
    return 0;
}
