#pragma once
// Turns a skin document into a tree of controls for one paint manager: the
// root element's window attributes and shared resources go to the manager,
// every other element becomes a control of its class, nested as the
// elements nest. The tree is returned detached; the caller attaches it.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"
#include "ui/resource/Markup.h"
#include "ui/base/StringOrId.h"

#include <set>
#include <string>

namespace Veneer {

class CControlUI;
class CPaintManagerUI;

// Lets a window supply control classes of its own: a new control of the
// named skin class, or null when the window does not know it.
class UILIB_API IDialogBuilderCallback
{
public:
    virtual CControlUI* CreateControl(const wchar_t* pstrClass) = 0;
};

// Used once, for one document. Every name and value the build hands to the
// controls points into the document, which lives as long as the builder.
class UILIB_API CDialogBuilder
{
public:
    CDialogBuilder();
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // xml is a resource id of type, a document when it begins with "<", or
    // else a file name in the resource location. Null when the document
    // cannot be loaded or yields no control.
    CControlUI* Create(STRINGorID xml, const wchar_t* type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
    // Builds the loaded document. Returns the first control created directly
    // under the root element. With pParent, every top-level control is added
    // to it; without, the caller gets the first and the others are deleted.
    CControlUI* Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager = nullptr,
                       CControlUI* pParent = nullptr);

    CMarkup* GetMarkup();

    void GetLastErrorMessage(wchar_t* pstrMessage, unsigned long cchMax) const;
    void GetLastErrorLocation(wchar_t* pstrSource, unsigned long cchMax) const;

    // Include elements nest at most this deep, and a document is never
    // included again inside itself, so that every build ends.
    enum { MAX_INCLUDE_DEPTH = 16 };
    // An Include element builds its source at most this many times, so that
    // a count cannot ask for more controls than memory holds.
    enum { MAX_INCLUDE_COUNT = 10000 };
    // Elements nested deeper, counted through includes, are left out with
    // their subtrees.
    enum { MAX_ELEMENT_DEPTH = 256 };
    // The work of one build, includes and all: at most this many elements
    // made into controls (or tried as a control class), documents included, and characters of included text (one
    // largest document's worth). The bounds on one Include element do not
    // bound their product along a chain of includes, which would build for
    // ever; a build that reaches any of these fails whole (null, with the
    // reason as its error message). The client's skins build some 30
    // controls from one document each.
    enum { MAX_BUILD_CONTROLS = 20000 };
    enum { MAX_BUILD_INCLUDES = 20000 };
    enum { MAX_BUILD_TEXT = CMarkup::MAX_FILE_SIZE };

private:
    // What one build has spent so far, kept by the outermost builder.
    struct TBuildWork
    {
        int nControls = 0;
        int nIncludes = 0;
        unsigned long long nText = 0;
        // The bound reached, as the build's error message; null while none.
        const wchar_t* pstrExceeded = nullptr;
        CUiString sWhere;
        // Pictures the build's Image elements asked for, by name and type.
        std::set<std::wstring> images;
    };

    bool Spend(int& nSpent, int nBound, const wchar_t* pstrReason, const wchar_t* pstrWhere);
    bool LoadDocument(STRINGorID xml, const wchar_t* type);
    bool LoadResourceDocument(const wchar_t* id, const wchar_t* type);
    void RememberResourceType(const wchar_t* type);
    static void ApplySharedResources(const CMarkupNode& root, CPaintManagerUI& pm, std::set<std::wstring>& images);
    static void ApplyWindowAttributes(const CMarkupNode& root, CPaintManagerUI& pm);
    CControlUI* _Parse(CMarkupNode* pRoot, CControlUI* pParent, CPaintManagerUI* pManager);
    CControlUI* ParseElements(const CMarkupNode& root, CControlUI* pParent, CPaintManagerUI* pManager);
    static void KeepFirst(CControlUI* pControl, CControlUI*& pResult);
    CControlUI* CreateControlOfClass(const wchar_t* pstrClass);
    static void ApplyAttributes(const CMarkupNode& node, CControlUI* pControl, CPaintManagerUI* pManager);
    void BuildInclude(const CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager, CControlUI*& pResult);
    bool IsOnIncludeChain(const CUiString& sKey) const;
    // The class table of the toolkit's own controls; null for other names.
    static CControlUI* CreateBuiltinControl(const wchar_t* pstrClass);

    CMarkup m_xml;
    IDialogBuilderCallback* m_pCallback;
    // A MAKEINTRESOURCE id, or m_sType's text, or null when the document did
    // not come from a resource.
    const wchar_t* m_pstrtype;
    CUiString m_sType;
    // The builder whose Include element this one builds, and what each
    // loaded, for recognising a document that includes itself.
    const CDialogBuilder* m_pIncluder;
    CUiString m_sSource;
    int m_nIncludeDepth;
    int m_nElementDepth;
    TBuildWork m_work;
    TBuildWork* m_pWork;
};

} // namespace Veneer
