#pragma once
// Controls for tree tests: a leaf that records what it receives, and the
// smallest container that owns, attaches and searches its children the way
// the toolkit's containers do (no insets, no scroll bars).
#include "ui/controls/ControlUI.h"

#include <algorithm>
#include <vector>

namespace windowtest {

class TestControl : public Veneer::CControlUI
{
public:
    explicit TestControl(const wchar_t* pstrName = L"", const wchar_t* pstrClass = L"TestControlUI", UINT uFlags = 0);

    const wchar_t* GetClass() const override { return m_pstrClass; }
    UINT GetControlFlags() const override { return m_uFlags; }
    bool Activate() override;
    void DoEvent(Veneer::TEventUI& event) override;

    void Place(int left, int top, int right, int bottom);

    int activations = 0;
    std::vector<Veneer::TEventUI> events;

private:
    const wchar_t* m_pstrClass;
    UINT m_uFlags;
};

class TestContainer : public TestControl
{
public:
    explicit TestContainer(const wchar_t* pstrName = L"", const wchar_t* pstrClass = L"TestContainerUI");
    ~TestContainer();

    // Takes ownership; the child joins this container's manager.
    template <class T> T* Add(T* pChild)
    {
        m_children.push_back(pChild);
        pChild->SetManager(m_pManager, this, false);
        return pChild;
    }

    // Gives up ownership of a child without deleting it.
    void Remove(Veneer::CControlUI* pChild);

    void SetManager(Veneer::CPaintManagerUI* pManager, Veneer::CControlUI* pParent, bool bInit) override;
    void SetVisible(bool bVisible) override;
    void SetInternVisible(bool bVisible) override;
    Veneer::CControlUI* FindControl(Veneer::FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;

private:
    std::vector<Veneer::CControlUI*> m_children;
};

} // namespace windowtest
