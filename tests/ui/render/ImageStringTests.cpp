// Image descriptor strings drawn through a paint manager's image cache:
// which picture, where, how much of it, and what happens when it is missing.
#include "tests/support/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Veneer;
using namespace drawingtest;

namespace {

const uint32_t kWhite = 0xFFFFFFFF;
const uint32_t kRed = 0xFFFF0000;
const uint32_t kBlue = 0xFF0000FF;

// Three 27 x 27 frames side by side, each with pixels of its own.
uint32_t StripPixel(int x, int y)
{
    return 0xFF000000 | static_cast<uint32_t>((x / 27) * 0x50) << 16 | static_cast<uint32_t>(x % 27) << 8 |
           static_cast<uint32_t>(y);
}

class ImageStringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Add(L"red", 2, 2, std::vector<uint32_t>(4, kRed));
        Add(L"blue", 2, 2, std::vector<uint32_t>(4, kBlue));
        Add(L"white", 3, 3, std::vector<uint32_t>(9, kWhite));
        std::vector<uint32_t> strip;
        for (int y = 0; y < 27; ++y) {
            for (int x = 0; x < 81; ++x) strip.push_back(StripPixel(x, y));
        }
        Add(L"kefubtn.png", 81, 27, strip);
    }

    void Add(const wchar_t* name, int width, int height, const std::vector<uint32_t>& pixels, bool alpha = false)
    {
        ASSERT_NE(nullptr, manager.AddImage(name, MakeBitmap(width, height, pixels), width, height, alpha));
    }

    bool Draw(Canvas& canvas, const RECT& item, const wchar_t* image, const wchar_t* modify = nullptr)
    {
        return CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, item, image, modify);
    }

    CPaintManagerUI manager;
};

TEST_F(ImageStringTest, FailsOnlyWithoutDeviceContextOrManager)
{
    Canvas canvas(10, 10);
    const RECT item = {0, 0, 10, 10};
    EXPECT_FALSE(CRenderEngine::DrawImageString(nullptr, &manager, item, item, L"red", nullptr));
    EXPECT_FALSE(CRenderEngine::DrawImageString(canvas.Dc(), nullptr, item, item, L"red", nullptr));
    EXPECT_TRUE(Draw(canvas, item, nullptr));
    EXPECT_TRUE(Draw(canvas, item, L""));
    EXPECT_EQ(0, canvas.CountNot(item, kWhite));
}

// Reported, so that a control gives the descriptor up; a picture that is
// there is still drawn.
TEST_F(ImageStringTest, MissingPictureDrawsNothingAndFails)
{
    Canvas canvas(10, 10);
    const RECT item = {0, 0, 10, 10};
    EXPECT_FALSE(Draw(canvas, item, L"no-such-picture.png"));
    EXPECT_FALSE(Draw(canvas, item, L"file='no-such-picture.png' fade='10'"));
    EXPECT_EQ(0, canvas.CountNot(item, kWhite));
    EXPECT_EQ(nullptr, manager.GetImage(L"no-such-picture.png"));
    EXPECT_FALSE(Draw(canvas, item, L"file='red' file='no-such-picture.png'"));
    EXPECT_EQ(0, canvas.CountEqual(item, kWhite));
    EXPECT_TRUE(Draw(canvas, RECT{20, 20, 30, 30}, L"red"));
}

TEST_F(ImageStringTest, BareNameStretchesOverTheItem)
{
    Canvas canvas(30, 20);
    const RECT item = {5, 5, 25, 15};
    EXPECT_TRUE(Draw(canvas, item, L"red"));
    const RECT all = {0, 0, 30, 20};
    EXPECT_EQ(200, canvas.CountNot(all, kWhite));
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 25; ++x) ASSERT_TRUE(NearRgb(kRed, canvas.At(x, y), 0)) << x << "," << y;
    }
}

// The button skin's middle frame, at its natural size.
TEST_F(ImageStringTest, SourceSelectsAFrameOfAStrip)
{
    Canvas canvas(40, 40);
    const RECT item = {10, 10, 37, 37};
    EXPECT_TRUE(Draw(canvas, item, L"file='kefubtn.png' source='27,0,54,27'"));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 37 && y >= 10 && y < 37;
            ASSERT_EQ(Hex(inside ? StripPixel(x - 10 + 27, y - 10) : kWhite), Hex(canvas.At(x, y))) << x << "," << y;
        }
    }
}

TEST_F(ImageStringTest, ModifyOverridesTheSkinsKeys)
{
    Canvas canvas(27, 27);
    const RECT item = {0, 0, 27, 27};
    EXPECT_TRUE(Draw(canvas, item, L"file='kefubtn.png' source='0,0,27,27'", L"source='54,0,81,27'"));
    EXPECT_EQ(Hex(StripPixel(54 + 3, 4)), Hex(canvas.At(3, 4)));
}

// A source beyond the picture is cut to it.
TEST_F(ImageStringTest, SourceIsCutToThePicture)
{
    Canvas canvas(27, 27);
    const RECT item = {0, 0, 27, 27};
    EXPECT_TRUE(Draw(canvas, item, L"file='kefubtn.png' source='54,0,200,200'"));
    EXPECT_EQ(Hex(StripPixel(54 + 26, 26)), Hex(canvas.At(26, 26)));
}

TEST_F(ImageStringTest, DestIsCutToTheItem)
{
    Canvas canvas(120, 120);
    const RECT item = {10, 10, 110, 110};
    EXPECT_TRUE(Draw(canvas, item, L"file='red' dest='0,0,1000,1000'"));
    const RECT all = {0, 0, 120, 120};
    EXPECT_EQ(100 * 100, canvas.CountNot(all, kWhite));
    EXPECT_TRUE(NearRgb(kRed, canvas.At(10, 10), 0));
    EXPECT_TRUE(NearRgb(kRed, canvas.At(109, 109), 0));
}

TEST_F(ImageStringTest, NothingOutsideTheItemOrThePaintArea)
{
    Canvas canvas(60, 60);
    const RECT item = {10, 10, 30, 30};
    const RECT all = {0, 0, 60, 60};
    EXPECT_TRUE(Draw(canvas, item, L"file='red' dest='25,25,30,30'"));
    EXPECT_TRUE(Draw(canvas, item, L"file='red' dest='-20,-20,-1,-1'"));
    const RECT paint = {40, 40, 60, 60};
    EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, paint, L"red", nullptr));
    EXPECT_EQ(0, canvas.CountNot(all, kWhite));
}

TEST_F(ImageStringTest, EachFileKeyDrawsAPicture)
{
    Canvas canvas(30, 10);
    const RECT item = {0, 0, 30, 10};
    EXPECT_TRUE(Draw(canvas, item, L"file='red' dest='0,0,10,10' file='blue' dest='10,0,20,10'"));
    EXPECT_TRUE(NearRgb(kRed, canvas.At(5, 5), 0));
    EXPECT_TRUE(NearRgb(kBlue, canvas.At(15, 5), 0));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(25, 5)));
}

TEST_F(ImageStringTest, TabEndsTheScan)
{
    Canvas canvas(30, 10);
    const RECT item = {0, 0, 30, 10};
    EXPECT_TRUE(Draw(canvas, item, L"file='red' dest='0,0,10,10'\tfile='blue'"));
    EXPECT_TRUE(NearRgb(kRed, canvas.At(5, 5), 0));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(15, 5)));
}

TEST_F(ImageStringTest, FadeBlendsAnOpaquePicture)
{
    Canvas canvas(10, 10, 0xFF000000);
    const RECT item = {0, 0, 10, 10};
    EXPECT_TRUE(Draw(canvas, item, L"file='white' fade='128'"));
    EXPECT_TRUE(Near(0xFF808080, canvas.At(4, 4))) << Hex(canvas.At(4, 4));
}

// A 30-pixel middle over a 100-pixel one: four columns, the last 10 wide,
// each as tall as the item.
TEST_F(ImageStringTest, XTiledRepeatsTheMiddleAcross)
{
    std::vector<uint32_t> columns;
    for (int x = 0; x < 30; ++x) columns.push_back(0xFF000000 | static_cast<uint32_t>(x * 8));
    Add(L"columns", 30, 1, columns);
    Canvas canvas(100, 6);
    const RECT item = {0, 0, 100, 6};
    EXPECT_TRUE(Draw(canvas, item, L"file='columns' xtiled='true'"));
    for (const int x : {0, 29, 30, 45, 89, 90, 99}) {
        for (int y = 0; y < 6; ++y) ASSERT_TRUE(NearRgb(columns[x % 30], canvas.At(x, y), 0)) << x << "," << y;
    }
}

// A manager that paints a layered window flags every picture as alpha, so
// even a stretched opaque one keeps its alpha bytes.
TEST_F(ImageStringTest, AlphaBackgroundKeepsPicturesOpaque)
{
    manager.SetBackgroundTransparent(true);
    Canvas canvas(20, 20, 0x00000000);
    const RECT all = {0, 0, 20, 20};
    ASSERT_TRUE(WritePng(OutputDir() + L"/opaque_green.png", 2, 2, std::vector<uint32_t>(4, 0xFF00FF00)));
    CPaintManagerUI::SetResourcePath(OutputDir().c_str());
    EXPECT_TRUE(Draw(canvas, all, L"opaque_green.png"));
    CPaintManagerUI::SetResourcePath(L"");
    EXPECT_EQ(400, canvas.CountEqual(all, 0xFF00FF00));
}

// A picture carried as an executable resource, id 7 of type "PNG", in a
// copy of this program written for the suite and opened as the resource
// module.
class TypedResourceTest : public ImageStringTest
{
protected:
    static void SetUpTestSuite()
    {
        const std::wstring picture = OutputDir() + L"/typed_green.png";
        ASSERT_TRUE(WritePng(picture, 2, 2, std::vector<uint32_t>(4, kGreen)));
        std::vector<char> bytes(4096);
        FILE* file = _wfopen(picture.c_str(), L"rb");
        ASSERT_NE(nullptr, file);
        bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
        fclose(file);
        ASSERT_FALSE(bytes.empty());
        wchar_t self[MAX_PATH] = {};
        ASSERT_NE(0u, GetModuleFileNameW(nullptr, self, MAX_PATH));
        s_copy = OutputDir() + L"/typed_resources.exe";
        ASSERT_TRUE(CopyFileW(self, s_copy.c_str(), FALSE));
        HANDLE update = BeginUpdateResourceW(s_copy.c_str(), FALSE);
        ASSERT_NE(nullptr, update);
        ASSERT_TRUE(UpdateResourceW(update, L"PNG", MAKEINTRESOURCEW(7), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                    bytes.data(), static_cast<DWORD>(bytes.size())));
        ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
        s_module = LoadLibraryExW(s_copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, s_module);
    }
    static void TearDownTestSuite()
    {
        if (s_module != nullptr) FreeLibrary(s_module);
        DeleteFileW(s_copy.c_str());
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_module);
        ImageStringTest::SetUp();
        m_previous = CPaintManagerUI::GetResourceDll();
        CPaintManagerUI::SetResourceDll(s_module);
    }
    void TearDown() override { CPaintManagerUI::SetResourceDll(m_previous); }

    static const uint32_t kGreen = 0xFF00A000;
    static std::wstring s_copy;
    static HMODULE s_module;
    HINSTANCE m_previous = nullptr;
};

std::wstring TypedResourceTest::s_copy;
HMODULE TypedResourceTest::s_module = nullptr;

// However its keys are ordered, a picture that is drawn is reported as
// drawn, so that a control keeps it for the next paint; only one that
// cannot be had is a failure, even when another picture is drawn beside it.
TEST_F(TypedResourceTest, OnlyAPictureThatCannotBeHadFails)
{
    const struct
    {
        const wchar_t* image;
        const wchar_t* modify;
        bool drawn;
    } cases[] = {
        {L"res='7' restype='PNG'", nullptr, true},
        {L"file='7' restype='PNG'", nullptr, true},
        {L"restype='PNG' file='7'", nullptr, true},
        {L"restype='PNG' res='7'", nullptr, true},
        {L"file='7'", L"restype='PNG'", true},
        {L"restype='PNG'", L"file='7'", true},
        {L"file='7' restype='PNG' file='red' dest='0,0,1,1'", nullptr, true},
        {L"file='8' restype='PNG'", nullptr, false},
        {L"restype='PNG' file='8'", nullptr, false},
        {L"restype='PNG'", nullptr, false},
        {L"file='7'", nullptr, false},
        {L"file='nothing.png' file='7' restype='PNG'", nullptr, false},
        {L"file='7' restype='PNG' file='nothing.png'", nullptr, false},
    };
    const RECT item = {0, 0, 10, 10};
    // Where no other picture of the case is drawn.
    const RECT rest = {1, 1, 10, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image << " / " << (c.modify ? c.modify : L"(none)"));
        // Each case meets the picture for the first time, as a fresh
        // window's cache does.
        manager.RemoveImage(L"7");
        Canvas canvas(10, 10);
        EXPECT_EQ(c.drawn, Draw(canvas, item, c.image, c.modify));
        if (!c.drawn) continue;
        for (int y = rest.top; y < rest.bottom; ++y) {
            for (int x = rest.left; x < rest.right; ++x)
                ASSERT_TRUE(NearRgb(kGreen, canvas.At(x, y), 0)) << x << "," << y << " " << Hex(canvas.At(x, y));
        }
    }
}

class MaskedFileTest : public ImageStringTest
{
protected:
    void SetUp() override
    {
        ImageStringTest::SetUp();
        // A window background: magenta outside the rounded frame, a dark
        // title band 8 pixels high, a light body and a 2-pixel border.
        const int size = 24;
        std::vector<uint32_t> pixels;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int dx = x < 4 ? 4 - x : (x >= size - 4 ? x - (size - 5) : 0);
                const int dy = y < 4 ? 4 - y : (y >= size - 4 ? y - (size - 5) : 0);
                uint32_t pixel = y < 8 ? 0xFF203050 : 0xFFE8ECF0;
                if (x < 2 || y < 2 || x >= size - 2 || y >= size - 2) pixel = 0xFF102030;
                if (dx * dx + dy * dy > 16) pixel = 0xFFFF00FF;
                pixels.push_back(pixel);
            }
        }
        ASSERT_TRUE(WritePng(OutputDir() + L"/frame.png", size, size, pixels));
        CPaintManagerUI::SetResourcePath(OutputDir().c_str());
    }
    void TearDown() override { CPaintManagerUI::SetResourcePath(L""); }
};

// The mask makes magenta transparent at the first load; a later descriptor
// with another mask shares that picture.
TEST_F(MaskedFileTest, MaskMakesTheKeyColourTransparent)
{
    Canvas canvas(200, 120, 0xFF60C060);
    const RECT item = {0, 0, 200, 120};
    EXPECT_TRUE(Draw(canvas, item, L"file='frame.png' corner='8,8,8,8' mask='0xffff00ff'"));
    EXPECT_EQ(Hex(0xFF60C060), Hex(canvas.At(0, 0)));
    EXPECT_EQ(Hex(0xFF60C060), Hex(canvas.At(199, 119)));
    EXPECT_EQ(Hex(0xFF203050), Hex(canvas.At(100, 4)));
    EXPECT_EQ(Hex(0xFFE8ECF0), Hex(canvas.At(100, 60)));
    EXPECT_EQ(Hex(0xFF102030), Hex(canvas.At(0, 60)));
    canvas.SavePng(L"masked_frame.png");

    Canvas again(200, 120, 0xFF60C060);
    EXPECT_TRUE(Draw(again, item, L"file='frame.png' corner='8,8,8,8' mask='0xff000000'"));
    EXPECT_EQ(Hex(0xFF60C060), Hex(again.At(0, 0)));
}

} // namespace
