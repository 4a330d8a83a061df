// Skins as the client uses them: how long a document takes to become a laid
// out control tree, set against parsing the same text; and how long the
// layered login window takes to repaint, in full and when the mouse moves
// onto a button, set against pushing an already painted picture of the same
// size to the screen.
#include "bench/BenchHarness.h"
#include "bench/DibTarget.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/core/WindowWnd.h"
#include "ui/render/BitmapDc.h"
#include "ui/skin/DialogBuilder.h"
#include "ui/resource/Markup.h"
#include "ui/resource/ResourceReader.h"

#include <string>
#include <vector>

using namespace Veneer;

namespace {

constexpr int kLoginWidth = 1024;
constexpr int kLoginHeight = 545;

// The document as text: both figures start from the same characters, so
// neither pays for reading a file.
CUiString SkinText(const wchar_t* name)
{
    std::vector<unsigned char> bytes;
    const std::wstring path = std::wstring(L"" VELMORA_SKIN_DIR) + L"\\" + name;
    if (!ReadWholeFile(path.c_str(), bytes) || bytes.empty()) return CUiString();
    std::vector<wchar_t> text(bytes.size() + 1, L'\0');
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                              text.data(), static_cast<int>(text.size()) - 1);
    // A byte-order mark would hide the leading "<" the builder looks for.
    const wchar_t* start = text.data();
    if (length > 0 && *start == 0xFEFF) ++start;
    return CUiString(start);
}

// Parse, build and the first layout of the whole tree.
void BuildAndLayOut(const CUiString& text)
{
    CPaintManagerUI manager;
    CDialogBuilder builder;
    CControlUI* pRoot = builder.Create(STRINGorID(text.GetData()), nullptr, nullptr, &manager);
    if (!pRoot) return;
    manager.AttachDialog(pRoot);
    pRoot->SetPos(RECT{0, 0, kLoginWidth, kLoginHeight});
    bench::Consume(pRoot);
}

std::vector<bench::Figure> SkinBuilding()
{
    CPaintManagerUI::SetResourcePath(L"" VELMORA_SKIN_DIR);
    std::vector<bench::Figure> figures;
    for (const wchar_t* name : {L"login.xml", L"loginWebWnd.xml", L"playGameWindow.xml"}) {
        const CUiString text = SkinText(name);
        if (text.IsEmpty()) continue;
        const auto parse = [&] {
            CMarkup markup;
            bench::Consume(reinterpret_cast<const void*>(static_cast<uintptr_t>(markup.Load(text))));
        };
        const bench::Pairs pairs = bench::TimePairs(parse, [&] { BuildAndLayOut(text); });
        std::string label = "build and lay out ";
        for (const wchar_t* p = name; *p; ++p) label += static_cast<char>(*p);
        figures.push_back({label, "parse the same document", pairs});
    }
    return figures;
}

// The login window as the client shows it: its skin, its size, painted the
// layered way.
class LoginWindow : public CWindowWnd
{
public:
    ~LoginWindow()
    {
        if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    }
    const wchar_t* GetWindowClassName() const override { return L"VelmoraBenchLogin"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            CDialogBuilder builder;
            pm.AttachDialog(builder.Create(STRINGorID(L"login.xml"), nullptr, nullptr, &pm));
        }
        LRESULT lRes = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

    CPaintManagerUI pm;
};

void Repaint(HWND hwnd)
{
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
}

// One UpdateLayeredWindow of a picture painted beforehand: what every
// layered repaint ends with.
void PushPicture(HWND hwnd, HDC picture)
{
    RECT rcWindow = {};
    ::GetWindowRect(hwnd, &rcWindow);
    POINT ptDest = {rcWindow.left, rcWindow.top};
    SIZE size = {kLoginWidth, kLoginHeight};
    POINT ptSource = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(hwnd, nullptr, &ptDest, &size, picture, &ptSource, 0, &blend, ULW_ALPHA);
}

std::vector<bench::Figure> LayeredPainting()
{
    CPaintManagerUI::SetResourcePath(L"" VELMORA_SKIN_DIR);
    LoginWindow window;
    HWND hwnd = window.Create(nullptr, L"login", WS_POPUP, WS_EX_LAYERED, 0, 0, kLoginWidth, kLoginHeight, nullptr);
    if (!hwnd || !window.pm.GetRoot()) return {};
    // Where the client puts the close button, before the first layout.
    CControlUI* pButton = window.pm.FindControl(L"closebtn");
    if (pButton) pButton->SetAttribute(L"pos", L"985,3,1013,29");
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    Repaint(hwnd);

    // A picture of the window's size, painted beforehand.
    bench::DibTarget picture(kLoginWidth, kLoginHeight);
    if (!picture.Dc()) return {};
    picture.Fill(0x80402010);
    const auto push = [&] { PushPicture(hwnd, picture.Dc()); };
    bool onButton = false;
    const auto hover = [&] {
        onButton = !onButton;
        ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, onButton ? MAKELPARAM(999, 16) : MAKELPARAM(500, 300));
        ::UpdateWindow(hwnd);
    };
    return {
        {"full repaint of the layered login window", "UpdateLayeredWindow of a prepared picture",
         bench::TimePairs(push, [&] { Repaint(hwnd); })},
        {"repaint after the mouse enters or leaves a button", "UpdateLayeredWindow of a prepared picture",
         bench::TimePairs(push, hover)},
    };
}

const bench::Registration kSkinBuilding("skin building: parse, build and first layout", &SkinBuilding);
const bench::Registration kLayeredPainting("layered painting, the login window 1024x545", &LayeredPainting);

} // namespace
