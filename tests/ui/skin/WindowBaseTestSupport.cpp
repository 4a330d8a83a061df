/*
 * Supplies the skinned test window that writes down what its base class hands it, and the means to
 * rerun one test in a fresh copy of the test program. The parent marks the child through an
 * environment variable, then alternates between waiting for its exit and looking for a dialog box
 * to read and answer. The child recognises itself by that mark, and what the parent learned comes
 * back in one ChildResult.
 */
#include "tests/ui/skin/WindowBaseTestSupport.h"

#include "tests/support/TestControls.h"

using namespace Veneer;

namespace windowtest {

namespace {

// Set in the parent only around CreateProcessW: the child inherits it, and the parent does not go
// on looking like a child.
const wchar_t kChildVariable[] = L"VENEER_WINDOWBASE_CHILD";

// Travels through EnumWindows as its LPARAM: processId goes in, box comes out and stays null when
// nothing matches.
struct BoxSearch
{
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindBoxOfProcess(HWND hWnd, LPARAM lParam)
{
    BoxSearch* pSearch = reinterpret_cast<BoxSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hWnd, &processId);
    wchar_t className[32] = {};
    ::GetClassNameW(hWnd, className, 32);
    // #32770 is the system's dialog class, which message boxes use. A box that is not visible yet
    // is passed over and found by a later poll.
    if (processId != pSearch->processId || wcscmp(className, L"#32770") != 0 || !::IsWindowVisible(hWnd)) {
        return TRUE;
    }
    pSearch->box = hWnd;
    return FALSE;
}

// WM_GETTEXT is carried across processes, unlike a plain read of the
// control's memory.
std::wstring TextOf(HWND hWnd)
{
    // Zeroed, so that a control that does not answer within five seconds reads as an empty text.
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

BOOL CALLBACK CollectTexts(HWND hWnd, LPARAM lParam)
{
    const std::wstring text = TextOf(hWnd);
    if (!text.empty()) reinterpret_cast<std::vector<std::wstring>*>(lParam)->push_back(text);
    return TRUE;
}

void ReadAndAnswerBox(DWORD processId, ChildResult& result)
{
    BoxSearch search = {processId, nullptr};
    ::EnumWindows(FindBoxOfProcess, reinterpret_cast<LPARAM>(&search));
    if (!search.box) return;
    // Caption and texts are kept from the first box read; boxes met by later polls are still
    // answered with OK.
    if (result.boxCaption.empty()) {
        result.boxCaption = TextOf(search.box);
        ::EnumChildWindows(search.box, CollectTexts, reinterpret_cast<LPARAM>(&result.boxTexts));
    }
    ::PostMessageW(search.box, WM_COMMAND, IDOK, 0);
}

} // namespace

SkinWindow::SkinWindow(UILIB_RESOURCETYPE type, const wchar_t* pstrSkin)
    : m_type(type),
      m_sSkin(pstrSkin)
{}

SkinWindow::~SkinWindow()
{
    // Destroyed here, while the handlers and the recording vectors still exist to receive the last
    // messages.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND SkinWindow::CreatePopup(bool bVisible, DWORD dwStyle)
{
    return Create(nullptr, L"skinned", dwStyle | (bVisible ? WS_VISIBLE : 0), 0, 40, 30, 0, 0, nullptr);
}

void SkinWindow::LayOut()
{
    RECT rcClient = {};
    ::GetClientRect(m_hWnd, &rcClient);
    if (m_pm.GetRoot()) m_pm.GetRoot()->SetPos(rcClient);
}

void SkinWindow::InitWindow()
{
    ++initCalls;
    rootAtInit = m_pm.GetRoot() != nullptr;
}

void SkinWindow::OnClick(TNotifyUI& msg)
{
    clicks.push_back(msg.sender ? msg.sender->GetName().GetData() : L"");
    WindowImplBase::OnClick(msg);
}

CControlUI* SkinWindow::CreateControl(const wchar_t* pstrClass)
{
    if (wcscmp(pstrClass, L"TestText") == 0) return new TestControl(L"", L"textui");
    if (wcscmp(pstrClass, L"TestOption") == 0) return new TestControl(L"", L"OptionUI");
    return nullptr;
}

LRESULT SkinWindow::OnClose(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    closeCodes.push_back(wParam);
    // Default processing of WM_CLOSE destroys the window, so leaving the message unhandled is what
    // really closes it.
    bHandled = closeForReal ? FALSE : TRUE;
    return 0;
}

LRESULT SkinWindow::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    sysCommands.push_back(wParam);
    if (holdSysCommands) return 0;
    return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

LRESULT SkinWindow::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    keysDown.push_back(wParam);
    // Only watches: the key stays unhandled and goes on to the next layer.
    bHandled = FALSE;
    return 0;
}

std::string CaseName(const std::wstring& label)
{
    std::string name;
    for (const wchar_t ch : label) {
        // Letters beyond ASCII count as separators too. "no own handler: custom" becomes
        // "no_own_handler_custom": the colon adds the '_' and the space after it adds none.
        if (iswalnum(ch) && ch < 0x80) {
            name += static_cast<char>(ch);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

std::string CaseName(const char* label)
{
    return CaseName(std::wstring(label, label + strlen(label)));
}

ChildResult RunChildTest(const wchar_t* pstrTestName)
{
    ChildResult result;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // CreateProcessW may write into the command line, hence a mutable string. Child tests are
    // named DISABLED_, so they run only with the extra flag.
    std::wstring commandLine =
        std::wstring(L"\"") + path + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + pstrTestName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ::SetEnvironmentVariableW(kChildVariable, L"1");
    const BOOL started = ::CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                          nullptr, &startup, &process);
    ::SetEnvironmentVariableW(kChildVariable, nullptr);
    // finished stays false here, which tells this apart from a child that ended with exit code 0.
    if (!started) return result;

    for (int waited = 0; waited < 60000; waited += 50) {
        if (::WaitForSingleObject(process.hProcess, 50) != WAIT_TIMEOUT) {
            result.finished = true;
            break;
        }
        ReadAndAnswerBox(process.dwProcessId, result);
    }
    // The wait after the kill lets the exit code read below be the final 99 and not that of a
    // process still running.
    if (!result.finished) {
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    ::GetExitCodeProcess(process.hProcess, &result.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return result;
}

bool IsChildProcess()
{
    wchar_t value[4] = {};
    // The call returns the length of the value, 1 for "1", and 0 when the variable is not set.
    return ::GetEnvironmentVariableW(kChildVariable, value, 4) != 0;
}

} // namespace windowtest
