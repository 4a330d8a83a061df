#pragma once
// A control that draws one line of text in its rectangle: aligned, padded,
// in a font of the paint manager's table and in colours for the enabled and
// disabled states, optionally as inline markup, or through GDI+ with a
// gradient fill, an outline and a drop shadow (the effect mode).
#include "ui/base/UiBase.h"
#include "ui/controls/ControlUI.h"

#include <objbase.h> // types the GDI+ headers expect from the full <windows.h>
#include <gdiplus.h>

namespace Veneer {

class UILIB_API CLabelUI : public CControlUI
{
public:
    CLabelUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;

    // While the effect mode is on these read and write the effect text.
    CUiString GetText() const override;
    void SetText(const wchar_t* pstrText) override;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable) override;
    void PaintText(HDC hDC) override;

    // DrawText DT_* flags.
    void SetTextStyle(UINT uStyle);
    UINT GetTextStyle() const;
    // 0 stands for the manager's default colours, taken at the first paint.
    void SetTextColor(DWORD dwTextColor);
    DWORD GetTextColor() const;
    void SetDisabledTextColor(DWORD dwTextColor);
    DWORD GetDisabledTextColor() const;
    // Index into the manager's font table; -1 is its default font.
    void SetFont(int index);
    int GetFont() const;
    RECT GetTextPadding() const;
    void SetTextPadding(RECT rc);
    bool IsShowHtml() const;
    void SetShowHtml(bool bShowHtml = true);

    // The effect mode. These setters only store: the next paint shows them.
    void SetEnabledEffect(bool bEnable);
    bool GetEnabledEffect() const;
    void SetEnabledStroke(bool bEnable);
    bool GetEnabledStroke() const;
    void SetEnabledShadow(bool bEnable);
    bool GetEnabledShadow() const;
    // 0xFFFFFFFF: the gradient ends in the text colour itself.
    void SetTextColor1(DWORD dwColor);
    DWORD GetTextColor1() const;
    void SetTextShadowColorA(DWORD dwColor);
    DWORD GetTextShadowColorA() const;
    // 0xFFFFFFFF: the shadow gradient ends in colour A.
    void SetTextShadowColorB(DWORD dwColor);
    DWORD GetTextShadowColorB() const;
    // 0 means no outline.
    void SetStrokeColor(DWORD dwColor);
    DWORD GetStrokeColor() const;
    // Alphas that replace the colours' own ones, 0-255.
    void SetTransShadow(int nAlpha);
    int GetTransShadow() const;
    void SetTransShadow1(int nAlpha);
    int GetTransShadow1() const;
    void SetTransText(int nAlpha);
    int GetTransText() const;
    void SetTransText1(int nAlpha);
    int GetTransText1() const;
    void SetTransStroke(int nAlpha);
    int GetTransStroke() const;
    // 0 makes the gradients as long as the text area is high.
    void SetGradientLength(int nLength);
    int GetGradientLength() const;
    // The x coordinate the gradients start from.
    void SetGradientAngle(int nAngle);
    int GetGradientAngle() const;
    // Moves the shadow by offset pixels away from the direction angle
    // (degrees, -180..180) points to; other angles are ignored. Only X and
    // Y of the result are used.
    void SetShadowOffset(int nOffset, int nAngle);
    Gdiplus::RectF GetShadowOffset() const;
    // A GDI+ TextRenderingHint, 0-5; anything else stores 0.
    void SetTextRenderingHintAntiAlias(int nHint);
    int GetTextRenderingHintAntiAlias() const;

protected:
    // The text area: the item rectangle less the text padding.
    RECT TextArea() const;
    // Takes the manager's default colours for the colours still 0.
    void ResolveDefaultTextColors();
    void PaintEffectText(HDC hDC, const RECT& rcArea);
    // The font height from the manager's table; 0 without a manager.
    int FontHeight();

    DWORD m_dwTextColor;
    DWORD m_dwDisabledTextColor;
    int m_iFont;
    UINT m_uTextStyle;
    RECT m_rcTextPadding;
    bool m_bShowHtml;

    int m_EnableEffectHAlign;
    int m_EnableEffectVAlign;
    int m_TransShadow;
    int m_TransShadow1;
    int m_TransText;
    int m_TransText1;
    int m_TransStroke;
    int m_GradientLength;
    int m_GradientAngle;
    bool m_EnableEffect;
    bool m_EnabledStroke;
    bool m_EnabledShadow;
    DWORD m_dwTextColor1;
    DWORD m_dwTextShadowColorA;
    DWORD m_dwTextShadowColorB;
    DWORD m_dwStrokeColor;
    Gdiplus::RectF m_ShadowOffset;
    CUiString m_TextValue;
    int m_TextRenderingHintAntiAlias;
};

} // namespace Veneer
