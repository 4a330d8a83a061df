// The mistakes a publisher makes, each in a folder made by init from the
// built client and then changed as a publisher would: check names it at its
// place with a way to fix it and fails, and build writes nothing.
#include "tests/tools/clientkit/KitTestSupport.h"

#include "tools/clientkit/FolderCheck.h"
#include "tools/clientkit/IconFile.h"
#include "tools/png/PngFile.h"
#include "ui/render/StbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using namespace kittest;

namespace {

// Running init is done once for the suite, and each test then works on its own copy of the result.
// The game folder and the output both lie in m_work, so listing the plain files of m_work shows
// just what a build left there. Tests may change their copy freely but must leave s_pristine
// alone.
class PublisherFolderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pristine = std::make_unique<TempFolder>();
        const KitRun init = RunKit({L"init", *s_pristine / L"game", L"--from", ClientPath()});
        ASSERT_EQ(init.code, 0) << init.All();
    }
    // Removes the shared folder when the suite ends instead of leaving it to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { s_pristine.reset(); }

    void SetUp() override
    {
        // Without the shared folder the next line would dereference a null pointer.
        ASSERT_TRUE(s_pristine);
        CopyFolder(*s_pristine / L"game", Folder());
    }

    std::wstring Folder() const { return m_work / L"game"; }
    std::wstring File(const std::wstring& name) const { return Folder() + L"\\" + name; }
    std::wstring Output() const { return m_work / L"out.exe"; }

    static std::unique_ptr<TempFolder> s_pristine;
    // GoogleTest constructs a new fixture object for each test, so this folder is new each time
    // and goes away with the object.
    TempFolder m_work;
};

std::unique_ptr<TempFolder> PublisherFolderTest::s_pristine;

// The icon with its images changed by edit.
void EditIcon(const std::wstring& path, const std::function<void(std::vector<clientkit::IconImage>&)>& edit)
{
    std::vector<clientkit::IconImage> images;
    std::wstring reason;
    // On failure this returns before edit runs, and the icon stays as it was.
    ASSERT_TRUE(clientkit::ReadIconFile(FileBytes(path), images, reason)) << reason;
    edit(images);
    // The file is written anew from the list, so edit may remove images as well as change them.
    WriteFileBytes(path, clientkit::WriteIconFile(images));
}

// Turns some of the login picture's masked pixels into near-magenta, as an
// anti-aliased edge against the mask would leave them: every second pixel
// of the first 40 masked ones in the first rows, so each has masked
// neighbours.
void PaintFringe(const std::wstring& path)
{
    const std::vector<unsigned char> bytes = FileBytes(path);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    ASSERT_NE(rgba, nullptr);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    int painted = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // The decoder gives bytes in the order red, green, blue, alpha, and they are packed here
        // as alpha, red, green, blue. Opaque magenta, the bytes FF 00 FF FF, becomes 0xFFFF00FF,
        // the form the mask colour is compared in.
        pixels[i] = static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
        // Painting only odd indexes keeps two painted pixels from standing side by side in a row,
        // so a painted pixel inside the masked area still has the mask colour next to it.
        if (pixels[i] == 0xFFFF00FF && i % 2 == 1 && painted < 20) {
            // Against the mask colour 0xFFFF00FF, red and blue are 25 lower and green is 30
            // higher: close to the mask but not equal to it.
            pixels[i] = 0xFFE61EE6;
            ++painted;
        }
    }
    stbi_image_free(rgba);
    // With fewer than 20 painted pixels the expected warning might fail to appear for the wrong
    // reason. The decoder's buffer is already freed, because a failed assertion returns from here.
    ASSERT_EQ(painted, 20) << "the login picture has no masked corner";
    ASSERT_TRUE(pngfile::WritePng(path, width, height, pixels));
}

// A copy of the client that carries a certificate table after its
// sections, as a signing tool leaves it.
void SignCopy(const std::wstring& from, const std::wstring& to)
{
    std::vector<unsigned char> file = FileBytes(from);
    uint32_t nt = 0;
    // Offset 0x3C of an executable holds the file offset of its PE signature. The copies go
    // through memcpy because the positions in a byte vector need not be aligned.
    std::memcpy(&nt, &file[0x3C], 4);
    uint16_t magic = 0;
    // The optional header follows the 4-byte signature and the 20-byte file header, hence 24, and
    // its first two bytes tell PE32 from PE32+.
    std::memcpy(&magic, &file[nt + 24], 2);
    // The data directories start 96 bytes into a PE32 optional header and 112 bytes into a PE32+
    // one, where the magic is 0x20B. Each takes 8 bytes and the certificate table is number 4, so
    // its entry lies at nt + 152 or nt + 168.
    const size_t entry = nt + 24 + (magic == 0x20B ? 112 : 96) + 8 * 4;
    // Unlike the other directories, this one holds a file offset instead of a virtual address. It
    // has to be taken before the table is appended, so that it points at the first appended byte.
    const uint32_t at = static_cast<uint32_t>(file.size());
    const uint32_t size = 16;
    std::memcpy(&file[entry], &at, 4);
    std::memcpy(&file[entry + 4], &size, 4);
    // The content is only filler. The directory entry and the bytes it points to are what mark the
    // copy as signed.
    file.insert(file.end(), size, 0x5A);
    WriteFileBytes(to, file);
}

// A setting element after the last of init's settings document, on line 10.
void AddBrowserMode(const std::wstring& folder, const std::string& element, const std::string& value)
{
    Replace(folder + L"\\settings.xml", "<clientName value=\"Velmora\"/>",
            "<clientName value=\"Velmora\"/>\n  <" + element + " value=\"" + value + "\"/>");
}

// One row of the table: how to spoil a clean folder and what check must then say. With error set,
// check and build both have to fail with code 1; without it the problem is a warning, both succeed
// and the output is written.
struct Mistake
{
    const char* what;
    std::function<void(const std::wstring& folder)> make;
    // Texts the output must hold: the first with the place of the problem.
    std::vector<std::wstring> messages;
    bool error = true;
};

std::wstring In(const std::wstring& folder, const wchar_t* name)
{
    return folder + L"\\" + name;
}

// The table is built on the first call and then shared. Most rows spoil init's files by exact
// text, and the places they expect depend on the line and column layout init gives, so a change to
// that layout means going through the rows again.
const std::vector<Mistake>& Mistakes()
{
    static const std::vector<Mistake> mistakes = {
        {"a misspelt setting",
         [](const std::wstring& f) { Replace(In(f, L"settings.xml"), "<playGamekeyWord", "<playGameKeyword"); },
         {L"settings.xml:8:3: error: unknown setting `playGameKeyword`: the client ignores it; did you mean "
          L"`playGamekeyWord`?",
          L"settings.xml: error: there is no `playGamekeyWord` setting"}},
        {"a setting whose value attribute has another case",
         [](const std::wstring& f) { Replace(In(f, L"settings.xml"), "<clientName value=", "<clientName Value="); },
         {L"settings.xml:9:15: error: the first attribute of `clientName` is `Value`"}},
        {"an empty game keyword",
         [](const std::wstring& f) {
             // An empty value still has a place, the spot right after its opening quote. The
             // bracket is in column 3, the 15 letters of the name end in column 18, the quote is
             // in column 26, and so the place is 8:27.
             Replace(In(f, L"settings.xml"), "<playGamekeyWord value=\"client=pc\"", "<playGamekeyWord value=\"\"");
         },
         {L"settings.xml:8:27: error: the game keyword is empty"}},
        {"a button outside the login window",
         [](const std::wstring& f) { Replace(In(f, L"settings.xml"), "857,86,882,111", "857,86,1882,111"); },
         {L"settings.xml:6:21: error: `closeRect` 857,86,1882,111 reaches outside the 1024 \u00D7 545 login window"}},
        {"a frame that does not match the login picture",
         [](const std::wstring& f) { Replace(In(f, L"settings.xml"), "\"1024,545\"", "\"1000,545\""); },
         {L"settings.xml:3:26: error: loginFrameSize 1000,545 does not match the login picture `loginBg.png`, which "
          L"is 1024 \u00D7 545",
          L"set loginFrameSize to 1024,545"}},
        {"a rectangle with three numbers",
         [](const std::wstring& f) { Replace(In(f, L"settings.xml"), "827,86,852,111", "827,86,852"); },
         {L"settings.xml:5:20: error: `miniRect`: `827,86,852` holds 3 of 4 numbers"}},
        {"a misspelt browser mode setting",
         [](const std::wstring& f) { AddBrowserMode(f, "browsermode", "10001"); },
         {L"settings.xml:10:3: error: unknown setting `browsermode`: the client ignores it; did you mean "
          L"`browserMode`?"}},
        {"a browser mode in words",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", "edge"); },
         {L"settings.xml:10:23: error: `browserMode` `edge` is neither a document mode nor `system`, so the client "
          L"would use 11001, Internet Explorer 11's mode; give a mode in digits alone, 11001 (Internet Explorer 11)"}},
        {"a browser mode in another case",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", "System"); },
         {L"settings.xml:10:23: error: `browserMode` `System` is neither a document mode nor `system`",
          L"; did you mean `system`?"}},
        {"a browser mode with a blank",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", "10001 "); },
         {L"settings.xml:10:23: error: `browserMode` `10001 ` is neither a document mode nor `system`"}},
        {"a browser mode beyond 32 bits",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", "4294967296"); },
         {L"settings.xml:10:23: error: `browserMode` `4294967296` is neither a document mode nor `system`"}},
        {"a browser mode the browser does not know",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", "1101"); },
         {L"settings.xml:10:23: warning: `browserMode` 1101 is none of the document modes the browser knows; give "
          L"11001 (Internet Explorer 11), 11000, 10001, 10000, 9999, 9000, 8888, 8000 or 7000"},
         false},
        {"an empty browser mode",
         [](const std::wstring& f) { AddBrowserMode(f, "browserMode", ""); },
         {L"settings.xml:10:23: warning: `browserMode` is empty, so the client uses 11001, Internet Explorer 11's "
          L"mode"},
         false},
        {"a broken settings document",
         [](const std::wstring& f) {
             // Only the closing quote is dropped, so the string runs on into the following text.
             // The row asks for the file name and the parser's message and leaves the line open.
             Replace(In(f, L"settings.xml"), "<clientName value=\"Velmora\"/>", "<clientName value=\"Velmora/>");
         },
         {L"settings.xml:", L"error: the settings document does not parse (Error while parsing attribute string)"}},
        {"a misspelt attribute",
         [](const std::wstring& f) { Replace(In(f, L"login.xml"), "bkimage=", "bkimgae="); },
         {L"login.xml:5:46: error: `bkimgae` is not an attribute of VerticalLayout: the client ignores it; did you "
          L"mean `bkimage`?"}},
        {"a misspelt control class",
         [](const std::wstring& f) {
             Replace(In(f, L"login.xml"), "<Button name=\"minbtn\"", "<Buton name=\"minbtn\"");
         },
         {L"login.xml:6:7: error: unknown element `Buton`: the client leaves it out with everything inside it; did "
          L"you mean `Button`?"}},
        {"a broken skin document",
         [](const std::wstring& f) { Replace(In(f, L"loginWebWnd.xml"), "autonavi=\"true\"", "autonavi=true"); },
         {L"loginWebWnd.xml:4:", L"error: the skin document does not parse (Expected attribute value)"}},
        {"a skin document left out",
         [](const std::wstring& f) { ::DeleteFileW(In(f, L"loginWebWnd.xml").c_str()); },
         {L"loginWebWnd.xml: error: the skin document is missing"}},
        {"a picture left out of the folder",
         [](const std::wstring& f) { ::DeleteFileW(In(f, L"close_h.png").c_str()); },
         {L"login.xml:7:", L"error: the picture `close_h.png` is not in the folder, so nothing is drawn there"}},
        {"a misspelt picture name",
         [](const std::wstring& f) {
             // Here the picture stays in the folder and only its name in the document is wrong.
             // That is why a suggestion is expected, unlike in the row where the file was deleted.
             Replace(In(f, L"login.xml"), "hotimage=\"close_h.png\"", "hotimage=\"closeh.png\"");
         },
         {L"error: the picture `closeh.png` is not in the folder, so nothing is drawn there; did you mean "
          L"`close_h.png`?"}},
        {"a picture that is no picture",
         [](const std::wstring& f) { WriteText(In(f, L"minimize_h.png"), "not a picture"); },
         {L"login.xml:6:", L"error: `minimize_h.png` is not a picture the client can read"}},
        {"a nine-part corner larger than its picture",
         [](const std::wstring& f) {
             // The corners are left, top, right, bottom. Left and right need 70 + 70 = 140 pixels,
             // more than the picture's 126, while top and bottom need 32 + 10 = 42, which fits
             // into 101. The width alone makes this an error.
             Replace(In(f, L"playGameWindow.xml"), "corner='10,32,10,10'", "corner='70,32,70,10'");
         },
         {L"playGameWindow.xml:5:", L"error: corner='70,32,70,10' needs at least 140 \u00D7 42 pixels, but "
                                    L"`PlayGameBg.png` gives 126 \u00D7 101"}},
        {"a button strip cut short",
         [](const std::wstring& f) {
             // The source is left, top, right, bottom within the picture. The right edge moves
             // from 81, the full width of the strip, to 91 and so ends 10 pixels outside it.
             Replace(In(f, L"playGameWindow.xml"), "file='kefubtn.png' source='54,0,81,27'",
                     "file='kefubtn.png' source='54,0,91,27'");
         },
         {L"error: source='54,0,91,27' reaches outside `kefubtn.png`, which is 81 \u00D7 27"}},
        {"an included document left out",
         [](const std::wstring& f) {
             // The Include takes the place of a layout on the same line, so the lines after it do
             // not move, and foot.xml is deliberately not created.
             Replace(In(f, L"playGameWindow.xml"), "<HorizontalLayout height=\"2\" />",
                     "<Include source=\"foot.xml\" />");
         },
         {L"playGameWindow.xml:31:", L"error: `foot.xml` is not in the folder; add the document"}},
        {"a misspelt attribute in a list of defaults",
         [](const std::wstring& f) {
             Replace(In(f, L"login.xml"), "<Container name=",
                     "<Default name=\"Button\" value=\"hotimge=&quot;a.png&quot;\"/>\n  <Container name=");
         },
         {L"login.xml:4:", L"error: `hotimge` is not an attribute of Button: the client ignores it; did you mean "
                           L"`hotimage`?"}},
        {"a missing icon",
         [](const std::wstring& f) { ::DeleteFileW(In(f, L"icon.ico").c_str()); },
         {L"icon.ico: error: the icon is missing; add an icon with 16, 32 and 48 pixel images with alpha"}},
        {"an icon without its 48 pixel image",
         [](const std::wstring& f) {
             // Images of the other sizes stay, so the missing size is the only thing wrong with
             // the icon.
             EditIcon(In(f, L"icon.ico"), [](std::vector<clientkit::IconImage>& images) {
                 images.erase(std::remove_if(images.begin(), images.end(),
                                             [](const clientkit::IconImage& i) { return i.width == 48; }),
                              images.end());
             });
         },
         {L"icon.ico: error: the icon has no 48 \u00D7 48 image"}},
        {"an icon image without alpha",
         [](const std::wstring& f) {
             EditIcon(In(f, L"icon.ico"), [](std::vector<clientkit::IconImage>& images) {
                 for (clientkit::IconImage& image : images) {
                     // Byte 14 of a BITMAPINFOHEADER is the low byte of its bit count. At 24 bits
                     // a pixel has no room for alpha. The pixel data is left as it is, and only
                     // the 16 pixel image is touched, so the message has to name that one.
                     if (image.width == 16) image.data[14] = 24;
                 }
             });
         },
         {L"icon.ico: error: the 16 \u00D7 16 image has no alpha channel"}},
        {"a login page that is not a web page",
         [](const std::wstring& f) { Replace(In(f, L"client.txt"), "loginPage = http://", "loginPage = ftp://"); },
         {L"client.txt:4:13: error: `loginPage` `ftp://127.0.0.1:8470/login` is not an http:// or https:// address"}},
        {"pages too long for the tail block",
         [](const std::wstring& f) {
             Replace(In(f, L"client.txt"), "servicePage = http://127.0.0.1:8470/service",
                     "servicePage = https://help.example/" + std::string(220, 'x'));
         },
         {L"client.txt:4:1: error: the two pages take 269 bytes with their separator; the block holds 255"}},
        {"a page with a blank",
         [](const std::wstring& f) { Replace(In(f, L"client.txt"), "8470/service", "8470/customer service"); },
         {L"client.txt:5:45: error: `servicePage` holds a blank or a character that is not printable ASCII; "
          L"percent-encode it (a blank is %20)"}},
        {"a misspelt page key",
         [](const std::wstring& f) { Replace(In(f, L"client.txt"), "loginPage =", "loginPgae ="); },
         {L"client.txt:4:1: error: unknown key `loginPgae`; did you mean `loginPage`?",
          L"client.txt: error: there is no `loginPage`"}},
        {"edges anti-aliased against the mask",
         [](const std::wstring& f) { PaintFringe(In(f, L"loginBg.png")); },
         {L"login.xml:5:", L"warning: ", L"pixels of `loginBg.png` beside the mask colour 0xFFFF00FF are close to it"},
         false},
        {"a colour without its alpha byte",
         [](const std::wstring& f) {
             // Six digits instead of eight are still read as a colour, so this row expects a
             // warning and a finished build.
             Replace(In(f, L"login.xml"), "disabledtextcolor=\"#FFA7A6AA\"", "disabledtextcolor=\"#A7A6AA\"");
         },
         {L"login.xml:6:", L"warning: Button `disabledtextcolor`: `#A7A6AA` has no alpha byte"},
         false},
    };
    return mistakes;
}

// The baseline for the table of mistakes: a problem in the untouched folder would show up in every
// row there and blur what the row itself caused.
TEST_F(PublisherFolderTest, TheFolderInitMakesChecksCleanAndBuilds)
{
    const KitRun check = RunKit({L"check", Folder()});
    EXPECT_EQ(check.code, 0) << check.All();
    EXPECT_NE(check.out.find(L": 0 errors, 0 warnings"), std::wstring::npos) << check.All();
    const KitRun build = RunKit({L"build", ClientPath(), Folder(), Output()});
    EXPECT_EQ(build.code, 0) << build.All();
}

TEST_F(PublisherFolderTest, EachMistakeIsNamedAtItsPlaceAndBuildWritesNothing)
{
    for (const Mistake& mistake : Mistakes()) {
        SCOPED_TRACE(mistake.what);
        // Every round starts from a fresh copy, so mistakes do not add up. Copying alone would
        // restore changed and deleted files but leave any file a mistake had added.
        RemoveTree(Folder());
        CopyFolder(*s_pristine / L"game", Folder());
        mistake.make(Folder());

        const KitRun check = RunKit({L"check", Folder()});
        EXPECT_EQ(check.code, mistake.error ? 1 : 0) << check.All();
        // The texts are looked up one by one, so a row may leave out the parts of a line it does
        // not want to pin, such as a column.
        for (const std::wstring& message : mistake.messages) {
            EXPECT_NE(check.out.find(message), std::wstring::npos)
                << "no " << testing::PrintToString(message) << " in\n"
                << testing::PrintToString(check.out);
        }
        // Every problem line names the folder's file first.
        EXPECT_EQ(check.out.find(Folder() + L"\\"), 0u) << check.out;

        ::DeleteFileW(Output().c_str());
        // The output of an earlier round is deleted first, so a file found below can only come
        // from this build.
        const KitRun build = RunKit({L"build", ClientPath(), Folder(), Output()});
        EXPECT_EQ(build.code, mistake.error ? 1 : 0) << build.All();
        // Holds in both directions: an error must leave no output at all, and a warning must not
        // keep the output from being written.
        EXPECT_EQ(::GetFileAttributesW(Output().c_str()) != INVALID_FILE_ATTRIBUTES, !mistake.error);
        // The game folder is not counted, as FilesIn lists plain files only. What remains is
        // out.exe after a success and nothing after a failure.
        EXPECT_EQ(FilesIn(m_work.Path()).size(), mistake.error ? 0u : 1u) << "a temporary file was left behind";
    }
}

// Every form of the browser mode the client reads as meant checks clean.
TEST_F(PublisherFolderTest, BrowserModesTheClientReadsCheckClean)
{
    for (const char* mode : {"system", "11001", "10001", "9999", "7000"}) {
        SCOPED_TRACE(mode);
        RemoveTree(Folder());
        CopyFolder(*s_pristine / L"game", Folder());
        // Goes through the same edit as the faulty modes in the table, so the value alone decides
        // whether the check is clean.
        AddBrowserMode(Folder(), "browserMode", mode);
        const KitRun check = RunKit({L"check", Folder()});
        EXPECT_EQ(check.code, 0) << check.All();
        EXPECT_NE(check.out.find(L": 0 errors, 0 warnings"), std::wstring::npos) << check.All();
    }
}

// An included document is checked as the others and packed with what it
// names; a document that includes itself is packed once.
TEST_F(PublisherFolderTest, IncludedDocumentsAreCheckedAndPacked)
{
    // The name is written with a capital here and in lower case inside the document itself. Both
    // mean the same file on Windows, so the two spellings must not lead to two packed copies.
    Replace(File(L"playGameWindow.xml"), "<HorizontalLayout height=\"2\" />", "<Include source=\"Foot.xml\" />");
    // The document includes itself, which must not send the check into endless recursion. The
    // Window tag takes 8 characters and the Include 28, so HorizontalLayout opens at column 37 and
    // the misspelt attribute begins at column 85.
    WriteText(File(L"foot.xml"), "<Window><Include source=\"foot.xml\"/>"
                                 "<HorizontalLayout height=\"2\" bkimage=\"foot.png\" bordersise=\"1\"/></Window>");
    ASSERT_TRUE(::CopyFileW(File(L"maxbtn.png").c_str(), File(L"foot.png").c_str(), FALSE));

    clientkit::Problems problems;
    clientkit::FolderContents contents;
    // Calls the check directly, because the command's text output does not show the list of
    // archive members. That list is examined below even though the check fails, so it has to be
    // filled in spite of errors.
    EXPECT_FALSE(clientkit::CheckFolder(Folder(), problems, contents));
    // Exactly one problem: the self-include is no mistake, and the document must not be checked a
    // second time and reported twice.
    ASSERT_EQ(problems.All().size(), 1u);
    EXPECT_EQ(clientkit::FormatProblem(problems.All()[0], L"f"),
              L"f\\foot.xml:1:85: error: `bordersise` is not an attribute of HorizontalLayout: the client ignores it; "
              L"did you mean `bordersize`?");
    const std::vector<std::wstring>& members = contents.archiveMembers;
    // Once in spite of two includes and two spellings; the picture is listed because the included
    // document names it.
    EXPECT_EQ(std::count(members.begin(), members.end(), L"foot.xml"), 1);
    EXPECT_EQ(std::count(members.begin(), members.end(), L"foot.png"), 1);
}

TEST_F(PublisherFolderTest, ASignedClientIsRefused)
{
    const std::wstring signedClient = m_work / L"signed.exe";
    SignCopy(ClientPath(), signedClient);
    const KitRun build = RunKit({L"build", signedClient, Folder(), Output()});
    EXPECT_EQ(build.code, 1);
    EXPECT_NE(build.err.find(L"carries a code signature"), std::wstring::npos) << build.All();
    EXPECT_NE(build.err.find(L"sign after this step"), std::wstring::npos) << build.All();
    EXPECT_EQ(::GetFileAttributesW(Output().c_str()), INVALID_FILE_ATTRIBUTES);
    // The signed copy made by this test is all that may remain, neither an output nor a temporary
    // file beside it.
    EXPECT_EQ(FilesIn(m_work.Path()), std::vector<std::wstring>{L"signed.exe"});
}

TEST_F(PublisherFolderTest, WhatIsNoClientIsRefused)
{
    const std::wstring notAClient = m_work / L"notes.exe";
    // At 36 bytes the file has the two opening letters of an executable but ends before offset
    // 0x3C, so the position of the PE header cannot be read from it.
    WriteText(notAClient, "MZ but nothing else of an executable");
    for (const std::wstring& client : {notAClient, m_work / L"missing.exe"}) {
        const KitRun build = RunKit({L"build", client, Folder(), Output()});
        EXPECT_EQ(build.code, 1) << build.All();
        // Troubles with the client go to the error stream with the command's name in front,
        // whereas problems in the folder are listed by check on the output stream.
        EXPECT_NE(build.err.find(L"build: "), std::wstring::npos) << build.All();
        EXPECT_EQ(::GetFileAttributesW(Output().c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(PublisherFolderTest, ACommandLineThatAsksForNothingShowsTheUsage)
{
    // In turn: no command, a request for help, check without a folder, build with two of its three
    // paths, and init with an option other than --from.
    for (const std::vector<std::wstring>& arguments :
         {std::vector<std::wstring>{}, {L"help"}, {L"check"}, {L"build", L"a", L"b"}, {L"init", L"x", L"--to", L"y"}}) {
        const KitRun run = RunKit(arguments);
        // Code 2 is kept apart from 1, which the other tests expect when the command line is well
        // formed but the work fails.
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err.find(L"usage: clientkit init"), 0u) << run.All();
    }
}

TEST_F(PublisherFolderTest, AFolderThatIsNotThereIsNamed)
{
    const std::wstring missing = m_work / L"no such game";
    const KitRun check = RunKit({L"check", missing});
    EXPECT_EQ(check.code, 1);
    // A missing folder is reported like a problem inside one: on the output stream, at the very
    // start, with the path in front.
    EXPECT_EQ(check.out.find(missing + L": error: there is no folder"), 0u) << check.All();
}

TEST_F(PublisherFolderTest, InitLeavesExistingWorkAlone)
{
    // The folder already holds the fixture's copy, so init must refuse instead of writing over a
    // publisher's edits.
    const KitRun again = RunKit({L"init", Folder(), L"--from", ClientPath()});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find(L"is not empty"), std::wstring::npos) << again.All();
    const KitRun fromNoClient = RunKit({L"init", m_work / L"other", L"--from", m_work / L"missing.exe"});
    EXPECT_EQ(fromNoClient.code, 1);
    // The client has to be read before the folder is made. Otherwise the failed run would leave an
    // empty folder behind.
    EXPECT_EQ(::GetFileAttributesW((m_work / L"other").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
