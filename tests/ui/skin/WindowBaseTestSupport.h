#pragma once
// Skinned windows for the window base tests, and a way to run one test in a
// child copy of the test program, for behaviour that changes process-wide
// state for good (the shared skin archive) or ends the process.
#include "ui/skin/WindowImplBase.h"

#include <string>
#include <vector>

namespace windowtest {

// The skin archive's resource id in window_base_tests.rc.
constexpr DWORD kSkinArchiveId = 101;

// A skinned window that records what the base hands it. Its skin comes
// from the given source; TestText and TestOption elements become test
// controls of the classes "textui" and "OptionUI".
class SkinWindow : public Veneer::WindowImplBase
{
public:
    SkinWindow(Veneer::UILIB_RESOURCETYPE type, const wchar_t* pstrSkin);
    ~SkinWindow();

    // A popup at (40, 30), shown unless told otherwise; its size comes from
    // the skin.
    HWND CreatePopup(bool bVisible = true, DWORD dwStyle = WS_POPUP);
    // Places the tree on the client area, as the first paint would.
    void LayOut();
    Veneer::CPaintManagerUI& Manager() { return m_pm; }
    Veneer::CControlUI* Find(const wchar_t* pstrName) { return m_pm.FindControl(pstrName); }

    static LPBYTE SharedArchive() { return m_lpResourceZIPBuffer; }
    static DWORD SharedArchiveSize() { return m_dwResourceZIPSize; }

    const wchar_t* GetWindowClassName() const override { return L"VeneerTestSkinned"; }
    Veneer::CUiString GetSkinFolder() override { return skinFolder; }
    Veneer::CUiString GetSkinFile() override { return m_sSkin; }
    Veneer::UILIB_RESOURCETYPE GetResourceType() const override { return m_type; }
    Veneer::CUiString GetZIPFileName() const override { return zipFile; }
    DWORD GetResourceID() const override { return resourceId; }
    void InitWindow() override;
    void OnClick(Veneer::TNotifyUI& msg) override;
    Veneer::CControlUI* CreateControl(const wchar_t* pstrClass) override;
    // WM_CLOSE is recorded and, unless closeForReal, swallowed.
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    // The commands are recorded; with holdSysCommands they go no further.
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

    Veneer::CUiString skinFolder = L"windowbase";
    Veneer::CUiString zipFile;
    DWORD resourceId = kSkinArchiveId;
    bool closeForReal = false;
    bool holdSysCommands = false;

    int initCalls = 0;
    bool rootAtInit = false;
    std::vector<std::wstring> clicks;
    std::vector<WPARAM> closeCodes;
    std::vector<WPARAM> sysCommands;
    std::vector<WPARAM> keysDown;

private:
    Veneer::UILIB_RESOURCETYPE m_type;
    Veneer::CUiString m_sSkin;
};

// The name of a table case in test output: its label with every run of
// other characters than letters and digits turned into one '_'.
std::string CaseName(const std::wstring& label);
std::string CaseName(const char* label);

struct ChildResult
{
    DWORD exitCode = 0;
    bool finished = false;
    // The message box the child showed, if any: caption and static texts.
    std::wstring boxCaption;
    std::vector<std::wstring> boxTexts;
};

// Runs the test "Suite.DISABLED_Name" of this program in a child process and
// answers (OK) a message box the child shows. Waits at most a minute.
ChildResult RunChildTest(const wchar_t* pstrTestName);
// Whether this process is such a child; child-only tests skip otherwise.
bool IsChildProcess();

} // namespace windowtest
