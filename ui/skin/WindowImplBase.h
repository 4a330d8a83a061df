#pragma once
// The base of every skinned window: it builds the window's control tree from
// a skin document when the window is created, and makes the frameless
// window behave like a framed one (caption dragging, resizing borders,
// maximising onto the work area, rounded corners, the standard buttons and
// Escape to close).
#include "ui/base/UiBase.h"
#include "ui/skin/NotifyPump.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/core/UiListeners.h"
#include "ui/base/UiString.h"
#include "ui/core/WindowWnd.h"
#include "ui/skin/DialogBuilder.h"

namespace Veneer {

// Where a window takes its skin document from.
enum UILIB_RESOURCETYPE {
    // The file GetSkinFile under the resource path.
    UILIB_RES_FILE = 1,
    // The member GetSkinFile of the zip file GetZIPFileName under the
    // resource path.
    UILIB_RES_ZIPFILE = 2,
    // The "xml" resource whose id is GetSkinFile's decimal text.
    UILIB_RES_RESOURCE = 3,
    // The member GetSkinFile of the zip archive in the "ZIPRES" resource
    // GetResourceID.
    UILIB_RES_ZIPRESOURCE = 4,
};

// Message handlers set bHandled to FALSE and return 0 for a message they
// leave to the next layer: HandleCustomMessage, then the paint manager, then
// default processing.
class UILIB_API WindowImplBase : public CWindowWnd,
                                 public CNotifyPump,
                                 public INotifyUI,
                                 public IMessageFilterUI,
                                 public IDialogBuilderCallback
{
public:
    WindowImplBase() = default;
    WindowImplBase(const WindowImplBase&) = delete;
    WindowImplBase& operator=(const WindowImplBase&) = delete;

    UINT GetClassStyle() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;
    virtual ~WindowImplBase() = default;

    // Called once the skin's tree is attached.
    virtual void InitWindow();
    // "closebtn", "minbtn", "maxbtn" and "restorebtn".
    virtual void OnClick(TNotifyUI& msg);
    // Relative to the executable's folder; becomes the resource path.
    virtual CUiString GetSkinFolder() = 0;
    // The document's name, or its resource id as decimal text.
    virtual CUiString GetSkinFile() = 0;
    // Return and Escape, seen before the window gets them.
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);
    virtual UILIB_RESOURCETYPE GetResourceType() const;
    virtual CUiString GetZIPFileName() const;
    virtual DWORD GetResourceID() const;

    virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Never called by HandleMessage; for derived windows that track hovering.
    virtual LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // The window moved to a screen of another scale: wParam's high word is
    // the new dots per inch, lParam the rectangle the system suggests.
    virtual LRESULT OnDpiChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnErasebkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Every message the handlers above left unhandled, before the paint
    // manager sees it.
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // The window's style without WS_CAPTION; OnCreate applies it.
    virtual LONG GetStyle();

    // The notification pump of this window.
    void Notify(TNotifyUI& msg) override;
    // The key filter in front of the paint manager: Return and Escape go to
    // ResponseDefaultKeyEvent; the key is never consumed.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    // No classes of its own: the builder's and the plug-ins' only.
    CControlUI* CreateControl(const wchar_t* pstrClass) override;

    UI_DECLARE_MSGMAP()

protected:
    CPaintManagerUI m_pm;

    // The skin archive read from the "ZIPRES" resource by the first window
    // that needs it, shared by all windows. It stays for the whole process,
    // since the resource archive opened on it does not copy it.
    static LPBYTE m_lpResourceZIPBuffer;
    static DWORD m_dwResourceZIPSize;

private:
    // Dispatch to the handler of one message; bHandled is FALSE when there
    // is none.
    LRESULT HandleKnownMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    bool LoadResourceZip();
    CControlUI* BuildSkin();
    [[noreturn]] static void FailSkinLoading();
    void ApplyRoundCorner();
};

} // namespace Veneer
