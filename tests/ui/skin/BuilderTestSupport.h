#pragma once
// Controls and a builder callback for the skin builder tests: controls that
// record how their attributes arrive and count how many of them are alive,
// so that a test sees both the tree that was built and every control that
// was dropped on the way.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlUI.h"
#include "ui/skin/DialogBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace buildertest {

// Controls of this file alive at the moment.
int LiveProbes();

struct AttributeCall
{
    std::wstring name;
    std::wstring value;
    bool managerAttached;
};

// "Probe": a leaf.
class ProbeControl : public Veneer::CControlUI
{
public:
    ProbeControl();
    ~ProbeControl() override;

    const wchar_t* GetClass() const override { return L"ProbeUI"; }
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;

    std::vector<AttributeCall> attributes;
};

// "Box": the smallest container, so that the builder is seen through the
// container interface alone; "RefusingBox": one that takes a single child and
// refuses the others. Owns its children.
class ProbeBox : public Veneer::CControlUI, public Veneer::IContainerUI
{
public:
    explicit ProbeBox(int capacity = -1);
    ~ProbeBox() override;

    const wchar_t* GetClass() const override { return L"ProbeBoxUI"; }
    void* GetInterface(const wchar_t* pstrName) override;
    void SetManager(Veneer::CPaintManagerUI* pManager, Veneer::CControlUI* pParent, bool bInit = true) override;

    Veneer::CControlUI* GetItemAt(int iIndex) override;
    int GetItemIndex(Veneer::CControlUI* pControl) override;
    bool SetItemIndex(Veneer::CControlUI* pControl, int iIndex) override;
    int GetCount() override;
    bool Add(Veneer::CControlUI* pControl) override;
    bool AddAt(Veneer::CControlUI* pControl, int iIndex) override;
    bool Remove(Veneer::CControlUI* pControl) override;
    bool RemoveAt(int iIndex) override;
    void RemoveAll() override;

    // Managers seen by SetManager, in order.
    std::vector<Veneer::CPaintManagerUI*> managers;

private:
    int m_capacity;
    std::vector<Veneer::CControlUI*> m_items;
};

// Knows the classes above and records every name it is asked for.
class ProbeCallback : public Veneer::IDialogBuilderCallback
{
public:
    Veneer::CControlUI* CreateControl(const wchar_t* pstrClass) override;

    std::vector<std::wstring> requested;
};

// A container's child, or null.
Veneer::CControlUI* ChildAt(Veneer::CControlUI* pContainer, int iIndex);

// The names of a container's children, in order.
std::vector<std::wstring> ChildNames(Veneer::CControlUI* pContainer);

// A builder callback that knows nothing.
class NoClasses : public Veneer::IDialogBuilderCallback
{
public:
    Veneer::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }
};

} // namespace buildertest
