#pragma once
// The per-window engine of the toolkit, and the process-wide state that all
// windows share: the module instance, the resource-location settings (where
// skin documents and pictures are read from), the list of live managers that
// pre-translate every message, and the plug-in list.
//
// Where things are:
//   PaintManagerCore.cpp     set-up, the message loop's pre-translation, the
//                            window's messages dispatched to the parts below
//   InputRouter.*            hover, press, capture, tooltip, timers, keys
//   PaintManagerFocus.cpp    the focus control and the Tab order
//   PaintManagerNotify.cpp   notifications to the listeners (ManagerListeners.h)
//                            and the queued ones (DeferredWork.*)
//   PaintManagerPaint.cpp    layout and painting, ordinary and layered, with
//                            what it keeps between paints (PaintState.h,
//                            PaintBuffers.*, PostPaintList.h)
//   PaintManagerTree.cpp     the control tree: attach, names (ControlIndex.*),
//                            hit-testing, delayed deletion (DeferredWork.*)
//   OptionGroups.*           groups of options, one selected at a time
//   FontTable.*, ImageCache.*, DefaultAttributes.*, PaintManagerResources.cpp
//                            fonts, pictures, default attributes, colours
//   WindowAttributes.h, PaintManagerWindowAttributes.cpp
//                            what a skin's Window element sets
//   DpiScale.*               the window's scale from logical to device pixels
//   PaintManagerUI.cpp       the process-wide settings
#include "ui/base/UiBase.h"
#include <commctrl.h>
#include "ui/base/StdArrays.h"
#include "ui/core/ControlIndex.h"
#include "ui/core/DefaultAttributes.h"
#include "ui/core/DeferredWork.h"
#include "ui/core/DpiScale.h"
#include "ui/core/FontInfo.h"
#include "ui/core/FontTable.h"
#include "ui/core/ImageCache.h"
#include "ui/core/InputRouter.h"
#include "ui/core/ManagerListeners.h"
#include "ui/core/OptionGroups.h"
#include "ui/core/PaintState.h"
#include "ui/base/StdStringPtrMap.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiListeners.h"
#include "ui/base/UiString.h"
#include "ui/core/WindowAttributes.h"
#include "ui/core/WindowShadowInfo.h"
#include "ui/render/ImageInfo.h"
#include "ui/resource/ZipArchive.h"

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
    // The window's scale, taken from its screen when it is bound; SetDpi
    // changes it and lays the tree out again.
    const CDpiScale& GetDpiScale() const { return m_scale; }
    void SetDpi(UINT dpi);

    // Listeners: Add appends, also an entry already present, and refuses
    // null; Remove takes the first equal entry away. A listener removed while a message or a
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
    void SendNotify(CControlUI* pControl, const wchar_t* pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool bAsync = false);
    void UsedVirtualWnd(bool bUsed);

    // ---- Input: the initial focus, mouse capture, tooltips, control timers
    // and option groups.

    // pControl gets the focus at the next paint, after layout.
    void SetFocusNeeded(CControlUI* pControl);
    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured() const;
    // The tooltip window, created on first use; null before.
    HWND GetTooltipWindow() const;
    // Each control timer runs as a native timer of the paint window under an
    // id the manager assigns.
    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    // Suspends the timer; a later SetTimer restarts it.
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    // Stops and forgets every timer of the control.
    void KillTimer(CControlUI* pControl);
    void RemoveAllTimers();
    bool AddOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl);
    CStdPtrArray* GetOptionGroup(const wchar_t* pStrGroupName);
    void RemoveOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl);
    void RemoveAllOptionGroups();

    // ---- Painting: the window shadow of a layered window.

    // Paints the eight shadow pieces around rc and shrinks rc to the area
    // inside them.
    void DrawWindowShadow(RECT& rc);
    // The destination rectangles of the eight pieces for rc.
    void CalRealShadowRect(RECT& rc, TWindowShadowInfo& info);
    // The image descriptor of one piece, into a buffer of 512 characters.
    void GenerateShadowRenderString(RECT& rcSource, RECT& rcDest, wchar_t* buffer);

    // ---- Shared resources: fonts, images, default attribute lists, colours.
    // Lookups that miss here are answered by the parent resource manager
    // where an operation says so.

    // When not empty, the face name of the default font of managers
    // constructed afterwards.
    static CUiString m_pStrDefaultFontName;

    // Fonts. A custom font's position in the list is the index controls refer
    // to; an index outside the list stands for the default font. Fonts are
    // created from the stock GUI font with the given face name (cut to 31
    // characters), character height nSize and styles; a null name creates
    // nothing.
    void SetDefaultFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    // The parent's default font when there is a parent resource manager.
    TFontInfo* GetDefaultFontInfo();
    HFONT AddFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    // index = count appends; beyond that, or negative, fails.
    HFONT AddFontAt(int index, const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    HFONT GetFont(int index);
    // Face names compare case-sensitively.
    HFONT GetFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    // Positions in the own list only; -1 when absent.
    int GetFontIndex(HFONT hFont) const;
    int GetFontIndex(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) const;
    bool FindFont(HFONT hFont) const;
    bool FindFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) const;
    // Records with their metrics computed; the default font's record when
    // there is no such font.
    TFontInfo* GetFontInfo(int index);
    TFontInfo* GetFontInfo(HFONT hFont);
    // Later indices shift down.
    bool RemoveFont(HFONT hFont);
    bool RemoveFontAt(int index);
    void RemoveAllFonts();
    DWORD GetCustomFontCount() const;

    // Images, cached by name: type and mask matter only when a name is first
    // decoded. With a type, the name's leading decimal number is the
    // resource id of that type; without one, the name is a file in the
    // resource location. Null when the image cannot be decoded or the name
    // is cached already.
    const TImageInfo* AddImage(const wchar_t* bitmap, const wchar_t* type = nullptr, DWORD mask = 0);
    // The cache takes over hBitmap when the result is not null.
    const TImageInfo* AddImage(const wchar_t* bitmap, HBITMAP hBitmap, int iWidth, int iHeight, bool bAlpha);
    // The own record, else the parent's.
    const TImageInfo* GetImage(const wchar_t* bitmap);
    // The own record, decoded and cached here on a miss.
    const TImageInfo* GetImageEx(const wchar_t* bitmap, const wchar_t* type = nullptr, DWORD mask = 0);
    // An own cached record as it is drawn at the window's scale (see
    // CImageCache::Scaled); null when the name is not cached here.
    const TImageInfo* GetScaledImage(const wchar_t* bitmap);
    bool RemoveImage(const wchar_t* bitmap);
    void RemoveAllImages();
    // Decodes every cached image again into its existing record, so that
    // records held elsewhere stay valid; an image that fails keeps its old
    // bitmap.
    void ReloadAllImages();
    // Reloads the images of every live manager.
    static void ReloadSkin();

    // Attribute lists applied to every control of a skin class; the first
    // list given for a class wins.
    void AddDefaultAttributeList(const wchar_t* pStrControlName, const wchar_t* pStrControlAttrList);
    // The own list, else the parent's; null when none.
    const wchar_t* GetDefaultAttributeList(const wchar_t* pStrControlName);
    bool RemoveDefaultAttributeList(const wchar_t* pStrControlName);
    void RemoveAllDefaultAttributeList();
    // Class name to CUiString* holding the list.
    const CStdStringPtrMap& GetDefaultAttribultes() const;

    // Default colours, 0xAARRGGBB. With a parent resource manager the getters
    // answer the parent's colours and the own ones are ignored.
    void SetDefaultDisabledColor(DWORD dwColor);
    DWORD GetDefaultDisabledColor() const;
    void SetDefaultFontColor(DWORD dwColor);
    DWORD GetDefaultFontColor() const;
    void SetDefaultLinkFontColor(DWORD dwColor);
    DWORD GetDefaultLinkFontColor() const;
    void SetDefaultLinkHoverFontColor(DWORD dwColor);
    DWORD GetDefaultLinkHoverFontColor() const;
    void SetDefaultSelectedBkColor(DWORD dwColor);
    DWORD GetDefaultSelectedBkColor() const;

    // Borrows pm's resources; null detaches. Refused (false) when it would
    // make this manager its own ancestor.
    bool UseParentResource(CPaintManagerUI* pm);
    CPaintManagerUI* GetParentResource() const;

    // ---- Window attributes, as a skin's Window element sets them.

    // Resizes the paint window at once while no root is attached.
    void SetInitSize(int cx, int cy);
    SIZE GetInitSize() const;
    // Tracking limits; 0 or less leaves the system's value.
    void SetMinInfo(int cx, int cy);
    SIZE GetMinInfo() const;
    void SetMaxInfo(int cx, int cy);
    SIZE GetMaxInfo() const;
    // Widths of the resizing borders: left, top, right, bottom.
    void SetSizeBox(const RECT& rcSizeBox);
    RECT& GetSizeBox();
    // left and right are insets from the client edges, top and bottom
    // client coordinates.
    void SetCaptionRect(const RECT& rcCaption);
    RECT& GetCaptionRect();
    // Ellipse width and height of the window's corners; 0 x 0 is square.
    void SetRoundCorner(int cx, int cy);
    SIZE GetRoundCorner() const;
    void SetShowUpdateRect(bool bShow);
    bool IsShowUpdateRect() const;
    // Per-pixel transparent background: the window is painted as a layered
    // window, and every image of this manager is drawn with its alpha.
    void SetBackgroundTransparent(bool bTrans);
    bool IsAlphaBackground() const;
    // Constant opacity 0..255 through a layered window; a value outside that
    // range stores the nearest limit and takes the layered style away.
    void SetTransparent(int nOpacity);
    int GetTransparent() const;

    void SetHasWindowShadow(bool bHasShadow);
    bool HasWindowShadow() const;
    void SetWindowShadowImage(const wchar_t* pStrImage);
    const CUiString& GetWindowShadowImage() const;
    // A corner's rectangle inside the shadow image: (x, y, x + cx, y + cy).
    void SetTopleftShadowRect(int x, int y, int cx, int cy);
    void SetToprightShadowRect(int x, int y, int cx, int cy);
    void SetBottomleftShadowRect(int x, int y, int cx, int cy);
    void SetBottomrightShadowRect(int x, int y, int cx, int cy);
    // Derives the four edge pieces from the corners.
    void CalMiddleShadowRect();
    // The pieces' rectangles inside the shadow image.
    const TWindowShadowInfo& GetWindowShadowInfo() const;

    // Process-wide hue (0..360), saturation and lightness (0..200) for the
    // controls' colour adjustment; a change repaints every live window.
    static void SetHSL(bool bUseHSL, short H, short S, short L);
    static void GetHSL(short* H, short* S, short* L);

private:
    static void SetUpProcessOnce();

    void DeliverNotify(TNotifyUI& Msg);
    void DeliverQueuedNotifications();
    bool HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    // The focus control's kill-focus event and notification; pNewFocus is
    // the control that is to get the focus.
    void KillFocusControl(CControlUI* pNewFocus);
    // WM_PAINT, WM_PRINTCLIENT, WM_SIZE, WM_ERASEBKGND (PaintManagerPaint.cpp).
    bool HandlePaintMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    void LayoutPass(const RECT& rcClient);
    void PaintOrdinary(const RECT& rcUpdate);
    void PaintLayered();
    void PrintClient(HDC hDC, LPARAM lFlags);

    void ApplyTrackingLimits(MINMAXINFO* pInfo) const;
    void FreeResources();

    static CControlUI* FindControlFromName(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromPoint(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromClass(CControlUI* pThis, void* pData);
    static CControlUI* FindControlsFromClass(CControlUI* pThis, void* pData);
    static CControlUI* FindControlFromTab(CControlUI* pThis, void* pData);

    static HINSTANCE m_hInstance;
    static HINSTANCE m_hResourceInstance;
    static CStdPtrArray m_aPreMessages;
    static CStdPtrArray m_aPlugins;

    // Window.
    HWND m_hWndPaint = nullptr;
    HDC m_hDcPaint = nullptr;
    CDpiScale m_scale;
    TWindowAttributes m_window;
    // Control tree.
    CControlUI* m_pRoot = nullptr;
    CControlIndex m_index;
    TManagerListeners m_listeners;
    CNotifyQueue m_asyncNotify;
    CDelayedCleanup m_delayedCleanup;
    TPaintState m_paint;
    // Input.
    CControlUI* m_pFocus = nullptr;
    CInputRouter m_input{*this};
    COptionGroups m_optionGroups;
    // Notifications carry the sender's virtual window name.
    bool m_bUsedVirtualWnd = false;

    // Shared resources. The manager owns the fonts, the image records with
    // their bitmaps, and the attribute lists.
    static short m_H;
    static short m_S;
    static short m_L;
    CFontTable m_fonts{m_pStrDefaultFontName};
    CImageCache m_images;
    CDefaultAttributes m_defaultAttributes;
    TDefaultColors m_colors;
    CPaintManagerUI* m_pParentResourcePM = nullptr;
};

} // namespace Veneer
