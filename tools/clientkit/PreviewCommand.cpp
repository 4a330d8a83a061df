// preview: the folder's login window and game window drawn by the toolkit
// as the client would draw them, into PNG pictures, with each button also
// hot and pushed. The login page and the game page are web pages the
// client shows in windows of their own, so their places are outlined and
// labelled instead.
#include "tools/clientkit/FolderCheck.h"
#include "tools/clientkit/KitCommands.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/png/PngFile.h"
#include "tools/skinshot/SkinShotRender.h"
#include "ui/Veneer.h"
#include "ui/base/GdiObjects.h"
#include "ui/render/BitmapDc.h"

#include <shlobj.h>

#include <algorithm>

namespace clientkit {

namespace {

// The game window is laid out at this fixed size, while the login window takes its size from the
// settings.
constexpr SIZE kGameSize = {1280, 800};
// Colours are 0xAARRGGBB, as Over reads them. The alpha of 0xD8 in kLabelBox is 216 of 255, about
// 0.85, so the skin stays faintly visible behind a label.
constexpr uint32_t kOutline = 0xFF00C8FF;
constexpr uint32_t kLabelBox = 0xD8102030;
constexpr uint32_t kLabelText = 0xFFFFFFFF;
constexpr int kOutlineWidth = 2;
constexpr int kLabelPadding = 5;
const wchar_t* const kLoginButtons[] = {L"minbtn", L"closebtn"};
const wchar_t* const kGameButtons[] = {L"kefubtn", L"refreshbtn", L"minbtn", L"restorebtn", L"maxbtn", L"closebtn"};

// Straight-alpha source over straight-alpha destination.
uint32_t Over(uint32_t destination, uint32_t source, double coverage = 1.0)
{
    // For example kLabelBox over opaque white: sourceAlpha is 0.847 and alpha comes to 1, so the
    // red byte is 16 * 0.847 + 255 * 0.153 = 52.6, stored as 53.
    const double sourceAlpha = (source >> 24) / 255.0 * coverage;
    const double destinationAlpha = (destination >> 24) / 255.0;
    const double alpha = sourceAlpha + destinationAlpha * (1.0 - sourceAlpha);
    // Nothing covers the pixel, and the division by alpha below would be by zero.
    if (alpha <= 0.0) return 0;
    uint32_t out = static_cast<uint32_t>(alpha * 255.0 + 0.5) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double s = ((source >> shift) & 0xFF) * sourceAlpha;
        // Each colour is weighted by its own alpha here; dividing the sum by the joint alpha turns
        // the result back into straight alpha.
        const double d = ((destination >> shift) & 0xFF) * destinationAlpha * (1.0 - sourceAlpha);
        out |= static_cast<uint32_t>((s + d) / alpha + 0.5) << shift;
    }
    return out;
}

class Picture
{
public:
    Picture(std::vector<uint32_t> pixels, SIZE size)
        : m_pixels(std::move(pixels)),
          m_size(size)
    {}

    // Blends colour over every pixel of rect, right and bottom exclusive. Parts outside the
    // picture are cut off, so callers may pass any rectangle; one that is empty or inverted paints
    // nothing.
    void Fill(const RECT& rect, uint32_t colour, double coverage = 1.0)
    {
        for (LONG y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, m_size.cy); ++y) {
            for (LONG x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, m_size.cx); ++x) {
                uint32_t& pixel = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_size.cx) + x];
                pixel = Over(pixel, colour, coverage);
            }
        }
    }

    void Outline(const RECT& rect)
    {
        // Four bands lie just inside rect: 100,50,300,200 gets its top band at rows 50 and 51 and
        // its bottom band at rows 198 and 199. The corners are painted twice, which changes
        // nothing because kOutline is opaque.
        const LONG w = kOutlineWidth;
        Fill(RECT{rect.left, rect.top, rect.right, rect.top + w}, kOutline);
        Fill(RECT{rect.left, rect.bottom - w, rect.right, rect.bottom}, kOutline);
        Fill(RECT{rect.left, rect.top, rect.left + w, rect.bottom}, kOutline);
        Fill(RECT{rect.right - w, rect.top, rect.right, rect.bottom}, kOutline);
    }

    // Text in a dark box at the top-left corner inside rect, drawn by GDI in
    // white on black and laid on as coverage.
    void Label(const RECT& rect, const std::wstring& text)
    {
        const Veneer::CDc dc = Veneer::CDc::CompatibleWith(Veneer::CWindowDc(nullptr).Get());
        const Veneer::CSelectObject selectFont(dc.Get(), ::GetStockObject(DEFAULT_GUI_FONT));
        // The font has to be selected before this measurement, or the box would be sized for
        // another one. DT_CALCRECT draws nothing and only grows the rectangle, which starts at
        // 0,0, so right and bottom end up as the text's width and height; a line break in the text
        // adds a line.
        RECT measured = {0, 0, 0, 0};
        ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_NOPREFIX);
        // Padding goes on both sides: text of 120 by 26 pixels gives a box of 130 by 36.
        const int width = measured.right + 2 * kLabelPadding;
        const int height = measured.bottom + 2 * kLabelPadding;
        DWORD* bits = nullptr;
        const Veneer::CBitmap bitmap(Veneer::CreateTopDownDib(width, height, &bits));
        if (bitmap) {
            // Declared after bitmap in the same scope, so it is destroyed first; GDI does not
            // delete a bitmap that is still selected into a device context.
            const Veneer::CSelectObject selectBitmap(dc.Get(), bitmap.Get());
            // The ground must be black for the brightness of a pixel to be the text's coverage of
            // it.
            std::fill(bits, bits + static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
            ::SetTextColor(dc.Get(), RGB(255, 255, 255));
            ::SetBkMode(dc.Get(), TRANSPARENT);
            RECT area = {kLabelPadding, kLabelPadding, width - kLabelPadding, height - kLabelPadding};
            ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area, DT_NOPREFIX);
            ::GdiFlush();
            // GDI may batch its drawing, so the flush comes before bits is read directly. The
            // label starts inside the outline's width and so leaves the top and left bands
            // visible.
            const LONG left = rect.left + kOutlineWidth;
            const LONG top = rect.top + kOutlineWidth;
            // The box goes down before the text, which is blended over it. Fill cuts it at the
            // picture's edges, not at those of rect.
            Fill(RECT{left, top, left + width, top + height}, kLabelBox);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const DWORD ink = bits[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
                    // Font smoothing can give the three channels different values, so the
                    // brightest one counts: a grey of 0x80 becomes a coverage of 0.5.
                    const double coverage = std::max({ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF}) / 255.0;
                    // A fill of one pixel reuses the clipping and blending of Fill, so text
                    // running off the picture is dropped.
                    if (coverage > 0.0) Fill(RECT{left + x, top + y, left + x + 1, top + y + 1}, kLabelText, coverage);
                }
            }
        }
    }

    bool Write(const std::wstring& path) const { return pngfile::WritePng(path, m_size.cx, m_size.cy, m_pixels); }

private:
    std::vector<uint32_t> m_pixels;
    SIZE m_size;
};

std::wstring Numbers(const RECT& rect)
{
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," + std::to_wstring(rect.right) + L"," +
           std::to_wstring(rect.bottom);
}

// One window's pictures: as it first shows, then each button hot and
// pushed, each with the page's place marked.
class WindowPreview
{
public:
    // Only a reference to out is kept, so it must outlive the preview.
    WindowPreview(const std::wstring& pictures, const std::wstring& prefix, Output& out)
        : m_pictures(pictures),
          m_prefix(prefix),
          m_out(out)
    {}

    // Has to come before the first Write, since each later picture carries this mark. Without a
    // call, or with an empty label, the pictures stay unmarked.
    void MarkPage(const RECT& place, const std::wstring& label)
    {
        m_page = place;
        m_pageLabel = label;
    }

    // Takes the window in whatever state it is in now and names the file from prefix and suffix:
    // `login` with `-closebtn-hot` gives login-closebtn-hot.png. On failure message names the
    // path.
    bool Write(skinshot::SkinPicture& window, const std::wstring& suffix, std::wstring& message)
    {
        // The mark is drawn on captured pixels, not on the window, so the next capture starts
        // without it.
        Picture picture(window.Capture(), window.Size());
        if (!m_pageLabel.empty()) {
            picture.Outline(m_page);
            picture.Label(m_page, m_pageLabel);
        }
        const std::wstring path = JoinPath(m_pictures, m_prefix + suffix + L".png");
        if (!picture.Write(path)) {
            message = L"cannot write " + path;
            return false;
        }
        m_out.Line(L"preview: wrote " + path);
        return true;
    }

    // Drives the window through the hot and pushed state of each named button and stops at the
    // first failure, leaving the reason in message.
    bool WriteButtons(skinshot::SkinPicture& window, const wchar_t* const* names, size_t count, std::wstring& message)
    {
        for (size_t i = 0; i < count; ++i) {
            Veneer::CControlUI* button = window.Window().Manager().FindControl(names[i]);
            // A skin may lack a button or hide it in the present state; that is no error, there is
            // just no picture of it.
            if (!button || !button->IsVisible()) continue;
            for (bool press : {false, true}) {
                if (!window.PointAt(names[i], press, message)) return false;
                const bool written =
                    Write(window, L"-" + std::wstring(names[i]) + (press ? L"-pushed" : L"-hot"), message);
                // The button is released before the result is looked at, so neither the next
                // picture nor a failed run inherits its state.
                window.LetGo();
                if (!written) return false;
            }
        }
        return true;
    }

private:
    std::wstring m_pictures;
    std::wstring m_prefix;
    Output& m_out;
    RECT m_page{};
    std::wstring m_pageLabel;
};

// The title bar's logo, made from the icon's small image as the game
// window makes it.
void ShowLogo(Veneer::CPaintManagerUI& manager, const FolderContents& contents)
{
    const int size = ::GetSystemMetrics(SM_CXSMICON);
    // Only an image of exactly the system's small icon width will do; none is scaled. Without one
    // the title bar keeps what the skin gives it.
    const auto image = std::find_if(contents.icon.begin(), contents.icon.end(),
                                    [size](const IconImage& candidate) { return candidate.width == size; });
    if (image == contents.icon.end()) return;
    // CreateIconFromResourceEx takes a pointer to writable bytes, and contents is const, hence the
    // copy.
    std::vector<unsigned char> data = image->data;
    HICON icon = ::CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE, 0x00030000, size, size,
                                            LR_DEFAULTCOLOR);
    if (!icon) return;
    Veneer::TImageInfo* logo = Veneer::CRenderEngine::LoadImageFromHICON(icon);
    ::DestroyIcon(icon);
    // The icon is already destroyed at this point, so neither outcome leaks it.
    if (!logo) return;
    // If the manager does not take the bitmap it still belongs to logo, and FreeImage releases
    // both.
    if (!manager.AddImage(L"Logo.png", logo->hBitmap, logo->nX, logo->nY, false)) {
        Veneer::CRenderEngine::FreeImage(logo);
        return;
    }
    // The manager now holds the bitmap under the name Logo.png. Clearing the handle keeps
    // FreeImage from deleting it along with the rest of logo.
    logo->hBitmap = nullptr;
    Veneer::CRenderEngine::FreeImage(logo);
    if (Veneer::CControlUI* control = manager.FindControl(L"logo")) control->SetBkImage(L"Logo.png");
}

// The skins are drawn from the archive build would pack, so the pictures
// show what the client will show.
skinshot::SkinLocation Location(const std::wstring& folder, const wchar_t* document,
                                const std::vector<unsigned char>& archive)
{
    // The archive is handed on by address, so the caller's vector has to stay alive and unchanged
    // while windows are drawn from it.
    return skinshot::SkinLocation{Veneer::UILIB_RES_ZIPRESOURCE, folder, document, L"", &archive};
}

// Opens the login skin at the size the settings give, with its two buttons moved into place, then
// writes the plain picture and those of the buttons. False leaves the reason in message.
bool PreviewLogin(const std::wstring& folder, const std::wstring& pictures, const FolderContents& contents,
                  const std::vector<unsigned char>& archive, Output& out, std::wstring& message)
{
    const Velmora::ClientSettings& settings = contents.settings;
    const skinshot::SkinLocation location = Location(folder, kSkinDocuments[0], archive);
    // The client floats both buttons at the places the settings give.
    const auto placeButtons = [&settings](skinshot::SkinShotWindow& window, std::wstring&) {
        const std::pair<const wchar_t*, RECT> places[] = {{L"minbtn", settings.miniRect},
                                                          {L"closebtn", settings.closeRect}};
        for (const auto& place : places) {
            if (Veneer::CControlUI* button = window.Manager().FindControl(place.first)) {
                // A closeRect of 300,5,320,25 becomes float="true" pos="300,5,320,25", the same
                // attributes a skin document would use.
                button->ApplyAttributeList((L"float=\"true\" pos=\"" + Numbers(place.second) + L"\"").c_str());
            }
        }
        return true;
    };
    skinshot::SkinPicture window;
    if (!window.Open(location, settings.loginFrameSize, placeButtons, message)) return false;

    const RECT& web = settings.loginWebRect;
    WindowPreview preview(pictures, L"login", out);
    // A page at 10,60,310,260 is labelled `login page, 300 × 200 at 10,60`, with its address on a
    // second line.
    preview.MarkPage(web, L"login page, " + std::to_wstring(web.right - web.left) + L" \u00D7 " +
                              std::to_wstring(web.bottom - web.top) + L" at " + std::to_wstring(web.left) + L"," +
                              std::to_wstring(web.top) + L"\n" + FromUtf8(contents.loginPage));
    return preview.Write(window, L"", message) &&
           preview.WriteButtons(window, kLoginButtons, sizeof kLoginButtons / sizeof kLoginButtons[0], message);
}

// Works like PreviewLogin, except that the page's place comes from the laid-out skin instead of
// the settings.
bool PreviewGame(const std::wstring& folder, const std::wstring& pictures, const FolderContents& contents,
                 const std::vector<unsigned char>& archive, Output& out, std::wstring& message)
{
    const skinshot::SkinLocation location = Location(folder, kSkinDocuments[2], archive);
    // What the title bar shows once the game has loaded.
    const auto showTitle = [&contents](skinshot::SkinShotWindow& window, std::wstring&) {
        if (Veneer::CControlUI* title = window.Manager().FindControl(L"titelLabel")) {
            title->SetText(Velmora::GameLabelTitle(contents.settings));
        }
        ShowLogo(window.Manager(), contents);
        return true;
    };
    skinshot::SkinPicture window;
    if (!window.Open(location, kGameSize, showTitle, message)) return false;
    Veneer::CPaintManagerUI& manager = window.Window().Manager();

    WindowPreview preview(pictures, L"game", out);
    // The position is known only once Open has laid the window out. A skin without this control
    // still gets its pictures, but with no page marked.
    if (Veneer::CControlUI* browser = manager.FindControl(L"WebBrowser")) {
        preview.MarkPage(browser->GetPos(), L"game page: the address holding \"" +
                                                std::wstring(contents.settings.playGamekeyWord.GetData()) + L"\"");
    }
    return preview.Write(window, L"", message) &&
           preview.WriteButtons(window, kGameButtons, sizeof kGameButtons / sizeof kGameButtons[0], message);
}

} // namespace

// Checks, makes the picture folder, packs and draws, in that order, so a folder with errors leaves
// no pictures behind. Warnings are printed but do not stop it.
int PreviewFolder(const std::wstring& folder, const std::wstring& pictures, Output& out, Output& err)
{
    Problems problems;
    FolderContents contents;
    const bool clean = CheckFolder(folder, problems, contents);
    for (const Problem& problem : problems.All()) out.Line(FormatProblem(problem, folder));
    if (!clean) {
        err.Line(L"preview: " + folder + L" has " + std::to_wstring(problems.Errors()) + L" errors; `clientkit check " +
                 folder + L"` lists them");
        return kFailed;
    }
    wchar_t fullPictures[MAX_PATH] = L"";
    // SHCreateDirectoryExW needs a full path and makes missing parent folders too. It reports an
    // existing folder as an error, so IsFolder is asked first.
    if (!::GetFullPathNameW(pictures.c_str(), MAX_PATH, fullPictures, nullptr) ||
        (!IsFolder(fullPictures) && ::SHCreateDirectoryExW(nullptr, fullPictures, nullptr) != ERROR_SUCCESS)) {
        err.Line(L"preview: cannot make the folder " + pictures);
        return kFailed;
    }
    std::vector<unsigned char> archive;
    if (!PackSkinArchive(folder, contents, archive)) {
        err.Line(L"preview: the skin archive of " + folder + L" cannot be packed");
        return kFailed;
    }
    std::wstring message;
    // The game window is drawn only if the login window succeeded, so message holds the first
    // failure.
    const bool drawn = PreviewLogin(folder, pictures, contents, archive, out, message) &&
                       PreviewGame(folder, pictures, contents, archive, out, message);
    // Resets the shared archive while the local one still exists, and before drawn is tested, so
    // that a failed run does it too.
    skinshot::SkinShotWindow::ShareArchive({});
    if (!drawn) {
        err.Line(L"preview: " + message);
        return kFailed;
    }
    return kDone;
}

} // namespace clientkit
