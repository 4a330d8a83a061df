// Whole pictures drawn from the client's skin through image descriptors,
// each compared pixel by pixel with a committed reference render. The
// references were looked at when written; a mismatch leaves the actual
// render in reference-failures next to the build to be looked at too.
// Run with VELMORA_WRITE_REFERENCES=1 to rewrite the references.
#include "tests/support/DrawingTestSupport.h"
#include "ui/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Veneer;
using namespace drawingtest;

namespace {

const int kWidth = 160;
const int kHeight = 120;
// Per channel: the renders go through the system's AlphaBlend and halftone
// stretching, whose rounding may differ between Wine versions.
const int kTolerance = 2;
const int kAllowedDifferentPixels = 0;

struct ReferenceCase
{
    const char* name;
    const wchar_t* descriptor;
};

// Checks in order: nine-part corners kept at their size, a frame cut from
// a strip, a key colour made transparent on a scaled picture, a frame
// tiled across, constant opacity on an opaque picture, and a border whose
// middle is left alone.
const ReferenceCase kCases[] = {
    {"nine_part", L"file='PlayGameBg.png' corner='4,32,4,4' mask='0xffff00ff'"},
    {"strip_frame", L"file='kefubtn.png' source='27,0,54,27' dest='66,46,93,73'"},
    {"masked_scaled", L"file='loginBg.png' mask='0xffff00ff' dest='20,28,140,92'"},
    {"xtiled_frame", L"file='kefubtn.png' source='0,0,27,27' xtiled='true' dest='0,46,160,73'"},
    {"faded", L"file='PlayGameBg.png' corner='4,32,4,4' fade='128'"},
    {"hole", L"file='PlayGameBg.png' corner='4,32,4,4' mask='0xffff00ff' hole='true'"},
};

void PrintTo(const ReferenceCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

std::string PrintCaseName(const ::testing::TestParamInfo<ReferenceCase>& info)
{
    return info.param.name;
}

std::wstring Widen(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// 8-pixel squares of two greys, so that anything left transparent shows.
uint32_t Checker(int x, int y)
{
    return ((x / 8 + y / 8) % 2 == 0) ? 0xFFC8C8C8 : 0xFF787878;
}

std::vector<uint32_t> Render(const wchar_t* descriptor)
{
    Canvas canvas(kWidth, kHeight);
    std::vector<uint32_t> background;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) background.push_back(Checker(x, y));
    }
    HBITMAP checker = MakeBitmap(kWidth, kHeight, background);
    HDC source = CreateCompatibleDC(canvas.Dc());
    HGDIOBJ old = SelectObject(source, checker);
    BitBlt(canvas.Dc(), 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(checker);

    // A manager of its own per case: a mask applies only at a name's first
    // load into a cache.
    CPaintManagerUI manager;
    const RECT item = {0, 0, kWidth, kHeight};
    EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, item, descriptor, nullptr));

    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas.At(x, y));
    }
    return pixels;
}

// The canvas holds premultiplied pixels; a PNG holds straight ones.
uint32_t Unpremultiply(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0) return 0;
    uint32_t result = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = ((pixel >> shift) & 0xFF) * 255 / alpha;
        result |= (channel > 255 ? 255 : channel) << shift;
    }
    return result;
}

bool WriteRender(const std::wstring& path, const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> straight;
    for (uint32_t pixel : pixels) straight.push_back(Unpremultiply(pixel));
    return WritePng(path, kWidth, kHeight, straight);
}

std::vector<unsigned char> ReadFileBytes(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) return bytes;
    unsigned char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
    return bytes;
}

struct ImageDeleter
{
    void operator()(TImageInfo* image) const { CRenderEngine::FreeImage(image); }
};

// The reference's pixels in the premultiplied form the canvas holds; empty
// when the file is missing, undecodable or of another size.
std::vector<uint32_t> LoadReference(const std::wstring& path)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    if (bytes.empty()) return {};
    const std::unique_ptr<TImageInfo, ImageDeleter> image(DecodeImage(bytes.data(), bytes.size(), 0));
    if (!image || image->nX != kWidth || image->nY != kHeight) return {};
    DIBSECTION section = {};
    if (GetObjectW(image->hBitmap, sizeof(section), &section) != sizeof(section)) return {};
    const uint32_t* bits = static_cast<const uint32_t*>(section.dsBm.bmBits);
    return std::vector<uint32_t>(bits, bits + kWidth * kHeight);
}

std::wstring ReferencePath(const ReferenceCase& testCase)
{
    return std::wstring(L"" REFERENCE_DIR L"/") + Widen(testCase.name) + L".png";
}

std::wstring FailurePath(const ReferenceCase& testCase)
{
    return std::wstring(L"" REFERENCE_FAILURE_DIR L"/") + Widen(testCase.name) + L".png";
}

void WriteFailure(const ReferenceCase& testCase, const std::vector<uint32_t>& actual)
{
    CreateDirectoryW(L"" REFERENCE_FAILURE_DIR, nullptr);
    WriteRender(FailurePath(testCase), actual);
}

bool WritingReferences()
{
    const char* value = std::getenv("VELMORA_WRITE_REFERENCES");
    return value != nullptr && std::string(value) == "1";
}

class ReferenceRenderTest : public ::testing::TestWithParam<ReferenceCase>
{
protected:
    void SetUp() override { CPaintManagerUI::SetResourcePath(L"" SKIN_DIR); }
    void TearDown() override { CPaintManagerUI::SetResourcePath(L""); }

    // The system's AlphaBlend, whatever the process chose first.
    ScopedMsimg32 blend{ScopedMsimg32::System()};
};

TEST_P(ReferenceRenderTest, MatchesTheReference)
{
    const ReferenceCase& testCase = GetParam();
    const std::vector<uint32_t> actual = Render(testCase.descriptor);
    if (WritingReferences()) {
        ASSERT_TRUE(WriteRender(ReferencePath(testCase), actual));
    }

    const std::vector<uint32_t> expected = LoadReference(ReferencePath(testCase));
    if (expected.empty()) {
        WriteFailure(testCase, actual);
        FAIL() << "no readable " << kWidth << "x" << kHeight << " reference tests/ui/render/reference/" << testCase.name
               << ".png; the render was written to reference-failures/" << testCase.name
               << ".png in the build's tests/ui/render";
    }

    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (Near(actual[static_cast<size_t>(i)], expected[static_cast<size_t>(i)], kTolerance)) continue;
        if (differing++ == 0) {
            firstX = i % kWidth;
            firstY = i / kWidth;
        }
    }
    if (differing > kAllowedDifferentPixels) {
        WriteFailure(testCase, actual);
        const size_t first = static_cast<size_t>(firstY * kWidth + firstX);
        FAIL() << differing << " pixels differ from tests/ui/render/reference/" << testCase.name << ".png by more than "
               << kTolerance << " in a channel, the first at " << firstX << "," << firstY << " (" << Hex(actual[first])
               << " against " << Hex(expected[first]) << "); the render was written to reference-failures/"
               << testCase.name << ".png in the build's tests/ui/render";
    }
    // A render left by an earlier failing run would mislead whoever looks.
    DeleteFileW(FailurePath(testCase).c_str());
}

INSTANTIATE_TEST_SUITE_P(Skin, ReferenceRenderTest, ::testing::ValuesIn(kCases), PrintCaseName);

} // namespace
