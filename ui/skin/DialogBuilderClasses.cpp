// The skin class names of the toolkit's own controls. Names of classes the
// toolkit does not provide fall through to the plug-ins and the window's
// callback like any other unknown name.
#include "ui/skin/DialogBuilder.h"

#include "ui/controls/ActiveXUI.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/controls/WebBrowserUI.h"

#include <cwchar>

namespace Veneer {

namespace {

typedef CControlUI* (*CreateFunction)();

template <class T> CControlUI* Make()
{
    return new T;
}

struct ControlClass
{
    size_t length;
    const wchar_t* pstrName;
    CreateFunction Create;
};

template <size_t N> constexpr ControlClass Entry(const wchar_t (&name)[N], CreateFunction create)
{
    return ControlClass{N - 1, name, create};
}

// Looked up by length first: most candidates are ruled out without a
// comparison.
const ControlClass kControlClasses[] = {
    Entry(L"Label", Make<CLabelUI>),
    Entry(L"Button", Make<CButtonUI>),
    Entry(L"Control", Make<CControlUI>),
    Entry(L"ActiveX", Make<CActiveXUI>),
    Entry(L"Container", Make<CContainerUI>),
    Entry(L"WebBrowser", Make<CWebBrowserUI>),
    Entry(L"VerticalLayout", Make<CVerticalLayoutUI>),
    Entry(L"HorizontalLayout", Make<CHorizontalLayoutUI>),
};

} // namespace

CControlUI* CDialogBuilder::CreateBuiltinControl(const wchar_t* pstrClass)
{
    const size_t length = std::wcslen(pstrClass);
    for (const ControlClass& entry : kControlClasses) {
        if (entry.length == length && std::wcscmp(entry.pstrName, pstrClass) == 0) return entry.Create();
    }
    return nullptr;
}

} // namespace Veneer
