#pragma once
// A label that follows the mouse and keyboard, shows a picture and a text
// colour for each of its normal, hot, pushed, focused and disabled looks,
// and sends "click" when it is activated.
#include "ui/base/UiBase.h"
#include "ui/controls/LabelUI.h"

namespace Veneer {

class UILIB_API CButtonUI : public CLabelUI
{
public:
    CButtonUI();
    ~CButtonUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;
    UINT GetControlFlags() const override;

    // Sends "click" synchronously; false when hidden or disabled.
    bool Activate() override;
    // A disabled button forgets whether it was hot, pushed or captured.
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

    // Image descriptors; a picture that fails to draw is emptied.
    const wchar_t* GetNormalImage() const;
    void SetNormalImage(const wchar_t* pStrImage);
    const wchar_t* GetHotImage() const;
    void SetHotImage(const wchar_t* pStrImage);
    const wchar_t* GetHotForeImage() const;
    void SetHotForeImage(const wchar_t* pStrImage);
    const wchar_t* GetPushedImage() const;
    void SetPushedImage(const wchar_t* pStrImage);
    const wchar_t* GetFocusedImage() const;
    void SetFocusedImage(const wchar_t* pStrImage);
    const wchar_t* GetDisabledImage() const;
    void SetDisabledImage(const wchar_t* pStrImage);
    const wchar_t* GetForeImage() const;
    void SetForeImage(const wchar_t* pStrImage);

    // 0 means none. These only store: the next paint shows them.
    void SetHotBkColor(DWORD dwColor);
    DWORD GetHotBkColor() const;
    void SetHotTextColor(DWORD dwColor);
    DWORD GetHotTextColor() const;
    void SetPushedTextColor(DWORD dwColor);
    DWORD GetPushedTextColor() const;
    void SetFocusedTextColor(DWORD dwColor);
    DWORD GetFocusedTextColor() const;

protected:
    // STATE_FOCUSED and STATE_DISABLED as the control is now.
    void RefreshFocusAndEnabledState();
    // Draws a non-empty descriptor; empties it when it fails. True when it
    // drew.
    bool DrawStateImage(HDC hDC, CUiString& sImage);
    bool IsInside(POINT pt) const;

    UINT m_uButtonState;
    DWORD m_dwHotBkColor;
    DWORD m_dwHotTextColor;
    DWORD m_dwPushedTextColor;
    DWORD m_dwFocusedTextColor;
    CUiString m_sNormalImage;
    CUiString m_sHotImage;
    CUiString m_sHotForeImage;
    CUiString m_sPushedImage;
    CUiString m_sFocusedImage;
    CUiString m_sDisabledImage;
};

} // namespace Veneer
