// Loading a skin document and building its control tree.
#include "ui/skin/DialogBuilder.h"

#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlUI.h"
#include "ui/base/AttributeValue.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/FontSize.h"
#include "ui/resource/ResourceReader.h"

#include <set>
#include <string>

namespace Veneer {

using AttributeValue::Is;
using AttributeValue::ReadBool;
using AttributeValue::ReadColor;
using AttributeValue::ReadInt;
using AttributeValue::ReadRect;
using AttributeValue::ReadSize;

namespace {

// Include attributes are read into buffers of this many characters.
constexpr unsigned long kIncludeValueChars = 500;

bool IsGiven(const wchar_t* pstrValue)
{
    return pstrValue && *pstrValue != L'\0';
}

struct WindowAttribute
{
    const wchar_t* pstrName;
    void (*Apply)(CPaintManagerUI& pm, const wchar_t* pstrValue);
};

const WindowAttribute kWindowAttributes[] = {
    {L"size",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const SIZE s = ReadSize(v);
         pm.SetInitSize(s.cx, s.cy);
     }},
    {L"sizebox", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetSizeBox(ReadRect(v)); }},
    {L"caption", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetCaptionRect(ReadRect(v)); }},
    {L"roundcorner",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const SIZE s = ReadSize(v);
         pm.SetRoundCorner(s.cx, s.cy);
     }},
    {L"mininfo",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const SIZE s = ReadSize(v);
         pm.SetMinInfo(s.cx, s.cy);
     }},
    {L"maxinfo",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const SIZE s = ReadSize(v);
         pm.SetMaxInfo(s.cx, s.cy);
     }},
    {L"showdirty", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetShowUpdateRect(ReadBool(v)); }},
    {L"shadow", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetHasWindowShadow(ReadBool(v)); }},
    {L"shadowimage", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetWindowShadowImage(v); }},
    {L"shadowtopleft",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const RECT r = ReadRect(v);
         pm.SetTopleftShadowRect(r.left, r.top, r.right, r.bottom);
     }},
    {L"shadowtopright",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const RECT r = ReadRect(v);
         pm.SetToprightShadowRect(r.left, r.top, r.right, r.bottom);
     }},
    {L"shadowbottomleft",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const RECT r = ReadRect(v);
         pm.SetBottomleftShadowRect(r.left, r.top, r.right, r.bottom);
     }},
    {L"shadowbottomright",
     [](CPaintManagerUI& pm, const wchar_t* v) {
         const RECT r = ReadRect(v);
         pm.SetBottomrightShadowRect(r.left, r.top, r.right, r.bottom);
     }},
    {L"alpha", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetTransparent(ReadInt(v)); }},
    {L"bktrans", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetBackgroundTransparent(ReadBool(v)); }},
    {L"disabledfontcolor", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetDefaultDisabledColor(ReadColor(v)); }},
    {L"defaultfontcolor", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetDefaultFontColor(ReadColor(v)); }},
    {L"linkfontcolor", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetDefaultLinkFontColor(ReadColor(v)); }},
    {L"linkhoverfontcolor",
     [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetDefaultLinkHoverFontColor(ReadColor(v)); }},
    {L"selectedcolor", [](CPaintManagerUI& pm, const wchar_t* v) { pm.SetDefaultSelectedBkColor(ReadColor(v)); }},
};

void ApplyWindowAttribute(CPaintManagerUI& pm, const wchar_t* pstrName, const wchar_t* pstrValue)
{
    for (const WindowAttribute& attribute : kWindowAttributes) {
        if (Is(pstrName, attribute.pstrName)) {
            attribute.Apply(pm, pstrValue);
            return;
        }
    }
}

// A picture asked for again in the same build is not decoded again: the
// first request left it in the manager (so another cannot be added under its
// name) or failed to decode it, as the same bytes fail again; an included
// document may otherwise repeat a large picture thousands of times.
void AddImage(const CMarkupNode& node, CPaintManagerUI& pm, std::set<std::wstring>& requested)
{
    const wchar_t* pstrName = node.GetAttributeValue(L"name");
    if (!IsGiven(pstrName)) return;
    const wchar_t* pstrType = node.GetAttributeValue(L"restype");
    if (!IsGiven(pstrType)) pstrType = nullptr;
    if (!requested.insert(std::wstring(pstrName) + L'\n' + (pstrType ? pstrType : L"")).second) return;
    pm.AddImage(pstrName, pstrType, ReadColor(node.GetAttributeValue(L"mask")));
}

void AddFont(const CMarkupNode& node, CPaintManagerUI& pm)
{
    const wchar_t* pstrName = node.GetAttributeValue(L"name");
    if (!IsGiven(pstrName)) return;
    const int size = node.HasAttribute(L"size") ? BoundFontSize(ReadInt(node.GetAttributeValue(L"size"))) : 12;
    auto flag = [&node](const wchar_t* pstrFlag) { return ReadBool(node.GetAttributeValue(pstrFlag)); };
    const bool bold = flag(L"bold");
    const bool underline = flag(L"underline");
    const bool italic = flag(L"italic");
    pm.AddFont(pstrName, size, bold, underline, italic);
    if (flag(L"default")) pm.SetDefaultFont(pstrName, size, bold, underline, italic);
}

void AddDefaultAttributeList(const CMarkupNode& node, CPaintManagerUI& pm)
{
    const wchar_t* pstrName = node.GetAttributeValue(L"name");
    if (!IsGiven(pstrName)) return;
    pm.AddDefaultAttributeList(pstrName, node.GetAttributeValue(L"value"));
}

bool IsSharedResourceElement(const wchar_t* pstrName)
{
    return Is(pstrName, L"Image") || Is(pstrName, L"Font") || Is(pstrName, L"Default");
}

// How an include chain recognises a document: resource ids by number, files
// by name ignoring case (as the resource location finds them); a document
// given as text has no identity, and its own text bounds its nesting.
CUiString SourceKey(STRINGorID xml)
{
    CUiString sKey;
    if (IS_INTRESOURCE(xml.m_lpstr))
        sKey.SmallFormat(L"#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(xml.m_lpstr)));
    else if (xml.m_lpstr[0] != L'<') sKey = xml.m_lpstr;
    return sKey;
}

} // namespace

CDialogBuilder::CDialogBuilder()
    : m_pCallback(nullptr),
      m_pstrtype(nullptr),
      m_pIncluder(nullptr),
      m_nIncludeDepth(0),
      m_nElementDepth(0),
      m_pWork(&m_work)
{}

CControlUI* CDialogBuilder::Create(STRINGorID xml, const wchar_t* type, IDialogBuilderCallback* pCallback,
                                   CPaintManagerUI* pManager, CControlUI* pParent)
{
    m_pCallback = pCallback;
    if (!LoadDocument(xml, type)) return nullptr;
    return Create(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent)
{
    m_pCallback = pCallback;
    if (!m_pIncluder) m_work = TBuildWork();
    CMarkupNode root = m_xml.GetRoot();
    if (!root.IsValid()) return nullptr;
    if (pManager) {
        ApplySharedResources(root, *pManager, m_pWork->images);
        if (Is(root.GetName(), L"Window") && pManager->GetPaintWindow()) ApplyWindowAttributes(root, *pManager);
        if (pManager->HasWindowShadow()) pManager->CalMiddleShadowRect();
    }
    CControlUI* pResult = _Parse(&root, pParent, pManager);
    if (m_pIncluder || !m_work.pstrExceeded) return pResult;
    // Controls already added to the caller's parent stay with it, as when
    // the parent refuses them.
    if (!pParent) delete pResult;
    return nullptr;
}

CMarkup* CDialogBuilder::GetMarkup()
{
    return &m_xml;
}

void CDialogBuilder::GetLastErrorMessage(wchar_t* pstrMessage, unsigned long cchMax) const
{
    if (m_work.pstrExceeded) {
        if (cchMax > 0) ::lstrcpynW(pstrMessage, m_work.pstrExceeded, static_cast<int>(cchMax));
        return;
    }
    m_xml.GetLastErrorMessage(pstrMessage, cchMax);
}

void CDialogBuilder::GetLastErrorLocation(wchar_t* pstrSource, unsigned long cchMax) const
{
    if (m_work.pstrExceeded) {
        if (cchMax > 0) ::lstrcpynW(pstrSource, m_work.sWhere.GetData(), static_cast<int>(cchMax));
        return;
    }
    m_xml.GetLastErrorLocation(pstrSource, cchMax);
}

// Counts one unit of work against its bound; false, with the build marked
// as failed, once the bound is reached.
bool CDialogBuilder::Spend(int& nSpent, int nBound, const wchar_t* pstrReason, const wchar_t* pstrWhere)
{
    if (m_pWork->pstrExceeded) return false;
    if (nSpent >= nBound) {
        m_pWork->pstrExceeded = pstrReason;
        m_pWork->sWhere = pstrWhere;
        return false;
    }
    ++nSpent;
    return true;
}

bool CDialogBuilder::LoadDocument(STRINGorID xml, const wchar_t* type)
{
    m_sSource = SourceKey(xml);
    if (IS_INTRESOURCE(xml.m_lpstr)) return LoadResourceDocument(xml.m_lpstr, type);
    if (xml.m_lpstr[0] == L'<') return m_xml.Load(xml.m_lpstr);
    return m_xml.LoadFromFile(xml.m_lpstr, MARKUP_ENCODING_UTF8);
}

// The locked bytes stay mapped with the module, so they are parsed in place.
bool CDialogBuilder::LoadResourceDocument(const wchar_t* id, const wchar_t* type)
{
    const void* pData = nullptr;
    unsigned size = 0;
    if (!LockResourceBytes(CPaintManagerUI::GetResourceDll(), id, type, &pData, &size)) {
        m_xml.Release();
        return false;
    }
    if (!m_xml.LoadFromMem(static_cast<const unsigned char*>(pData), size, MARKUP_ENCODING_UTF8)) return false;
    RememberResourceType(type);
    return true;
}

// The caller's type text may not outlive this call, but includes built
// later still need it.
void CDialogBuilder::RememberResourceType(const wchar_t* type)
{
    if (IS_INTRESOURCE(type)) {
        m_pstrtype = type;
        return;
    }
    m_sType = type;
    m_pstrtype = m_sType.GetData();
}

void CDialogBuilder::ApplySharedResources(const CMarkupNode& root, CPaintManagerUI& pm, std::set<std::wstring>& images)
{
    for (CMarkupNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
        const wchar_t* pstrName = node.GetName();
        if (Is(pstrName, L"Image")) AddImage(node, pm, images);
        else if (Is(pstrName, L"Font")) AddFont(node, pm);
        else if (Is(pstrName, L"Default")) AddDefaultAttributeList(node, pm);
    }
}

void CDialogBuilder::ApplyWindowAttributes(const CMarkupNode& root, CPaintManagerUI& pm)
{
    const int count = root.GetAttributeCount();
    for (int i = 0; i < count; ++i) ApplyWindowAttribute(pm, root.GetAttributeName(i), root.GetAttributeValue(i));
}

// Elements nested deeper than the bound are left out with their subtrees,
// so that no document can exhaust the stack of this or of the controls'
// own recursive walks.
CControlUI* CDialogBuilder::_Parse(CMarkupNode* pRoot, CControlUI* pParent, CPaintManagerUI* pManager)
{
    if (m_nElementDepth >= MAX_ELEMENT_DEPTH) return nullptr;
    ++m_nElementDepth;
    CControlUI* pResult = ParseElements(*pRoot, pParent, pManager);
    --m_nElementDepth;
    return pResult;
}

// A control is filled with its children and given its attributes before it
// is added, so that a parent already attached to a manager initialises it
// complete and knows it by name.
CControlUI* CDialogBuilder::ParseElements(const CMarkupNode& root, CControlUI* pParent, CPaintManagerUI* pManager)
{
    IContainerUI* pContainer = nullptr;
    bool bContainerKnown = false;
    CControlUI* pResult = nullptr;
    for (CMarkupNode node = root.GetChild(); node.IsValid() && !m_pWork->pstrExceeded; node = node.GetSibling()) {
        const wchar_t* pstrClass = node.GetName();
        if (IsSharedResourceElement(pstrClass)) continue;
        if (Is(pstrClass, L"Include")) {
            BuildInclude(node, pParent, pManager, pResult);
            continue;
        }
        CControlUI* pControl = CreateControlOfClass(pstrClass);
        if (!pControl) continue;
        if (node.HasChildren()) _Parse(&node, pControl, pManager);
        ApplyAttributes(node, pControl, pManager);
        if (!pParent) {
            KeepFirst(pControl, pResult);
            continue;
        }
        if (!bContainerKnown) {
            pContainer = static_cast<IContainerUI*>(pParent->GetInterface(L"IContainer"));
            bContainerKnown = true;
        }
        if (!pContainer) {
            delete pControl;
            return nullptr;
        }
        if (!pContainer->Add(pControl)) {
            delete pControl;
            continue;
        }
        if (!pResult) pResult = pControl;
    }
    return pResult;
}

// A control without a parent has no owner but the caller, who receives only
// the first one.
void CDialogBuilder::KeepFirst(CControlUI* pControl, CControlUI*& pResult)
{
    if (pResult) delete pControl;
    else pResult = pControl;
}

CControlUI* CDialogBuilder::CreateControlOfClass(const wchar_t* pstrClass)
{
    if (!Spend(m_pWork->nControls, MAX_BUILD_CONTROLS, L"Too many controls", pstrClass)) return nullptr;
    CControlUI* pControl = CreateBuiltinControl(pstrClass);
    const CStdPtrArray* pPlugins = CPaintManagerUI::GetPlugins();
    for (int i = 0; !pControl && i < pPlugins->GetSize(); ++i) {
        LPCREATECONTROL lpCreateControl = reinterpret_cast<LPCREATECONTROL>(pPlugins->GetAt(i));
        pControl = lpCreateControl(pstrClass);
    }
    if (!pControl && m_pCallback) pControl = m_pCallback->CreateControl(pstrClass);
    return pControl;
}

// The manager is attached only while the attributes are applied, so that
// the class's default list and the manager's fonts and images are reachable;
// the tree stays detached until the caller attaches it.
void CDialogBuilder::ApplyAttributes(const CMarkupNode& node, CControlUI* pControl, CPaintManagerUI* pManager)
{
    if (pManager) {
        pControl->SetManager(pManager, nullptr, false);
        const wchar_t* pstrDefault = pManager->GetDefaultAttributeList(node.GetName());
        if (pstrDefault) pControl->ApplyAttributeList(pstrDefault);
    }
    const int count = node.GetAttributeCount();
    for (int i = 0; i < count; ++i) pControl->SetAttribute(node.GetAttributeName(i), node.GetAttributeValue(i));
    if (pManager) pControl->SetManager(nullptr, nullptr, false);
}

void CDialogBuilder::BuildInclude(const CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager,
                                  CControlUI*& pResult)
{
    if (!node.HasAttributes()) return;
    wchar_t szValue[kIncludeValueChars] = {};
    long count = 1;
    if (node.GetAttributeValue(L"count", szValue, kIncludeValueChars)) count = ReadInt(szValue);
    if (count > MAX_INCLUDE_COUNT) count = MAX_INCLUDE_COUNT;
    wchar_t szSource[kIncludeValueChars] = {};
    if (!node.GetAttributeValue(L"source", szSource, kIncludeValueChars)) return;
    STRINGorID source(szSource);
    if (m_pstrtype) {
        const long id = ReadInt(szSource);
        // Anything else would be cut to a different 16-bit id.
        if (id <= 0 || id > 0xFFFF) return;
        source = STRINGorID(static_cast<unsigned>(id));
    }
    if (m_nIncludeDepth >= MAX_INCLUDE_DEPTH || IsOnIncludeChain(SourceKey(source))) return;
    for (long i = 0; i < count; ++i) {
        if (!Spend(m_pWork->nIncludes, MAX_BUILD_INCLUDES, L"Too many included documents", szSource)) return;
        CDialogBuilder builder;
        builder.m_pIncluder = this;
        builder.m_pWork = m_pWork;
        builder.m_nIncludeDepth = m_nIncludeDepth + 1;
        builder.m_nElementDepth = m_nElementDepth;
        // Loaded apart from building, so that its text is counted before
        // any of it is built. The same document fails the same way every
        // time.
        if (!builder.LoadDocument(source, m_pstrtype)) return;
        m_pWork->nText += builder.m_xml.GetTextLength();
        if (m_pWork->nText > MAX_BUILD_TEXT) {
            m_pWork->pstrExceeded = L"Too much included text";
            m_pWork->sWhere = szSource;
            return;
        }
        CControlUI* pControl = builder.Create(m_pCallback, pManager, pParent);
        if (pControl && !pParent) KeepFirst(pControl, pResult);
        if (m_pWork->pstrExceeded) return;
    }
}

bool CDialogBuilder::IsOnIncludeChain(const CUiString& sKey) const
{
    if (sKey.IsEmpty()) return false;
    for (const CDialogBuilder* pBuilder = this; pBuilder; pBuilder = pBuilder->m_pIncluder) {
        if (pBuilder->m_sSource.CompareNoCase(sKey) == 0) return true;
    }
    return false;
}

} // namespace Veneer
