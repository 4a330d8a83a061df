/*
 * Renders one skin document to a picture: Locate turns the options into a location,
 * SkinPicture::Open builds the window from it, PointAt may put the pointer on a control, and
 * Capture returns the pixels that RenderSkin writes as PNG. The toolkit's resource settings are
 * shared through static calls on CPaintManagerUI, so Locate has to set the resource module before
 * Open reads an executable's archive. PointAt, LetGo and Capture use the window that Open creates
 * and must follow a successful Open.
 */
#include "tools/skinshot/SkinShotRender.h"

#include "tools/png/PngFile.h"
#include "tools/skinshot/SkinShotWindow.h"
#include "ui/base/GdiObjects.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"
#include "ui/skin/DialogBuilder.h"
#include "ui/resource/ResourceReader.h"

#include <cstdint>
#include <memory>
#include <vector>

using namespace Veneer;

namespace skinshot {

namespace {

// The size the window is created with, and the final size when neither the caller nor the document
// gives one.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

std::wstring FullPath(const std::wstring& path)
{
    // The first call returns the space needed with the terminator, the second the length without
    // it: "C:\a.xml" gives 9, then 8. A length not below the capacity means the path did not fit,
    // and the result is empty, as for any failure.
    const DWORD capacity = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (capacity == 0) return std::wstring();
    std::wstring full(capacity, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), capacity, &full[0], nullptr);
    full.resize(length < capacity ? length : 0);
    return full;
}

// Splits a full path into its folder (with the trailing separator) and name.
void SplitPath(const std::wstring& full, std::wstring& folder, std::wstring& name)
{
    const size_t slash = full.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : full.substr(0, slash + 1);
    name = slash == std::wstring::npos ? full : full.substr(slash + 1);
}

std::vector<std::wstring> Components(const std::wstring& folder)
{
    // Empty parts are dropped, so a trailing or doubled separator adds nothing: "C:\skins\\login\"
    // gives "C:", "skins" and "login".
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start < folder.size()) {
        const size_t end = folder.find_first_of(L"\\/", start);
        const size_t stop = end == std::wstring::npos ? folder.size() : end;
        if (stop > start) parts.push_back(folder.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// The window base reads skins relative to the executable's folder, so the
// requested folder is expressed from there. Empty with false when the two
// lie on different drives.
bool RelativeFolder(const std::wstring& from, const std::wstring& to, std::wstring& relative)
{
    const std::vector<std::wstring> base = Components(from);
    const std::vector<std::wstring> target = Components(to);
    // The first part is the drive; no chain of "..\" leads from one drive to another. Case is
    // ignored here and below.
    if (base.empty() || target.empty() || ::lstrcmpiW(base[0].c_str(), target[0].c_str()) != 0) return false;
    size_t common = 0;
    while (common < base.size() && common < target.size() &&
           ::lstrcmpiW(base[common].c_str(), target[common].c_str()) == 0) {
        ++common;
    }
    relative.clear();
    // One step up for each part of the base that is not shared, then down into the target: from
    // "C:\tools\bin\" to "C:\skins\login\" only "C:" is shared, which gives "..\..\skins\login\".
    // Equal folders give an empty string.
    for (size_t i = common; i < base.size(); ++i) relative += L"..\\";
    for (size_t i = common; i < target.size(); ++i) relative += target[i] + L"\\";
    return true;
}

// The window base ends the process when its skin cannot be built, so the
// document is built once beforehand, where a failure can be explained.
bool CheckSkinBuilds(const SkinLocation& location, std::wstring& message)
{
    // These settings belong to the toolkit as a whole and stay in place after the check, unlike
    // the scratch manager below.
    CPaintManagerUI::SetResourcePath(location.folder.c_str());
    if (location.type == UILIB_RES_ZIPFILE) CPaintManagerUI::SetResourceZip(location.zipName.c_str(), true);
    if (location.type == UILIB_RES_ZIPRESOURCE && location.archive) {
        // Must come before SetResourceZip: ShareArchive resets the toolkit's archive setting to
        // none, which would undo the call below.
        SkinShotWindow::ShareArchive(*location.archive);
        CPaintManagerUI::SetResourceZip(const_cast<unsigned char*>(location.archive->data()),
                                        static_cast<unsigned>(location.archive->size()));
    } else if (location.type == UILIB_RES_ZIPRESOURCE) {
        const void* data = nullptr;
        unsigned size = 0;
        // The id has to stay the one SkinShotWindow::GetResourceID returns, so that the check and
        // the window read the same archive.
        if (!LockResourceBytes(CPaintManagerUI::GetResourceDll(), MAKEINTRESOURCEW(101), L"ZIPRES", &data, &size)) {
            message = L"the executable holds no skin archive";
            return false;
        }
        CPaintManagerUI::SetResourceZip(const_cast<void*>(data), size);
    }
    CPaintManagerUI scratch;
    CDialogBuilder builder;
    CControlUI* pRoot = builder.Create(STRINGorID(location.document.c_str()), nullptr, nullptr, &scratch);
    if (pRoot) {
        scratch.AttachDialog(pRoot);
        return true;
    }
    wchar_t text[512] = L"";
    wchar_t where[512] = L"";
    builder.GetLastErrorMessage(text, 512);
    builder.GetLastErrorLocation(where, 512);
    message = L"cannot build " + location.document + L": " + text + L" " + where;
    return false;
}

void PumpPending()
{
    MSG msg;
    // Empties the queue without waiting for more, so it returns as soon as nothing is pending.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        // A message the toolkit reports as handled must not be dispatched a second time.
        if (CPaintManagerUI::TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

bool Locate(const Options& options, SkinLocation& location, std::wstring& message)
{
    // Only the file on disk is checked here: the document itself, or the container. A wrong member
    // name shows up later, when CheckSkinBuilds tries to build it.
    const std::wstring path = FullPath(options.source == SkinSource::File ? options.document : options.container);
    if (path.empty() || ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        message = L"cannot find " + (options.source == SkinSource::File ? options.document : options.container);
        return false;
    }
    std::wstring name;
    SplitPath(path, location.folder, name);
    switch (options.source) {
    case SkinSource::File:
        location.type = UILIB_RES_FILE;
        location.document = name;
        return true;
    case SkinSource::Archive:
        location.type = UILIB_RES_ZIPFILE;
        location.zipName = name;
        location.document = options.document;
        return true;
    case SkinSource::Executable:
        break;
    }
    // Loaded as data: its code is never run, only its resources are read.
    const HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        message = L"cannot open " + options.container + L" as an executable";
        return false;
    }
    // The module stays loaded on success, because the skin archive is read from it afterwards,
    // beginning with CheckSkinBuilds.
    CPaintManagerUI::SetResourceDll(module);
    location.type = UILIB_RES_ZIPRESOURCE;
    location.document = options.document;
    return true;
}

bool SkinPicture::Open(const SkinLocation& location, SIZE size, const Preparation& prepare, std::wstring& message)
{
    // Members of an archive in memory are found wherever the folder is.
    std::wstring relative = L".\\";
    if (!location.archive && !RelativeFolder(CPaintManagerUI::GetInstancePath().GetData(), location.folder, relative)) {
        message = L"the skin must be on the same drive as this program";
        return false;
    }
    // Has to pass before the window is created, since the window base would end the process on a
    // skin that fails.
    if (!CheckSkinBuilds(location, message)) return false;

    m_window = std::make_unique<SkinShotWindow>(location.type, relative, location.document, location.zipName);
    // Far off the screen: the window is painted, not shown to anybody.
    if (!m_window->Create(nullptr, L"skinshot", WS_POPUP, WS_EX_TOOLWINDOW, -32000, -32000, kDefaultWidth,
                          kDefaultHeight, nullptr)) {
        message = L"cannot create the window";
        return false;
    }
    // Both sides must be positive to count: 640 x 0 falls back to the document's own size.
    m_size = size.cx > 0 && size.cy > 0 ? size : m_window->Manager().GetInitSize();
    if (m_size.cx <= 0 || m_size.cy <= 0) m_size = SIZE{kDefaultWidth, kDefaultHeight};
    // Runs after Create, so that controls can be found by name, and before the resize and paint
    // below, so that its changes are in the picture.
    if (prepare && !prepare(*m_window, message)) return false;
    ::SetWindowPos(m_window->GetHWND(), nullptr, -32000, -32000, m_size.cx, m_size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_window->GetHWND(), nullptr, FALSE);
    ::UpdateWindow(m_window->GetHWND());
    // Handles what creating, sizing and painting left in the queue, before anyone points at the
    // window or captures it.
    PumpPending();
    return true;
}

bool SkinPicture::PointAt(const std::wstring& name, bool press, std::wstring& message)
{
    CControlUI* pControl = m_window->Manager().FindControl(name.c_str());
    if (!pControl) {
        message = L"the skin has no control named " + name;
        return false;
    }
    const RECT& rc = pControl->GetPos();
    // The middle of the control's rectangle: left 100, right 180, top 20 and bottom 50 give (140,
    // 35).
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::SendMessageW(m_window->GetHWND(), WM_MOUSEMOVE, 0, at);
    // Sent after the move, so the pointer is already over the control. The button is not released
    // here: the control is still pushed when Capture runs, until LetGo.
    if (press) ::SendMessageW(m_window->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    return true;
}

void SkinPicture::LetGo()
{
    // Client coordinates start at 0, so this point lies outside every control in view. The button
    // goes up there first, not over the pressed control, and only then does the pointer leave.
    const LPARAM outside = MAKELPARAM(-1, -1);
    ::SendMessageW(m_window->GetHWND(), WM_LBUTTONUP, 0, outside);
    ::SendMessageW(m_window->GetHWND(), WM_MOUSEMOVE, 0, outside);
    ::SendMessageW(m_window->GetHWND(), WM_MOUSELEAVE, 0, 0);
    PumpPending();
}

// The tree painted over the whole client area into transparent black, as
// the layered way paints it; an ordinary window is opaque, and a window
// region cuts the rest away.
std::vector<uint32_t> SkinPicture::Capture()
{
    const int width = m_size.cx;
    const int height = m_size.cy;
    // Starts as transparent black, so a bitmap that cannot be made still yields a picture of the
    // right size, with nothing in it.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    DWORD* bits = nullptr;
    const CBitmap bitmap(CreateTopDownDib(width, height, &bits));
    if (!bitmap) return pixels;
    {
        // GDI may hold drawing back in a batch, so the block flushes it and gives up the DC before
        // the bits are read directly.
        const CBitmapDc dc(nullptr, bitmap.Get());
        ::SendMessageW(m_window->GetHWND(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
        ::GdiFlush();
    }
    const bool layered = m_window->Manager().IsAlphaBackground();
    const CRgn region(::CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn copies into an existing region, hence the empty one above; ERROR means the
    // window has none and nothing is cut.
    const bool hasRegion = ::GetWindowRgn(m_window->GetHWND(), region.Get()) != ERROR;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // The top byte means something only in a layered window; elsewhere it is ignored and
            // the pixel counts as opaque.
            const uint32_t alpha = layered ? pixel >> 24 : 0xFF;
            if (hasRegion && !::PtInRegion(region.Get(), x, y)) {
                pixel = 0;
            } else if (layered && alpha != 0 && alpha != 0xFF) {
                uint32_t straight = alpha << 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. A channel above its
                    // alpha would exceed 255, as 200 gives 398, and spill into the next channel,
                    // so it is capped.
                    const uint32_t channel = ((pixel >> shift) & 0xFF) * 255 / alpha;
                    straight |= (channel > 255 ? 255 : channel) << shift;
                }
                pixel = straight;
            } else {
                pixel = (pixel & 0x00FFFFFF) | (alpha << 24);
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel;
        }
    }
    return pixels;
}

int RenderSkin(const Options& options, std::wstring& message)
{
    SkinLocation location;
    if (!Locate(options, location, message)) return 2;
    // Passed to Open as its preparation. Lists are applied in command-line order, and the first
    // unknown name stops the rendering. The options are captured by reference, which holds because
    // Open calls this before it returns.
    const auto applyAttributes = [&options](SkinShotWindow& window, std::wstring& why) {
        for (const auto& attribute : options.attributes) {
            CControlUI* pControl = window.Manager().FindControl(attribute.first.c_str());
            if (!pControl) {
                why = L"the skin has no control named " + attribute.first;
                return false;
            }
            pControl->ApplyAttributeList(attribute.second.c_str());
        }
        return true;
    };
    SkinPicture picture;
    if (!picture.Open(location, SIZE{options.width, options.height}, applyAttributes, message)) return 2;

    // ParseOptions lets at most one of the two through; when both are empty the pointer is not
    // moved at all.
    const std::wstring& target = options.press.empty() ? options.hover : options.press;
    if (!target.empty() && !picture.PointAt(target, !options.press.empty(), message)) return 2;

    const SIZE size = picture.Size();
    // Captured without LetGo, so that the hovered or pressed look is what gets written.
    if (!pngfile::WritePng(options.output, size.cx, size.cy, picture.Capture())) {
        message = L"cannot write " + options.output;
        return 2;
    }
    message = L"wrote " + options.output + L" (" + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) +
              (picture.Window().Manager().IsAlphaBackground() ? L", layered)" : L")");
    return 0;
}

} // namespace skinshot
