// Build-time generator of the editor's user-interface description.
//   morlix_uidesc <description source> <output description> <bitmap folder> <version text>
// Draws every bitmap, writes each as a PNG file into the bitmap folder (for designers and
// for looking at), and writes the description with the PNG data embedded as base64. Each
// bitmap is also drawn at twice the resolution into "<name>@2x.png" in the bitmap folder,
// which the build links into the module beside the description: the editor draws from those
// above a scale of 1.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "bitmapcatalog.h"
#include "bitmapsplice.h"
#include "gui/lib/base64.h"
#include "gui/lib/cbitmap.h"

// Fontconfig, which cairo's lettering loads, keeps caches for the life of the process;
// in sanitizer builds LeakSanitizer would otherwise fail the build on them.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {
bool readFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

int fail(const std::string& message)
{
    std::cerr << "morlix_uidesc: " << message << '\n';
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return fail("usage: morlix_uidesc <description source> <output description> <bitmap folder> <version text>");
    const std::filesystem::path sourcePath = argv[1], outputPath = argv[2], bitmapFolder = argv[3];
    std::string source;
    if (!readFile(sourcePath, source))
        return fail("cannot read " + sourcePath.string());

    std::error_code ignored;
    std::filesystem::create_directories(bitmapFolder, ignored);
    std::map<std::string, std::string> base64ByName;
    for (const uidesc::BitmapArt& art : uidesc::productBitmaps({argv[4]})) {
        const std::vector<uint8_t> png = uidesc::renderPNG(art);
        if (png.empty())
            return fail("cairo could not draw bitmap \"" + art.name + "\"");
        if (!writeFile(bitmapFolder / (art.name + ".png"), png.data(), png.size()))
            return fail("cannot write the PNG of \"" + art.name + "\" into " + bitmapFolder.string());
        base64ByName[art.name] = VSTGUI::base64Encode(png.data(), png.size());
        const std::vector<uint8_t> finer = uidesc::renderPNG(art, VSTGUI::CBitmap::kHighResolutionFactor);
        const std::string finerName = VSTGUI::CBitmap::highResolutionResourceName(art.name);
        if (finer.empty())
            return fail("cairo could not draw bitmap \"" + finerName + "\"");
        if (!writeFile(bitmapFolder / finerName, finer.data(), finer.size()))
            return fail("cannot write \"" + finerName + "\" into " + bitmapFolder.string());
    }
    cairo_debug_reset_static_data();

    const uidesc::SpliceOutcome description = uidesc::spliceBitmapData(source, base64ByName);
    if (!description.ok)
        return fail(sourcePath.string() + ": " + description.error);
    if (!writeFile(outputPath, description.text.data(), description.text.size())) {
        std::filesystem::remove(outputPath, ignored);
        return fail("cannot write " + outputPath.string());
    }
    return 0;
}
