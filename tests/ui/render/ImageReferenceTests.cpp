// PNG files installed by Debian packages, drawn by many hands and tools,
// decoded by the loader and compared pixel for pixel with ImageMagick's
// decoding of the same files (made at build time by make_image_data.py).
#include "tests/ui/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace Veneer;
using namespace imagetest;

namespace {

struct Reference
{
    std::wstring rgbaFile; // ImageMagick's straight 8-bit RGBA
    int width;
    int height;
    std::wstring source; // the PNG, as a Windows path
};

std::wstring Widen(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
    return wide;
}

// Manifest lines: "file<TAB>width<TAB>height<TAB>/linux/path"; "#" lines
// are comments (what was found, picked and skipped, and why).
std::vector<Reference> ReadManifest(std::string* comments)
{
    std::vector<Reference> references;
    std::istringstream manifest(ReadFileBytes(DataPath(L"real/manifest.txt")));
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') {
            *comments += line + "\n";
            continue;
        }
        std::istringstream fields(line);
        std::string file, width, height, path;
        std::getline(fields, file, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, height, '\t');
        std::getline(fields, path);
        std::wstring windowsPath = L"Z:" + Widen(path);
        for (wchar_t& ch : windowsPath)
            if (ch == L'/') ch = L'\\';
        references.push_back({Widen(file), std::stoi(width), std::stoi(height), windowsPath});
    }
    return references;
}

// The loader's rule: channel * alpha / 255 rounded down, except at full alpha.
std::vector<uint32_t> Premultiplied(const std::string& rgba)
{
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        uint32_t r = static_cast<unsigned char>(rgba[i]), g = static_cast<unsigned char>(rgba[i + 1]),
                 b = static_cast<unsigned char>(rgba[i + 2]), a = static_cast<unsigned char>(rgba[i + 3]);
        pixels.push_back(a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | b * a / 255);
    }
    return pixels;
}

bool AnyTranslucent(const std::string& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (static_cast<unsigned char>(rgba[i]) != 255) return true;
    return false;
}

std::string Describe(const Reference& reference)
{
    return std::string(reference.source.begin(), reference.source.end());
}

// One line for the first differing pixel, or empty when all agree.
std::string FirstDifference(const Reference& reference, const TImageInfo& image, const std::string& rgba)
{
    std::ostringstream out;
    if (image.nX != reference.width || image.nY != reference.height) {
        out << "size " << image.nX << "x" << image.nY << ", expected " << reference.width << "x" << reference.height;
        return out.str();
    }
    if (image.alphaChannel != AnyTranslucent(rgba))
        return image.alphaChannel ? "alpha flag set on an opaque picture" : "alpha flag missing";
    const std::vector<uint32_t> actual = ReadPixels(image);
    const std::vector<uint32_t> expected = Premultiplied(rgba);
    if (actual.size() != expected.size()) return "bitmap is not a 32-bit top-down DIB section of the picture's size";
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            out << "pixel (" << i % reference.width << ", " << i / reference.width << ") is " << std::hex << actual[i]
                << ", expected " << expected[i];
            return out.str();
        }
    }
    return std::string();
}

TEST(InstalledPngFiles, DecodeLikeImageMagick)
{
    ResetResourceSettings();
    std::string comments;
    const std::vector<Reference> references = ReadManifest(&comments);
    RecordProperty("manifest", comments);
    std::cout << comments << references.size() << " files compared\n";
    // The machine always carries hundreds of packaged icons.
    ASSERT_GE(references.size(), 100u);

    int failures = 0;
    for (const Reference& reference : references) {
        const std::string rgba = ReadFileBytes(DataPath(L"real/" + reference.rgbaFile));
        ASSERT_EQ(rgba.size(), static_cast<size_t>(reference.width) * reference.height * 4) << Describe(reference);
        // A full path: not in the (empty) resource directory, read as is.
        const ImagePtr image(CRenderEngine::LoadImage(reference.source.c_str()));
        const std::string difference = image ? FirstDifference(reference, *image, rgba) : std::string("not decoded");
        if (!difference.empty()) {
            ++failures;
            ADD_FAILURE() << Describe(reference) << ": " << difference;
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
