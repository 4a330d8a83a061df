// Random damage to everything the toolkit and the client read from outside:
// markup, the client's settings and tail block, the skin archive, pictures,
// image descriptors, "HTML" text, and whole skins built, laid out and
// painted. Every input must be handled within its time limit, without a
// crash, without reading past its end, and without damaging a heap.
#include "tests/fuzz/FuzzDriver.h"
#include "tests/support/DrawingFuzzInputs.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/WindowTestSupport.h"

#include "app/ClientSettings.h"
#include "app/TailBlock.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageDecoder.h"
#include "ui/skin/DialogBuilder.h"
#include "ui/resource/Markup.h"
#include "ui/resource/ResourceReader.h"
#include "ui/resource/ZipArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veneer;

namespace {

// Reads a file into a string that may hold NULs, as the corpus is made of raw bytes. If the file
// is missing, the failure recorded here also makes fuzz::Run report its first input as failed,
// since Run looks at the state of the whole test after each input.
std::string ReadFile(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(ReadWholeFile(path.c_str(), bytes)) << std::string(path.begin(), path.end());
    return std::string(bytes.begin(), bytes.end());
}

std::string Skin(const wchar_t* name)
{
    return ReadFile(std::wstring(L"" SKIN_DIR L"/") + name);
}

// Views an input as UTF-16 text. This holds only for entry points with a terminator of 2: Run cuts
// their input to whole pairs of bytes and adds two zero bytes, so 7 damaged bytes become 6 plus 2.
// The even length also keeps the text aligned, as it ends at a page boundary.
const wchar_t* Text(const unsigned char* data)
{
    return reinterpret_cast<const wchar_t*>(data);
}

// Markup and skin documents share their tokens.
const std::vector<std::string> kMarkupTokens = {"<",
                                                ">",
                                                "/>",
                                                "</",
                                                "\"",
                                                "'",
                                                "=",
                                                " ",
                                                "&amp;",
                                                "&lt;",
                                                "&quot;",
                                                "&#65;",
                                                "<!--",
                                                "-->",
                                                "<?",
                                                "?>",
                                                "\xEF\xBB\xBF",
                                                "\xE4\xB8\xAD",
                                                "\xC3",
                                                std::string("\0", 1),
                                                "<Include source=\"login.xml\"/>",
                                                "<Include count=\"3\" source=\"loginWebWnd.xml\"/>",
                                                "<Font name=\"Arial\" size=\"65535\"/>",
                                                "<Image name=\"close_n.png\"/>",
                                                "<Default name=\"Button\" value=\"float=&quot;true&quot;\"/>",
                                                " float=\"true\" pos=\"0,0,30,2147483647\"",
                                                " bkimage=\"file='close_h.png' corner='9,9,9,9'\"",
                                                " bkcolor=\"#80FF0000\" bkcolor2=\"#8000FF00\"",
                                                " bordersize=\"3\" bordercolor=\"#FF000000\" borderround=\"5,5\"",
                                                " showhtml=\"true\" text=\"{f Arial 65535}x{/f}\"",
                                                " width=\"-5\"",
                                                " height=\"2147483647\"",
                                                "2147483647",
                                                "-2147483648",
                                                "99999999999",
                                                ",",
                                                "#",
                                                "true",
                                                "<Label text=\"a\"/>",
                                                "<Button/>",
                                                "<Container>",
                                                "</Container>",
                                                "<VerticalLayout>",
                                                "</VerticalLayout>",
                                                "<HorizontalLayout>",
                                                "</HorizontalLayout>"};

TEST(Fuzz, Markup)
{
    // The 3 is the limit on edits per input, lower than the default of 6; the time limit and the
    // terminator keep their defaults, so the parser gets plain bytes with nothing after them.
    fuzz::TEntryPoint entry{
        "Markup",
        {Skin(L"login.xml"), Skin(L"loginWebWnd.xml"), Skin(L"playGameWindow.xml"), ReadFile(L"" SETTINGS_FILE)},
        kMarkupTokens,
        3};
    const int runs = fuzz::Run(entry, [](const unsigned char* data, size_t size) {
        bool loaded = false;
        // The same bytes are tried under each encoding with a new parser, so one refusal neither
        // hides the others nor leaves state behind. The input counts as taken if one of the three
        // loads it.
        for (int encoding : {MARKUP_ENCODING_UTF8, MARKUP_ENCODING_UTF16, MARKUP_ENCODING_ANSI}) {
            CMarkup markup;
            if (!markup.LoadFromMem(data, static_cast<unsigned long>(size), encoding)) continue;
            loaded = true;
            // Every element and attribute can be walked.
            std::vector<CMarkupNode> pending = {markup.GetRoot()};
            // The walk keeps its own stack, so deep nesting cannot use up the call stack of the
            // test. The limit of 100000 steps ends it even if damaged links led back to earlier
            // nodes.
            for (size_t seen = 0; !pending.empty() && seen < 100000; ++seen) {
                const CMarkupNode node = pending.back();
                pending.pop_back();
                // A missing sibling or child is pushed like any other node and dropped here, which
                // is how the walk comes to an end.
                if (!node.IsValid()) continue;
                wcslen(node.GetName());
                for (int i = 0; i < node.GetAttributeCount(); ++i) wcslen(node.GetAttributeValue(i));
                // The sibling goes on the stack before the child, so the child is taken first and
                // the walk goes down before it goes on.
                pending.push_back(node.GetSibling());
                pending.push_back(node.GetChild());
            }
        }
        return loaded;
    });
    EXPECT_GT(runs, 0);
}

TEST(Fuzz, Settings)
{
    fuzz::TEntryPoint entry{"Settings",
                            {ReadFile(L"" SETTINGS_FILE)},
                            {"<", ">", "/>", "\"", "=", " value=\"", ",", "-", "&amp;", "99999999999", "2147483647",
                             "<loginFrameSize value=\"", "<loginWebRect value=\"", "<clientName value=\"",
                             "<playGamekeyWord value=\""}};
    const int runs = fuzz::Run(entry, [](const unsigned char* data, size_t size) {
        CMarkup markup;
        // Declared outside the condition below, because the texts are looked at even when the
        // markup was refused and nothing was read into them.
        Velmora::ClientSettings settings;
        // The settings are read only from markup that loaded; a refusal by either step counts as
        // an input not taken.
        const bool read =
            markup.LoadFromMem(data, static_cast<unsigned long>(size)) && Velmora::ReadSettings(markup, settings);
        wcslen(settings.clientName.GetData());
        wcslen(settings.playGamekeyWord.GetData());
        return read;
    });
    EXPECT_GT(runs, 0);
}

// The tail block's two readers: the section table that says where the
// block starts, and the block's text.
TEST(Fuzz, TailBlock)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A real executable header as a seed, so that the damage starts from a section table that is
    // in order. The first 4096 bytes are plenty for a change to reach the header fields, while a
    // whole program would scatter the edits over code.
    const std::string headers = ReadFile(self).substr(0, 4096);
    fuzz::TEntryPoint entry{
        "TailBlock",
        {headers, "http://127.0.0.1:8470/login|http://127.0.0.1:8470/service|",
         "https://portal.example/login?a=1|https://portal.example/help"},
        {"|", "||", "http://", "PE\0\0", "MZ", std::string("\0\0\0\0", 4), "\xFF\xFF\xFF\x7F", "\x0B\x01", "\x0B\x02"},
        8};
    const int runs = fuzz::Run(entry, [](const unsigned char* data, size_t size) {
        // This reader gets the guarded bytes themselves, so a step past the end faults at once. An
        // offset of 0 is its answer for headers it does not accept.
        const bool headers = Velmora::TailBlockOffsetFromHeaders(data, size) != 0;
        const std::string block(reinterpret_cast<const char*>(data), size);
        CUiString item;
        bool items = false;
        // The indexes run from -1 to 3 to go past both ends of a block with two items. The call
        // stands to the left of ||, so it is made for every index, even after one has succeeded.
        for (int i = -1; i < 4; ++i) items = Velmora::TailBlockItem(block, i, item) || items;
        // The parts are not looked at: splitting the damaged text without a crash is what counts
        // here.
        Velmora::SplitText(block, "|");
        return headers || items;
    });
    EXPECT_GT(runs, 0);
}

TEST(Fuzz, Archive)
{
    fuzz::TEntryPoint entry{"Archive",
                            {ReadFile(L"" SKIN_ARCHIVE)},
                            {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06", "PK\x06\x06", "PK\x07\x08",
                             std::string("\0\0\0\0", 4), "\xFF\xFF\xFF\xFF", "\x08\0", std::string("\0\0", 2)},
                            8};
    const int runs = fuzz::Run(entry, [](const unsigned char* data, size_t size) {
        const HZIP zip = OpenZipFromMemory(data, static_cast<unsigned>(size));
        bool inflated = false;
        // LOGINBG.PNG is spelled loginBg.png in the archive, so the lookup also meets a name that
        // differs only in case.
        for (const wchar_t* name :
             {L"login.xml", L"LOGINBG.PNG", L"close_n.png", L"playGameWindow.xml", L"kefubtn.png"}) {
            int index = -1;
            unsigned length = 0;
            // The length comes from the damaged archive and may be anything up to 4 GB. Members
            // above 16 MB (16 << 20 bytes) are passed over, so that a forged size does not turn
            // into a huge allocation and a false alarm.
            if (!FindZipItem(zip, name, true, &index, &length) || length > (16u << 20)) continue;
            std::vector<unsigned char> buffer(length);
            // The call comes before || so that a member which inflates does not keep the next ones
            // from being tried.
            inflated = UnzipItem(zip, index, buffer.data(), length) != ZR_FAILED || inflated;
        }
        // Closed for every input, since the archive handle would otherwise leak once per input
        // over a long campaign.
        CloseZip(zip);
        return inflated;
    });
    EXPECT_GT(runs, 0);
}

TEST(Fuzz, Pictures)
{
    std::vector<std::string> corpus;
    for (const wchar_t* name : {L"rgba8.png", L"palette_trns.png", L"grey16.png", L"bgr24.bmp", L"binary_alpha.gif",
                                L"solid.jpg", L"pattern_rgba8_interlaced.png"}) {
        std::vector<unsigned char> bytes;
        // A generated picture that cannot be read is left out without a failure; the count below
        // decides whether enough of them are there.
        if (ReadWholeFile((std::wstring(L"" IMAGE_DATA_DIR L"/generated/") + name).c_str(), bytes))
            corpus.emplace_back(bytes.begin(), bytes.end());
    }
    corpus.push_back(Skin(L"close_n.png"));
    corpus.push_back(Skin(L"kefubtn.png"));
    // With seven generated pictures and two from the skin there can be nine, so up to three of the
    // generated ones may be missing.
    ASSERT_GE(corpus.size(), 6u);
    fuzz::TEntryPoint entry{"Pictures",
                            corpus,
                            {"\x89PNG\r\n\x1a\n", "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "BM", "GIF89a",
                             "\xFF\xD8\xFF", "\xFF\xDA", "\xFF\xC2", std::string("\0\0\0\0", 4), "\xFF\xFF\xFF\x7F",
                             "#?RADIANCE\n", "P6\n", std::string("\0\0@\0", 4)},
                            8};
    const int runs = fuzz::Run(entry, [](const unsigned char* data, size_t size) {
        TImageInfo* image = DecodeImage(data, size, 0xFFFF00FF);
        if (image != nullptr) {
            // Damaged headers may name any size, so a picture that was accepted must keep to the
            // decoder's own limits.
            EXPECT_GT(image->nX, 0);
            EXPECT_LE(image->nX, kMaxImageSide);
            // Widened before the multiplication, because the product of two large sides does not
            // fit an int: 65536 x 65536 is already 2 to the power of 32.
            EXPECT_LE(static_cast<long long>(image->nX) * image->nY, kMaxImagePixels);
        }
        // Runs for refused inputs too, where image is null.
        CRenderEngine::FreeImage(image);
        return image != nullptr;
    });
    EXPECT_GT(runs, 0);
}

// Pictures for the descriptors and inline images of the drawing entry
// points.
class FuzzDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 30 x 10 opaque pixels, wide enough for descriptors that cut a part out of a picture. The
        // two pictures below are half transparent and tiny, which makes tiling and stretching work
        // with very small steps.
        std::vector<uint32_t> frames(30 * 10, 0xFF00FF00);
        ASSERT_NE(nullptr, manager.AddImage(L"frames", drawingtest::MakeBitmap(30, 10, frames), 30, 10, false));
        ASSERT_NE(nullptr, manager.AddImage(L"dot", drawingtest::MakeSolidBitmap(1, 1, 0x80FF0000), 1, 1, true));
        ASSERT_NE(nullptr, manager.AddImage(L"tile", drawingtest::MakeSolidBitmap(3, 2, 0x80FF0000), 3, 2, true));
    }

    CPaintManagerUI manager;
};

TEST_F(FuzzDrawing, ImageDescriptors)
{
    fuzz::TEntryPoint entry{
        "ImageDescriptors",
        fuzzinputs::Utf16Bytes(fuzzinputs::ImageDescriptorSeeds()),
        fuzzinputs::Utf16Bytes(fuzzinputs::ImageDescriptorTokens()),
        8,
        std::chrono::seconds(10),
        2};
    // A huge item, as a control of any size may hold a descriptor.
    const RECT items[] = {{5, 5, 45, 35}, {0, 0, 40, 0x7FFFFFFF}, {-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF}};
    // The item goes by the place of the input in the run and not by its seed. The fifth input gets
    // items[1], as 4 % 3 is 1, while the same seed run first gets items[0]; a rerun meant to
    // repeat a case has to keep the place as well.
    int input = 0;
    const int runs = fuzz::Run(entry, [&](const unsigned char* data, size_t) {
        // The widest item spans 2 x 0x3FFFFFFF = 0x7FFFFFFE pixels, one less than the largest int,
        // so its width and height can still be computed while sums made from them may not fit.
        const RECT& item = items[input++ % 3];
        // A new canvas for each input, so that no clipping or other drawing state is left over
        // from the one before.
        drawingtest::Canvas canvas(50, 40);
        const RECT paint = {0, 0, 50, 40};
        return CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, paint, Text(data), L"fade='100'");
    });
    EXPECT_GT(runs, 0);
}

TEST_F(FuzzDrawing, HtmlText)
{
    // Added before the run so that the manager has a font of its own to draw with.
    ASSERT_NE(nullptr, manager.AddFont(L"Arial", 14, false, false, false));
    fuzz::TEntryPoint entry{"HtmlText",
                            fuzzinputs::Utf16Bytes(fuzzinputs::HtmlTextSeeds()),
                            fuzzinputs::Utf16Bytes(fuzzinputs::HtmlTextTokens()),
                            8,
                            std::chrono::seconds(10),
                            2};
    const unsigned styles[] = {0, DT_WORDBREAK, DT_SINGLELINE | DT_CENTER | DT_VCENTER, DT_END_ELLIPSIS | DT_RIGHT,
                               DT_WORDBREAK | DT_CENTER | DT_END_ELLIPSIS | DT_BOTTOM};
    int input = 0;
    const int runs = fuzz::Run(entry, [&](const unsigned char* data, size_t) {
        // As with the descriptors, the style follows the place in the run and not the seed, here
        // in steps of five.
        const unsigned style = styles[input++ % 5];
        RECT rects[3] = {};
        CUiString texts[3];
        drawingtest::Canvas canvas(100, 60);
        RECT rc = {10, 10, 90, 50};
        // Goes in as the number of entries in rects and texts and comes out as the number of links
        // found, which must not be larger than the arrays.
        int count = 3;
        CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, Text(data), 0xFF000000, rects, texts, count, style);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 3);
        // Kept aside, because count is set again for the second call and changed by it.
        const int links = count;
        // The same text is gone through once more, now with DT_CALCRECT, which measures instead of
        // drawing. It starts from a fresh rectangle, as the first call may have changed rc.
        RECT measured = {10, 10, 90, 50};
        // Without this the second call would take the number of links found before as the size of
        // the arrays.
        count = 3;
        CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, measured, Text(data), 0xFF000000, rects, texts, count,
                                    style | DT_CALCRECT);
        return links > 0;
    });
    EXPECT_GT(runs, 0);
}

// A skin document that uses what the toolkit draws: pictures with corners
// and tiles, colours, gradients, borders, HTML text, floating controls,
// fonts and includes.
const char kEverything[] =
    "<Window size=\"400,300\" caption=\"0,0,0,30\" roundcorner=\"5,5\" bktrans=\"true\">"
    "<Font name=\"Arial\" size=\"14\" bold=\"true\" default=\"true\"/>"
    "<Image name=\"close_h.png\" mask=\"#FFFF00FF\"/>"
    "<Default name=\"Button\" value=\"normalimage=&quot;file='minimize_n.png'&quot;\"/>"
    "<Container bkimage=\"file='PlayGameBg.png' corner='10,32,10,10' mask='0xffff00ff'\">"
    "<VerticalLayout bkcolor=\"#80FF0000\" bkcolor2=\"#8000FF00\" bordersize=\"2\" bordercolor=\"#FF0000FF\">"
    "<HorizontalLayout height=\"40\"><Label text=\"plain\" textcolor=\"#FF000000\"/>"
    "<Label showhtml=\"true\" text=\"{b}bold{/b} {c #FFFF0000}red{/c} {f Arial 20}big{/f} {i close_n.png}\"/>"
    "<Button name=\"b\" hotimage=\"file='closebtn.png' source='27,0,54,27'\" width=\"27\"/></HorizontalLayout>"
    "<Control bkimage=\"file='kefubtn.png' xtiled='true' ytiled='true'\" borderround=\"4,4\" bordersize=\"1\"/>"
    "<Button float=\"true\" pos=\"0,0,30,2147483647\" bkimage=\"file='close_n.png'\"/>"
    "<Label float=\"true\" pos=\"-100,-100,2000,2000\" bkimage=\"file='minimize_h.png' fade='120'\"/>"
    "<Include count=\"2\" source=\"loginWebWnd.xml\"/>"
    "</VerticalLayout></Container></Window>";

// The skin painted as a window paints it, into a bitmap of the window's
// size (at most 640 x 480: the controls still lay out over their own
// sizes, however large).
bool BuildAndPaint(const unsigned char* data, size_t size)
{
    // A window and paint manager for this input alone, so that one damaged skin cannot affect the
    // next. It is declared before the builder and so outlives it.
    windowtest::ManagedWindow window;
    if (!window.CreateAt(nullptr)) return false;
    CDialogBuilder builder;
    // The markup is loaded straight from the guarded input. Create then gets no source of its own
    // and builds from what the builder has already parsed.
    if (!builder.GetMarkup()->LoadFromMem(data, static_cast<unsigned long>(size))) return false;
    CControlUI* root = builder.Create(nullptr, &window.pm);
    if (root == nullptr) return false;
    // The tree has to be attached before the window is sized and painted, as both work on the
    // controls of the attached root.
    window.pm.AttachDialog(root);
    SIZE initial = window.pm.GetInitSize();
    // Each side is taken from the skin only if it is above zero and below the limit: 400 x 300
    // stays as it is, while a width of 0, -5 or 2147483647 becomes 640. This keeps the bitmap
    // small whatever the document says.
    const int width = initial.cx > 0 && initial.cx < 640 ? initial.cx : 640;
    const int height = initial.cy > 0 && initial.cy < 480 ? initial.cy : 480;
    ::SetWindowPos(window.GetHWND(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    DWORD* bits = nullptr;
    const HBITMAP bitmap = CreateTopDownDib(width, height, &bits);
    if (bitmap == nullptr) return false;
    {
        // The inner block ends the device context before the bitmap is deleted, since GDI does not
        // delete a bitmap that is still selected into one.
        const CBitmapDc dc(nullptr, bitmap);
        ::SendMessageW(window.GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
        ::GdiFlush();
    }
    ::DeleteObject(bitmap);
    // Taken means that the skin was built and sent through painting; the pixels are not compared
    // with anything.
    return true;
}

TEST(Fuzz, WholeSkins)
{
    // The resource path is static and shared with the other tests in this program, so it is copied
    // here and put back at the end.
    const std::wstring oldPath = CPaintManagerUI::GetResourcePath().GetData();
    // Lets pictures and included documents named in the skins be found in the skin directory;
    // without it those parts would mostly fail to load and go untested.
    CPaintManagerUI::SetResourcePath(L"" SKIN_DIR);
    fuzz::TEntryPoint entry{"WholeSkins",
                            {Skin(L"login.xml"), Skin(L"loginWebWnd.xml"), Skin(L"playGameWindow.xml"), kEverything},
                            kMarkupTokens,
                            3};
    // An EXPECT and not an ASSERT, so that the path below is restored even if nothing ran.
    EXPECT_GT(fuzz::Run(entry, BuildAndPaint), 0);
    // Messages the closed windows left in the queue are handled now, while the skin path is still
    // set, and do not reach a later test.
    windowtest::PumpMessages();
    CPaintManagerUI::SetResourcePath(oldPath.c_str());
}

} // namespace
