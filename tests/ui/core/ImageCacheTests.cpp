// The paint manager's image cache: decoding once per name from files, the
// skin archive and executable resources; registering existing bitmaps;
// removal; reloading into the same records; the parent's cache.
#include "tests/support/ResourceTestSupport.h"
#include "tests/support/TestControls.h"
#include "tests/support/TestZipWriter.h"
#include "tests/support/WindowTestSupport.h"
#include "ui/core/ImageCache.h"
#include "ui/render/RenderEngine.h"

#include <gtest/gtest.h>

using namespace Veneer;
using restest::IsLiveGdiObject;
using restest::SolidBmp;
using restest::TopLeftPixel;

namespace {

// The executable resource of paint_resources_tests.rc.
constexpr unsigned int kPngResourceId = 3;

// Colours without alpha, as SolidBmp takes them. Comparisons with TopLeftPixel add 0xFF000000 for
// an opaque pixel.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Provides two picture files that differ in colour and size, so a test can tell from a record
// which file it came from.
class ImageCacheTest : public restest::ResourceDirTest
{
protected:
    void SetUp() override
    {
        ResourceDirTest::SetUp();
        WriteResourceFile(L"red.bmp", SolidBmp(3, 2, kRed));
        WriteResourceFile(L"blue.bmp", SolidBmp(4, 5, kBlue));
    }

    // Windowless, which is enough here: pictures are decoded and cached without a window.
    CPaintManagerUI pm;
};

// The mask matches no pixel of the red picture. It is therefore only recorded, and the image keeps
// its opaque pixels and has no alpha channel.
TEST_F(ImageCacheTest, AddImageDecodesAFileOfTheResourceLocation)
{
    const TImageInfo* pImage = pm.AddImage(L"red.bmp", nullptr, 0xFF123456);
    ASSERT_NE(nullptr, pImage);
    EXPECT_EQ(3, pImage->nX);
    EXPECT_EQ(2, pImage->nY);
    EXPECT_FALSE(pImage->alphaChannel);
    EXPECT_TRUE(pImage->sResType.IsEmpty());
    EXPECT_EQ(0xFF123456u, pImage->dwMask);
    EXPECT_EQ(0xFF000000u | kRed, TopLeftPixel(*pImage));
    EXPECT_EQ(pImage, pm.GetImage(L"red.bmp"));
}

// A type decides whether the name is read as a resource id or as a file. An empty one has to
// behave like null, or red.bmp would be looked up among the executable's resources.
TEST_F(ImageCacheTest, AnEmptyTypeIsNoType)
{
    const TImageInfo* pImage = pm.AddImage(L"red.bmp", L"", 0);
    ASSERT_NE(nullptr, pImage);
    EXPECT_TRUE(pImage->sResType.IsEmpty());
}

// Covers a file that is missing, one that exists but cannot be decoded, and null names. The
// GetImage call after the failed GetImageEx shows that a failure is not entered in the cache
// either.
TEST_F(ImageCacheTest, FailuresLeaveTheCacheUnchanged)
{
    WriteResourceFile(L"junk.png", "not a picture");
    EXPECT_EQ(nullptr, pm.AddImage(L"missing.bmp"));
    EXPECT_EQ(nullptr, pm.AddImage(L"junk.png"));
    EXPECT_EQ(nullptr, pm.AddImage(nullptr));
    EXPECT_EQ(nullptr, pm.GetImageEx(L"missing.bmp"));
    EXPECT_EQ(nullptr, pm.GetImage(L"missing.bmp"));
    EXPECT_EQ(nullptr, pm.GetImage(nullptr));
    EXPECT_EQ(nullptr, pm.GetImageEx(nullptr));
    EXPECT_FALSE(pm.RemoveImage(nullptr));
}

// The cache is keyed by name alone: a name is decoded once, whatever type
// or mask later requests carry, and a second AddImage of it is refused.
TEST_F(ImageCacheTest, ANameIsDecodedOnce)
{
    const TImageInfo* pFirst = pm.GetImageEx(L"red.bmp", nullptr, 0);
    ASSERT_NE(nullptr, pFirst);
    // With the file gone a second decode would fail, so the hits below can only come from the
    // cache.
    DeleteResourceFile(L"red.bmp");

    EXPECT_EQ(pFirst, pm.GetImageEx(L"red.bmp", nullptr, 0xFFFF0000));
    EXPECT_EQ(pFirst, pm.GetImageEx(L"red.bmp", L"PNG", 0));
    EXPECT_EQ(0u, pFirst->dwMask);
    // The file is put back so that the refusal of the next AddImage is due to the taken name and
    // not to a missing file.
    WriteResourceFile(L"red.bmp", SolidBmp(3, 2, kRed));
    EXPECT_EQ(nullptr, pm.AddImage(L"red.bmp", nullptr, 0xFFFF0000));
    EXPECT_EQ(pFirst, pm.GetImage(L"red.bmp"));
    EXPECT_EQ(0u, pFirst->dwMask);
}

// A mask that matches the image's opaque colour only works at the first
// decode of the name.
TEST_F(ImageCacheTest, TheMaskOfTheFirstRequestWins)
{
    // The mask equals the picture's colour, 0xFFFF0000, so every pixel turns into transparent 0.
    // The later request without a mask still gets this masked record, as the name is already
    // cached.
    const TImageInfo* pMasked = pm.GetImageEx(L"red.bmp", nullptr, 0xFF000000 | kRed);
    ASSERT_NE(nullptr, pMasked);
    EXPECT_TRUE(pMasked->alphaChannel);
    EXPECT_EQ(0u, TopLeftPixel(*pMasked));
    EXPECT_EQ(pMasked, pm.GetImageEx(L"red.bmp", nullptr, 0));
}

// The bitmap file has no transparency of its own, so the flag can only come from the manager's
// setting. The setting changes the flag, not the pixels.
TEST_F(ImageCacheTest, AlphaBackgroundMarksEveryImageAsAlpha)
{
    pm.SetBackgroundTransparent(true);
    const TImageInfo* pImage = pm.AddImage(L"red.bmp");
    ASSERT_NE(nullptr, pImage);
    EXPECT_TRUE(pImage->alphaChannel);
    EXPECT_EQ(0xFF000000u | kRed, TopLeftPixel(*pImage)) << "the pixels stay opaque";
}

// A name and type as passed to AddImage, and whether they should lead to a picture.
struct ResourceNameCase
{
    const wchar_t* name;
    const wchar_t* type;
    bool loads;
};

// Needs no resource directory, because typed names are read from the test executable.
class ImageResourceNameTest : public ::testing::TestWithParam<ResourceNameCase>
{};

// With a type, the name's leading decimal number is the resource id.
TEST_P(ImageResourceNameTest, TypedNamesStartWithTheResourceId)
{
    const ResourceNameCase& c = GetParam();
    CPaintManagerUI pm;
    const TImageInfo* pImage = pm.AddImage(c.name, c.type, 0);
    EXPECT_EQ(c.loads, pImage != nullptr);
    // Covers both outcomes: null equals null after a failed load, and after a successful one the
    // record is found under the name exactly as written, such as 003 or 3.png.
    EXPECT_EQ(pImage, pm.GetImage(c.name));
    if (!pImage) return;

    // The same resource loaded directly by its id serves as the reference. This image does not
    // belong to the cache, so the test frees it itself.
    TImageInfo* pDirect = CRenderEngine::LoadImageW(kPngResourceId, L"PNG", 0);
    ASSERT_NE(nullptr, pDirect);
    EXPECT_EQ(pDirect->nX, pImage->nX);
    EXPECT_EQ(pDirect->nY, pImage->nY);
    EXPECT_EQ(pDirect->alphaChannel, pImage->alphaChannel);
    CRenderEngine::FreeImage(pDirect);
    EXPECT_STREQ(c.type, pImage->sResType);
}

// The number ends at the first character that is not a digit, so 3.png means 3, while a leading
// blank leaves no number at all. 65539 is 65536 + 3: cut to 16 bits it would become 3 and wrongly
// load the existing resource.
INSTANTIATE_TEST_SUITE_P(
    Names, ImageResourceNameTest,
    ::testing::Values(ResourceNameCase{L"3", L"PNG", true}, ResourceNameCase{L"3.png", L"PNG", true},
                      ResourceNameCase{L"003", L"PNG", true}, ResourceNameCase{L"logo", L"PNG", false},
                      ResourceNameCase{L" 3", L"PNG", false}, ResourceNameCase{L"4", L"PNG", false},
                      ResourceNameCase{L"3", L"GIF", false}, ResourceNameCase{L"0", L"PNG", false},
                      // Above 16 bits: not an id, never another id's low bits.
                      ResourceNameCase{L"65539", L"PNG", false},
                      ResourceNameCase{L"99999999999999999999", L"PNG", false}));

TEST_F(ImageCacheTest, ImagesComeFromTheSkinArchive)
{
    const std::string bytes = SolidBmp(6, 7, kBlue);
    // The same picture goes in twice, the second time explicitly stored, so both ways of reading
    // an entry are covered, as is a name with a folder.
    const ziptest::Archive zip =
        ziptest::WriteZip({{"img/inside.bmp", bytes}, {"stored.bmp", bytes, ziptest::kStored}});
    WriteResourceFile(L"skin.zip", std::string(zip.bytes.begin(), zip.bytes.end()));
    // The archive is set on the class, not on pm, and the file must already be in the resource
    // directory under this name.
    CPaintManagerUI::SetResourceZip(L"skin.zip", false);

    for (const wchar_t* name : {L"img/inside.bmp", L"stored.bmp"}) {
        const TImageInfo* pImage = pm.AddImage(name);
        ASSERT_NE(nullptr, pImage) << name;
        EXPECT_EQ(6, pImage->nX);
        EXPECT_EQ(7, pImage->nY);
        EXPECT_EQ(0xFF000000u | kBlue, TopLeftPixel(*pImage));
    }
    // The fixture did write red.bmp to the directory, so null here means that the archive replaces
    // the directory and is not merely searched first.
    EXPECT_EQ(nullptr, pm.AddImage(L"red.bmp")) << "files beside the archive are not read";
}

class BitmapImageTest : public ::testing::Test
{
protected:
    // The pixels are left undefined, since these tests look only at the handle and its owner. The
    // caller owns the bitmap until a cache accepts it.
    static HBITMAP NewBitmap() { return ::CreateBitmap(2, 2, 1, 32, nullptr); }
};

TEST_F(BitmapImageTest, AnExistingBitmapIsEnteredAndOwned)
{
    HBITMAP hBitmap = NewBitmap();
    {
        CPaintManagerUI pm;
        const TImageInfo* pImage = pm.AddImage(L"Logo.png", hBitmap, 32, 16, true);
        ASSERT_NE(nullptr, pImage);
        EXPECT_EQ(hBitmap, pImage->hBitmap);
        // The bitmap is 2 by 2, yet the record says 32 by 16: the size is taken from the caller
        // and not measured.
        EXPECT_EQ(32, pImage->nX);
        EXPECT_EQ(16, pImage->nY);
        EXPECT_TRUE(pImage->alphaChannel);
        EXPECT_TRUE(pImage->sResType.IsEmpty());
        EXPECT_EQ(0u, pImage->dwMask);
        // No file of that name is needed, as the registered entry answers the request before any
        // decoding.
        EXPECT_EQ(pImage, pm.GetImageEx(L"Logo.png"));
    }
    EXPECT_FALSE(IsLiveGdiObject(hBitmap)) << "the cache deletes the bitmap with the manager";
}

// Ownership passes only on success. Each row spoils one argument, and the same bitmap is offered
// again and again, so it has to survive every refusal.
TEST_F(BitmapImageTest, RefusedBitmapsStayWithTheCaller)
{
    CPaintManagerUI pm;
    HBITMAP hBitmap = NewBitmap();
    struct Case
    {
        const wchar_t* name;
        HBITMAP bitmap;
        int width;
        int height;
    };
    const Case cases[] = {
        {L"a", nullptr, 2, 2},  {L"a", hBitmap, 0, 2},    {L"a", hBitmap, 2, 0},
        {L"a", hBitmap, -1, 2}, {nullptr, hBitmap, 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(nullptr, pm.AddImage(c.name, c.bitmap, c.width, c.height, false));
    EXPECT_EQ(nullptr, pm.GetImage(L"a"));

    // A second bitmap takes the name, so the next refusal is caused by the duplicate name alone.
    HBITMAP hFirst = NewBitmap();
    ASSERT_NE(nullptr, pm.AddImage(L"a", hFirst, 2, 2, false));
    EXPECT_EQ(nullptr, pm.AddImage(L"a", hBitmap, 2, 2, false)) << "the name is taken";
    EXPECT_EQ(hFirst, pm.GetImage(L"a")->hBitmap);
    // After all the refusals the bitmap is still live and still the test's to delete; hFirst now
    // belongs to the manager.
    EXPECT_TRUE(IsLiveGdiObject(hBitmap));
    ::DeleteObject(hBitmap);
}

TEST_F(ImageCacheTest, RemoveImageFreesTheOwnEntry)
{
    const TImageInfo* pImage = pm.AddImage(L"red.bmp");
    ASSERT_NE(nullptr, pImage);
    // The handle is copied first, because the record must not be read once the image has been
    // removed.
    HBITMAP hBitmap = pImage->hBitmap;
    pm.AddImage(L"blue.bmp");

    EXPECT_TRUE(pm.RemoveImage(L"red.bmp"));
    EXPECT_FALSE(IsLiveGdiObject(hBitmap));
    EXPECT_EQ(nullptr, pm.GetImage(L"red.bmp"));
    // Removing the same name again reports false, and the other entry is left alone.
    EXPECT_FALSE(pm.RemoveImage(L"red.bmp"));
    EXPECT_NE(nullptr, pm.GetImage(L"blue.bmp"));

    HBITMAP hBlue = pm.GetImage(L"blue.bmp")->hBitmap;
    pm.RemoveAllImages();
    EXPECT_FALSE(IsLiveGdiObject(hBlue));
    EXPECT_EQ(nullptr, pm.GetImage(L"blue.bmp"));
}

// GetImage looks through to the parent, while GetImageEx and AddImage work on the child's own
// cache. Once the child has decoded red.bmp itself, its own record hides the parent's.
TEST_F(ImageCacheTest, ChildManagersReadTheParentsCacheButDecodeForThemselves)
{
    CPaintManagerUI child;
    ASSERT_TRUE(child.UseParentResource(&pm));
    const TImageInfo* pParentImage = pm.AddImage(L"red.bmp");
    ASSERT_NE(nullptr, pParentImage);

    EXPECT_EQ(pParentImage, child.GetImage(L"red.bmp"));
    // A child cannot remove what it only sees through its parent, because the parent still owns
    // the bitmap.
    EXPECT_FALSE(child.RemoveImage(L"red.bmp"));

    const TImageInfo* pOwn = child.GetImageEx(L"red.bmp");
    ASSERT_NE(nullptr, pOwn);
    EXPECT_NE(pParentImage, pOwn);
    EXPECT_EQ(pOwn, child.GetImage(L"red.bmp"));
    EXPECT_EQ(pParentImage, pm.GetImage(L"red.bmp"));

    EXPECT_NE(nullptr, child.AddImage(L"blue.bmp"));
    EXPECT_EQ(nullptr, pm.GetImage(L"blue.bmp")) << "the parent never reads its child's cache";
}

// Records handed out before a reload stay valid and show the new picture.
TEST_F(ImageCacheTest, ReloadReplacesPicturesInsideTheSameRecords)
{
    // Three records for three outcomes: a file that changes, a file that disappears and a resource
    // inside the executable. The mask matches no pixel and only serves to show that it survives
    // the reload.
    const TImageInfo* pRed = pm.AddImage(L"red.bmp", nullptr, 0xFF00FF00);
    const TImageInfo* pBlue = pm.AddImage(L"blue.bmp");
    const TImageInfo* pResource = pm.AddImage(L"3", L"PNG");
    ASSERT_TRUE(pRed && pBlue && pResource);
    // The records are updated in place, so the old handles have to be saved before the reload to
    // check which bitmaps were deleted.
    HBITMAP hOldRed = pRed->hBitmap;
    HBITMAP hOldBlue = pBlue->hBitmap;
    HBITMAP hOldResource = pResource->hBitmap;

    WriteResourceFile(L"red.bmp", SolidBmp(9, 8, kBlue));
    DeleteResourceFile(L"blue.bmp");
    pm.ReloadAllImages();

    // The record's address is unchanged while its size goes from 3 by 2 to 9 by 8, so whoever
    // holds the pointer sees the new picture without another lookup.
    EXPECT_EQ(pRed, pm.GetImage(L"red.bmp"));
    EXPECT_EQ(9, pRed->nX);
    EXPECT_EQ(8, pRed->nY);
    EXPECT_EQ(0xFF000000u | kBlue, TopLeftPixel(*pRed));
    EXPECT_EQ(0xFF00FF00u, pRed->dwMask);
    EXPECT_FALSE(IsLiveGdiObject(hOldRed));

    // The old bitmap may be given up only after its replacement has been decoded; otherwise a
    // missing file would leave the record without a picture.
    EXPECT_EQ(hOldBlue, pBlue->hBitmap) << "a failed decode keeps the old picture";
    EXPECT_EQ(4, pBlue->nX);
    EXPECT_TRUE(IsLiveGdiObject(hOldBlue));

    EXPECT_NE(hOldResource, pResource->hBitmap);
    EXPECT_FALSE(IsLiveGdiObject(hOldResource));
    EXPECT_STREQ(L"PNG", pResource->sResType);
}

// The name looks like a file but none exists, so decoding it again fails and the bitmap handed in
// by the caller has to stay.
TEST_F(ImageCacheTest, ReloadKeepsRegisteredBitmapsWithoutFiles)
{
    HBITMAP hBitmap = ::CreateBitmap(2, 2, 1, 32, nullptr);
    const TImageInfo* pImage = pm.AddImage(L"Logo.png", hBitmap, 2, 2, false);
    ASSERT_NE(nullptr, pImage);
    pm.ReloadAllImages();
    EXPECT_EQ(hBitmap, pImage->hBitmap);
    EXPECT_TRUE(IsLiveGdiObject(hBitmap));
}

// A reload decodes the file afresh, and red.bmp brings no alpha of its own. Without applying the
// manager's setting again the flag would be lost.
TEST_F(ImageCacheTest, ReloadKeepsTheAlphaBackgroundRule)
{
    pm.SetBackgroundTransparent(true);
    const TImageInfo* pImage = pm.AddImage(L"red.bmp");
    ASSERT_NE(nullptr, pImage);
    pm.ReloadAllImages();
    EXPECT_TRUE(pImage->alphaChannel);
}

// Adds a visible window with a root control, so that a reload can be observed through the window's
// update region.
class ImageReloadWindowTest : public restest::ResourceDirTest
{
protected:
    void SetUp() override
    {
        ResourceDirTest::SetUp();
        WriteResourceFile(L"red.bmp", SolidBmp(3, 2, kRed));
        // The window has to be visible, since Windows does not collect an update region for a
        // hidden one.
        ASSERT_NE(nullptr, window.CreateAt(nullptr, WS_POPUP | WS_VISIBLE));
        root = new windowtest::TestControl(L"root");
        root->Place(0, 0, 50, 40);
        window.pm.AttachDialog(root);
        // Handles the messages left over from creation and attaching, so they do not interfere
        // with the test.
        windowtest::PumpMessages();
    }

    // Only asks: FALSE avoids an erase of the background, and the region stays in place for the
    // next query.
    bool HasUpdateRegion()
    {
        RECT rc = {};
        return ::GetUpdateRect(window.GetHWND(), &rc, FALSE) != FALSE;
    }

    windowtest::ManagedWindow window;
    windowtest::TestControl* root = nullptr;
};

// The region is emptied just before the reload, so whatever is found afterwards comes from the
// reload. The file has not changed, yet decoding it again counts as a replacement.
TEST_F(ImageReloadWindowTest, AReplacedPictureRepaintsTheRoot)
{
    ASSERT_NE(nullptr, window.pm.AddImage(L"red.bmp"));
    ::ValidateRect(window.GetHWND(), nullptr);
    window.pm.ReloadAllImages();
    EXPECT_TRUE(HasUpdateRegion());
}

// With the file gone the decode fails and the old picture stays, so there is nothing new to paint.
TEST_F(ImageReloadWindowTest, NothingReplacedRepaintsNothing)
{
    ASSERT_NE(nullptr, window.pm.AddImage(L"red.bmp"));
    DeleteResourceFile(L"red.bmp");
    ::ValidateRect(window.GetHWND(), nullptr);
    window.pm.ReloadAllImages();
    EXPECT_FALSE(HasUpdateRegion());
}

// ReloadSkin is static and is given no manager, so it has to reach the live ones by itself. Both
// records go from 3 to 5 pixels wide.
TEST_F(ImageReloadWindowTest, ReloadSkinReloadsEveryLiveManager)
{
    windowtest::ManagedWindow other;
    ASSERT_NE(nullptr, other.CreateAt(nullptr));
    const TImageInfo* pMine = window.pm.AddImage(L"red.bmp");
    const TImageInfo* pOther = other.pm.AddImage(L"red.bmp");
    ASSERT_TRUE(pMine && pOther);

    WriteResourceFile(L"red.bmp", SolidBmp(5, 5, kBlue));
    CPaintManagerUI::ReloadSkin();
    EXPECT_EQ(5, pMine->nX);
    EXPECT_EQ(5, pOther->nX);
}

// The cache on its own, without a manager.
class ImageCacheHomeTest : public ImageCacheTest
{
protected:
    // Used directly, the cache has no background setting to consult, so the alpha rule is passed
    // with each call.
    CImageCache cache;
};

// True means that at least one picture was decoded again, even from an unchanged file. With its
// only file missing, the cache answers false.
TEST_F(ImageCacheHomeTest, ReloadAllAnswersWhetherAPictureWasReplaced)
{
    ASSERT_NE(nullptr, cache.Add(L"red.bmp", nullptr, 0, false));
    EXPECT_TRUE(cache.ReloadAll(false));
    DeleteResourceFile(L"red.bmp");
    EXPECT_FALSE(cache.ReloadAll(false));
}

// The flag given to Add is not kept for later: the same record changes from opaque to alpha when
// ReloadAll is called with true.
TEST_F(ImageCacheHomeTest, TheAlphaRuleIsTheCallersAtEachDecode)
{
    const TImageInfo* pImage = cache.Add(L"red.bmp", nullptr, 0, false);
    ASSERT_NE(nullptr, pImage);
    EXPECT_FALSE(pImage->alphaChannel);
    ASSERT_TRUE(cache.ReloadAll(true));
    EXPECT_TRUE(pImage->alphaChannel);
    EXPECT_TRUE(cache.Add(L"blue.bmp", nullptr, 0, true)->alphaChannel);
}

// A decoded bitmap and one handed in by the caller are both deleted with the cache, so accepting a
// bitmap really transfers it.
TEST_F(ImageCacheHomeTest, GoingAwayDeletesEveryBitmap)
{
    HBITMAP hDecoded = nullptr;
    HBITMAP hGiven = ::CreateBitmap(2, 2, 1, 32, nullptr);
    {
        CImageCache scoped;
        const TImageInfo* pImage = scoped.Add(L"red.bmp", nullptr, 0, false);
        ASSERT_NE(nullptr, pImage);
        hDecoded = pImage->hBitmap;
        ASSERT_NE(nullptr, scoped.Add(L"given", hGiven, 2, 2, false));
    }
    EXPECT_FALSE(IsLiveGdiObject(hDecoded));
    EXPECT_FALSE(IsLiveGdiObject(hGiven));
}

} // namespace

namespace {

// A picture drawn at a larger scale: a copy at the scaled size, made once,
// from the sharper "@2x" file when there is one.
class ScaledImageTest : public ImageCacheTest
{
protected:
    // The sharper files are blue and the plain ones red, so the colour of a copy reveals its
    // source. The red.bmp from the base fixture has no sharper variant.
    void SetUp() override
    {
        ImageCacheTest::SetUp();
        WriteResourceFile(L"pic.bmp", SolidBmp(4, 6, kRed));
        WriteResourceFile(L"pic@2x.bmp", SolidBmp(8, 12, kBlue));
        WriteResourceFile(L"noext", SolidBmp(4, 6, kRed));
        WriteResourceFile(L"noext@2x", SolidBmp(8, 12, kBlue));
    }
};

// The size always follows the plain picture: 4 by 6 at 120 dpi is 5 by 7.5, rounded to 5 by 8,
// even though the pixels come from the 8 by 12 file. Without a variant the plain picture is
// enlarged, and at 72 dpi, below 100 %, it is used although a variant exists.
TEST_F(ScaledImageTest, TheSharperVariantIsPreferredAboveOneHundredPercent)
{
    const struct
    {
        UINT dpi;
        const wchar_t* name;
        int width;
        int height;
        uint32_t colour;
    } cases[] = {
        {192, L"pic.bmp", 8, 12, kBlue},  {144, L"pic.bmp", 6, 9, kBlue}, {120, L"pic.bmp", 5, 8, kBlue},
        {288, L"pic.bmp", 12, 18, kBlue}, {192, L"red.bmp", 6, 4, kRed},  {192, L"noext", 8, 12, kBlue},
        {72, L"pic.bmp", 3, 5, kRed},
    };
    for (const auto& c : cases) {
        // A new manager for each row starts with an empty cache, so no copy from an earlier scale
        // can answer.
        CPaintManagerUI manager;
        manager.SetDpi(c.dpi);
        const TImageInfo* original = manager.GetImageEx(c.name);
        ASSERT_NE(nullptr, original);
        const TImageInfo* scaled = manager.GetScaledImage(c.name);
        ASSERT_NE(nullptr, scaled);
        EXPECT_NE(original, scaled);
        EXPECT_EQ(c.width, scaled->nX) << c.dpi;
        EXPECT_EQ(c.height, scaled->nY) << c.dpi;
        EXPECT_EQ(0xFF000000u | c.colour, TopLeftPixel(*scaled)) << c.dpi;
        // Asking again returns the same record, so the copy is made once and not at every request.
        EXPECT_EQ(scaled, manager.GetScaledImage(c.name));
    }
}

// At this scale no copy is made and the sharper file is not consulted: the result is the original
// record with its red pixels.
TEST_F(ScaledImageTest, AtOneHundredPercentThePictureIsItsOwnScaledCopy)
{
    const TImageInfo* original = pm.GetImageEx(L"pic.bmp");
    ASSERT_NE(nullptr, original);
    EXPECT_EQ(original, pm.GetScaledImage(L"pic.bmp"));
    EXPECT_EQ(0xFF000000u | kRed, TopLeftPixel(*original));
    EXPECT_EQ(nullptr, pm.GetScaledImage(L"missing.bmp"));
}

// Removing or reloading the picture makes its copies again from the new
// pixels.
TEST_F(ScaledImageTest, CopiesFollowTheirPicture)
{
    pm.SetDpi(192);
    ASSERT_NE(nullptr, pm.GetImageEx(L"red.bmp"));
    const TImageInfo* scaled = pm.GetScaledImage(L"red.bmp");
    ASSERT_NE(nullptr, scaled);
    EXPECT_EQ(0xFF000000u | kRed, TopLeftPixel(*scaled));
    WriteResourceFile(L"red.bmp", SolidBmp(3, 2, kBlue));
    pm.ReloadAllImages();
    // The copy is asked for again instead of read through the old pointer, since a reload makes
    // copies anew and the earlier record need not survive it.
    EXPECT_EQ(0xFF000000u | kBlue, TopLeftPixel(*pm.GetScaledImage(L"red.bmp")));
    ASSERT_TRUE(pm.RemoveImage(L"red.bmp"));
    // The file is still on disk, so null shows that GetScaledImage works only from a picture
    // already in the cache and does not load one itself. Callers need GetImageEx or AddImage
    // first.
    EXPECT_EQ(nullptr, pm.GetScaledImage(L"red.bmp"));
}

} // namespace
