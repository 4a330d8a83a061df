#pragma once
// The per-window engine of the toolkit, and the process-wide state that all
// windows share: the module instance, the resource-location settings (where
// skin documents and pictures are read from), the list of live managers that
// pre-translate every message, and the plug-in list.
#include "ui/core/UiBase.h"
#include "ui/core/StdArrays.h"
#include "ui/core/StdStringPtrMap.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiListeners.h"
#include "ui/core/UiString.h"
#include "ui/skin/ZipArchive.h"

namespace Veneer {

class CControlUI;

// The "CreateControl" export of a plug-in library: a new control of the
// named skin class, or null when the library does not know it.
typedef CControlUI* (*LPCREATECONTROL)(const wchar_t* pstrType);

class UILIB_API CPaintManagerUI
{
public:
    CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;
    ~CPaintManagerUI();

    // Module instance: its window classes, icons and, by default, resources.
    static void SetInstance(HINSTANCE hInst);
    static HINSTANCE GetInstance();
    // The instance's directory with its trailing backslash; empty when no
    // instance is set.
    static CUiString GetInstancePath();
    static CUiString GetCurrentPath();
    static void SetCurrentPath(const wchar_t* pStrPath);

    // Resource location, one setting for the whole process.
    // A non-empty path always ends in "\\" or "/" ("\\" is added when needed).
    static void SetResourcePath(const wchar_t* pStrPath);
    static const CUiString& GetResourcePath();
    // An archive file inside the resource path; cached keeps it open. An
    // empty name means plain files.
    static void SetResourceZip(const wchar_t* pStrZip, bool bCachedResourceZip = false);
    // An archive in memory, opened in place and kept open: the block must
    // outlive it. Only the first memory archive is ever installed.
    static void SetResourceZip(void* pVoid, unsigned int len);
    // The archive name: empty, "membuffer" or the file name.
    static const CUiString& GetResourceZip();
    static bool IsCachedResourceZip();
    // The open cached archive, or null.
    static HZIP GetResourceZipHandle();
    static void SetResourceDll(HINSTANCE hInst);
    // The resource module, or the instance when none is set.
    static HINSTANCE GetResourceDll();
    // Closes a cached archive.
    static void Term();

    // Runs the application's message loop until WM_QUIT.
    static void MessageLoop();
    // True when the managers consumed the message: it must not be dispatched.
    static bool TranslateMessage(const MSG* pMsg);

    // A plug-in library whose "CreateControl" export the skin builder asks
    // for classes it does not know. Libraries are never unloaded.
    static bool LoadPlugin(const wchar_t* pstrModuleName);
    // The LPCREATECONTROL entry points, in loading order.
    static CStdPtrArray* GetPlugins();

    // Binds the manager to its window; called once, when the window is
    // created.
    void Init(HWND hWnd);
    HWND GetPaintWindow() const;
    HDC GetPaintDC() const;
    SIZE GetClientSize() const;

    // Listeners: Add appends, also an entry already present; Remove takes the
    // first equal entry away. A listener removed while a message or a
    // notification is being delivered is not called any more for it; one
    // added meanwhile is called from the next delivery on.
    bool AddNotifier(INotifyUI* pControl);
    bool RemoveNotifier(INotifyUI* pControl);
    bool AddPreMessageFilter(IMessageFilterUI* pFilter);
    bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
    bool AddMessageFilter(IMessageFilterUI* pFilter);
    bool RemoveMessageFilter(IMessageFilterUI* pFilter);
    bool AddTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator);
    bool RemoveTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator);
    bool TranslateAcceleratorW(MSG* pMsg);

    // The manager's part of the pre-translation chain; true means consumed.
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    // True when the message was handled, with its result in lRes.
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

    // The control tree. The manager owns the root and, through it, the tree.
    CControlUI* GetRoot() const;
    // Makes pControl the root; the old tree is deleted once the current
    // message has been handled, since this may run inside its own handlers.
    bool AttachDialog(CControlUI* pControl);
    bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
    // Forgets every reference to a control that is going away.
    void ReapObjects(CControlUI* pControl);
    // Detaches the control now and deletes it once the current message has
    // been handled.
    void AddDelayedCleanup(CControlUI* pControl);

    // Searches. The name table is exact; the subtree searches walk pParent's
    // subtree (the root's when null), invisible and disabled controls too.
    CControlUI* FindControl(const wchar_t* pstrName);
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* pParent, const wchar_t* pstrName) const;
    CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
    // "*" matches every class. Only the collecting search fills the list that
    // GetSubControlsByClass returns.
    CControlUI* FindSubControlByClass(CControlUI* pParent, const wchar_t* pstrClass, int iIndex = 0);
    CStdPtrArray* FindSubControlsByClass(CControlUI* pParent, const wchar_t* pstrClass);
    CStdPtrArray* GetSubControlsByClass();

    // Repainting and layout requests; the next WM_PAINT acts on them.
    void Invalidate(RECT& rcItem);
    void NeedUpdate();
    bool AddPostPaint(CControlUI* pControl);
    bool RemovePostPaint(CControlUI* pControl);
    bool SetPostPaintIndex(CControlUI* pControl, int iIndex);
    int GetPostPaintCount() const;

    // Keyboard focus among the controls.
    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* pControl);
    bool SetNextTabControl(bool bForward = true);
    POINT GetMousePos() const;

    // Notifications: delivered at once to the sender's notify delegates and
    // then to every notifier, or queued and delivered at the start of the
    // next message this manager handles (or at the end of this one when it
    // is left unanswered).
    void SendNotify(TNotifyUI& Msg, bool bAsync = false);
    void SendNotify(CControlUI* pControl, const wchar_t* pstrMessage, WPARAM wParam = 0,
                    LPARAM lParam = 0, bool bAsync = false);
    void UsedVirtualWnd(bool bUsed);

private:
    static void CloseResourceZip();
    static void SetUpProcessOnce();
    // The key-state word of keyboard, wheel and cursor events.
    static WORD MapKeyState();

    void DeliverNotify(TNotifyUI& Msg);
    void DeliverQueuedNotifications();
    bool HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    void DeleteDelayedCleanup();
    bool HandleSysChar(wchar_t ch);

    static CControlUI* FindControlFromNameHash(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromName(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromPoint(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromClass(CControlUI* pThis, void* pData);
    static CControlUI* FindControlsFromClass(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromShortcut(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromTab(CControlUI* pThis, void* pData);

    static HINSTANCE m_hInstance;
    static HINSTANCE m_hResourceInstance;
    static CUiString m_pStrResourcePath;
    static CUiString m_pStrResourceZip;
    static bool m_bCachedResourceZip;
    static HZIP m_hResourceZip;
    static CStdPtrArray m_aPreMessages;
    static CStdPtrArray m_aPlugins;

    // Window.
    HWND m_hWndPaint;
    HDC m_hDcPaint;
    // Control tree.
    CControlUI* m_pRoot;
    CStdStringPtrMap m_mNameHash;
    CStdPtrArray m_aFoundControls;
    // Listeners, in registration order.
    CStdPtrArray m_aNotifiers;
    CStdPtrArray m_aPreMessageFilters;
    CStdPtrArray m_aMessageFilters;
    CStdPtrArray m_aTranslateAccelerator;
    // Deferred work: controls to delete, heap copies of queued TNotifyUI.
    CStdPtrArray m_aDelayedCleanup;
    CStdPtrArray m_aAsyncNotify;
    // Painting.
    bool m_bFirstLayout;
    bool m_bUpdateNeeded;
    bool m_bFocusNeeded;
    CStdPtrArray m_aPostPaintControls;
    // Input.
    CControlUI* m_pFocus;
    CControlUI* m_pEventHover;
    CControlUI* m_pEventClick;
    CControlUI* m_pEventKey;
    POINT m_ptLastMousePos;
    bool m_bUsedVirtualWnd;
};

} // namespace Veneer
