// preview: the folder's windows drawn by the toolkit into pictures, every
// button also hot and pushed, the page areas marked.
#include "tests/tools/clientkit/KitTestSupport.h"

#include "ui/render/StbImage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kittest;

namespace {

// A decoded picture, row by row from the top, with four bytes a pixel in the order red, green,
// blue, alpha. At does not check bounds, so x and y must lie inside the picture, and inside both
// pictures for SameAt.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool SameAt(const Picture& other, int x, int y) const { return std::equal(At(x, y), At(x, y) + 4, other.At(x, y)); }
};

Picture Load(const std::wstring& path)
{
    const std::vector<unsigned char> bytes = FileBytes(path);
    Picture picture;
    int channels = 0;
    // The final 4 asks for four channels whatever the file stores, which the arithmetic in At
    // depends on. When decoding fails the picture comes back without pixels.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.width,
                                            &picture.height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << testing::PrintToString(path);
    if (pixels) {
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

TEST(Preview, DrawsBothWindowsAndEveryButtonState)
{
    TempFolder work;
    ASSERT_EQ(RunKit({L"init", work / L"game", L"--from", ClientPath()}).code, 0);
    const KitRun preview = RunKit({L"preview", work / L"game", work / L"pictures"});
    ASSERT_EQ(preview.code, 0) << preview.All();

    std::vector<std::wstring> expected = {L"login.png", L"game.png"};
    for (const wchar_t* button : {L"minbtn", L"closebtn"}) {
        for (const wchar_t* state : {L"-hot.png", L"-pushed.png"}) {
            expected.push_back(std::wstring(L"login-") + button + state);
        }
    }
    // The maximise button is hidden while the window shows maximised.
    for (const wchar_t* button : {L"kefubtn", L"refreshbtn", L"minbtn", L"restorebtn", L"closebtn"}) {
        for (const wchar_t* state : {L"-hot.png", L"-pushed.png"}) {
            expected.push_back(std::wstring(L"game-") + button + state);
        }
    }
    std::vector<std::wstring> written = FilesIn(work / L"pictures");
    std::sort(expected.begin(), expected.end());
    // The files are compared in the order FilesIn gives them, so only the expected names are
    // sorted here. Two windows, four login states and ten game states make 16 names, and one file
    // too many fails as well.
    EXPECT_EQ(written, expected);

    const Picture login = Load(work / L"pictures\\login.png");
    EXPECT_EQ(login.width, 1024);
    EXPECT_EQ(login.height, 545);
    // The close button where the settings put it, lit when hot, darker when
    // pushed; the rest of the window as it was.
    const Picture hot = Load(work / L"pictures\\login-closebtn-hot.png");
    const Picture pushed = Load(work / L"pictures\\login-closebtn-pushed.png");
    // Init's closeRect runs from 857,86 to 882,111, so 869,98 is its middle; 839,98 below is the
    // middle of miniRect, 827,86 to 852,111.
    EXPECT_FALSE(hot.SameAt(login, 869, 98));
    EXPECT_FALSE(pushed.SameAt(login, 869, 98));
    EXPECT_FALSE(pushed.SameAt(hot, 869, 98));
    EXPECT_TRUE(hot.SameAt(login, 839, 98)) << "the minimise button is not hot";
    EXPECT_EQ(login.At(2, 2)[3], 0) << "the layered window's corner is transparent";
    // The login page's outline at the left edge of loginWebRect.
    const unsigned char* outline = login.At(292, 300);
    EXPECT_EQ(std::vector<unsigned char>(outline, outline + 4), (std::vector<unsigned char>{0x00, 0xC8, 0xFF, 0xFF}));

    const Picture game = Load(work / L"pictures\\game.png");
    EXPECT_EQ(game.width, 1280);
    EXPECT_EQ(game.height, 800);
    const Picture refresh = Load(work / L"pictures\\game-refreshbtn-hot.png");
    // Counts changed pixels in the top 32 rows, 40960 in all. The limit of 729 is the area of a 27
    // by 27 button, so a redraw that spills over the toolbar fails.
    int differing = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < game.width; ++x) differing += game.SameAt(refresh, x, y) ? 0 : 1;
    }
    EXPECT_GT(differing, 0) << "the hot refresh button looks as it does normally";
    EXPECT_LT(differing, 27 * 27) << "more than the button changed";
}

TEST(Preview, RefusesAFolderWithErrors)
{
    TempFolder work;
    ASSERT_EQ(RunKit({L"init", work / L"game", L"--from", ClientPath()}).code, 0);
    Replace(work / L"game\\settings.xml", "<clientName", "<clientNmae");
    const KitRun preview = RunKit({L"preview", work / L"game", work / L"pictures"});
    EXPECT_EQ(preview.code, 1);
    EXPECT_NE(preview.out.find(L"did you mean `clientName`?"), std::wstring::npos) << preview.All();
    // Not even the output folder may exist, so the folder has to be checked before anything is
    // created.
    EXPECT_EQ(::GetFileAttributesW((work / L"pictures").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
