#pragma once
// A real window with its paint manager, a root container holding the
// control under test, a log of the notifications the manager sends, and a
// canvas to paint into.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"
#include "ui/controls/ButtonUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace labeltest {

// Reads the state bits a button keeps to itself.
class ProbeButton : public Veneer::CButtonUI
{
public:
    UINT State() const { return m_uButtonState; }
};

// Both the label and the button are placed at kItem on a white canvas.
constexpr RECT kItem = {20, 10, 180, 50};

class LabelButtonTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds control to the root, at kItem; the root owns it.
    template <class T> T* Attach(T* pControl)
    {
        root->Add(pControl);
        pControl->SetPos(kItem);
        return pControl;
    }

    // A solid picture of one colour, cached under name.
    void AddSolidImage(const wchar_t* name, uint32_t color);

    // Paints control over the whole canvas after filling it white.
    void Paint(Veneer::CControlUI& control);

    Veneer::TEventUI Event(int type, POINT pt = {0, 0}, wchar_t key = 0) const;
    // The control's notifications of this type so far.
    int Count(const wchar_t* type) const;

    windowtest::ManagedWindow window;
    windowtest::TestContainer* root = nullptr;
    windowtest::CallLog log;
    std::unique_ptr<windowtest::LoggingNotifier> notifier;
    drawingtest::Canvas canvas{200, 60};
};

// Points inside and outside kItem.
constexpr POINT kInside = {100, 30};
constexpr POINT kOutside = {5, 5};

} // namespace labeltest
