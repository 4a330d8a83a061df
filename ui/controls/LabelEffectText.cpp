// The label's effect mode: text drawn through GDI+ with a gradient fill, an
// optional one-pixel outline and an optional drop shadow.
#include "ui/controls/LabelUI.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/render/GdiplusFunctions.h"

namespace Veneer {

namespace {

// Owns one GDI+ object and deletes it with the matching flat function.
template <typename T> class GdipHandle
{
public:
    using Delete = Gdiplus::GpStatus(WINGDIPAPI*)(T*);

    explicit GdipHandle(Delete pDelete)
        : m_pDelete(pDelete)
    {}
    ~GdipHandle()
    {
        if (m_p) m_pDelete(m_p);
    }
    GdipHandle(const GdipHandle&) = delete;
    GdipHandle& operator=(const GdipHandle&) = delete;

    T** Out() { return &m_p; }
    T* Get() const { return m_p; }

private:
    Delete m_pDelete;
    T* m_p = nullptr;
};

using GraphicsHandle = GdipHandle<Gdiplus::GpGraphics>;
using FontHandle = GdipHandle<Gdiplus::GpFont>;
using FormatHandle = GdipHandle<Gdiplus::GpStringFormat>;
using BrushHandle = GdipHandle<Gdiplus::GpBrush>;

// The colour's red, green and blue with the given alpha; alphas outside a
// byte are held to its range rather than wrapped.
Gdiplus::ARGB WithAlpha(DWORD dwColor, int nAlpha)
{
    const DWORD dwAlpha = static_cast<DWORD>(nAlpha < 0 ? 0 : (nAlpha > 255 ? 255 : nAlpha));
    return (dwAlpha << 24) | (dwColor & 0x00FFFFFF);
}

// A gradient from (x, 0) to (0, length), repeated beyond its ends. Empty
// when the two points meet: GDI+ has no gradient of length 0.
void MakeGradient(const TGdiplusFunctions& gdip, BrushHandle& brush, int x, float length, Gdiplus::ARGB first,
                  Gdiplus::ARGB second)
{
    const Gdiplus::PointF from(static_cast<float>(x), 0.0f);
    const Gdiplus::PointF to(0.0f, length);
    Gdiplus::GpLineGradient* pGradient = nullptr;
    if (gdip.createLineBrush(&from, &to, first, second, Gdiplus::WrapModeTile, &pGradient) == Gdiplus::Ok)
        *brush.Out() = pGradient;
}

Gdiplus::RectF Moved(const Gdiplus::RectF& rc, float dx, float dy)
{
    return Gdiplus::RectF(rc.X + dx, rc.Y + dy, rc.Width, rc.Height);
}

// Text laid out wholly outside what the device context shows cannot be
// seen, and GDI+ is not trusted with layouts billions of pixels away (a
// shadow offset read from a damaged skin).
bool ShowsOn(HDC hDC, const Gdiplus::RectF& rc)
{
    RECT rcClip = {};
    if (::GetClipBox(hDC, &rcClip) == ERROR) return false;
    return rc.X < static_cast<float>(rcClip.right) && rc.X + rc.Width > static_cast<float>(rcClip.left) &&
           rc.Y < static_cast<float>(rcClip.bottom) && rc.Y + rc.Height > static_cast<float>(rcClip.top);
}

// The label's font, or the font selected into the device context when the
// manager has none to give.
void MakeFont(const TGdiplusFunctions& gdip, FontHandle& font, HDC hDC, HFONT hFont)
{
    LOGFONTW lf = {};
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf)) gdip.createFontFromLogfontW(hDC, &lf, font.Out());
    else gdip.createFontFromDC(hDC, font.Out());
}

} // namespace

void CLabelUI::PaintEffectText(HDC hDC, const RECT& rcArea)
{
    const TGdiplusFunctions* pGdip = StartGdiplus();
    if (!pGdip) return;
    const TGdiplusFunctions& gdip = *pGdip;
    GraphicsHandle graphics(gdip.deleteGraphics);
    FontHandle font(gdip.deleteFont);
    FormatHandle format(gdip.deleteStringFormat);
    if (gdip.createFromHDC(hDC, graphics.Out()) != Gdiplus::Ok) return;
    MakeFont(gdip, font, hDC, m_pManager ? m_pManager->GetFont(m_iFont) : nullptr);
    if (!font.Get()) return;
    if (gdip.createStringFormat(0, LANG_NEUTRAL, format.Out()) != Gdiplus::Ok) return;
    gdip.setTextRenderingHint(graphics.Get(), static_cast<Gdiplus::TextRenderingHint>(m_TextRenderingHintAntiAlias));
    gdip.setStringFormatAlign(format.Get(), static_cast<Gdiplus::StringAlignment>(m_EnableEffectHAlign));
    gdip.setStringFormatLineAlign(format.Get(), static_cast<Gdiplus::StringAlignment>(m_EnableEffectVAlign));

    const int nHeight = rcArea.bottom - rcArea.top;
    const Gdiplus::RectF rcLayout(static_cast<float>(rcArea.left), static_cast<float>(rcArea.top),
                                  static_cast<float>(rcArea.right - rcArea.left), static_cast<float>(nHeight));
    // The gradient length, the stroke and the shadow offset are logical.
    const float scale = static_cast<float>(GetDpiScale().Dpi()) / CDpiScale::kLogicalDpi;
    const float length = m_GradientLength != 0 ? m_GradientLength * scale : static_cast<float>(nHeight);
    const int nTextLength = m_TextValue.GetLength();
    const auto draw = [&](const BrushHandle& brush, const Gdiplus::RectF& rc) {
        if (brush.Get() && ShowsOn(hDC, rc))
            gdip.drawString(graphics.Get(), m_TextValue, nTextLength, font.Get(), &rc, format.Get(), brush.Get());
    };

    if (m_EnabledStroke && m_dwStrokeColor != 0) {
        BrushHandle stroke(gdip.deleteBrush);
        const Gdiplus::ARGB color = WithAlpha(m_dwStrokeColor, m_TransStroke);
        MakeGradient(gdip, stroke, m_GradientAngle, nHeight + 2 * scale, color, color);
        draw(stroke, Moved(rcLayout, -scale, 0.0f));
        draw(stroke, Moved(rcLayout, scale, 0.0f));
        draw(stroke, Moved(rcLayout, 0.0f, -scale));
        draw(stroke, Moved(rcLayout, 0.0f, scale));
    }
    if (m_EnabledShadow && (m_dwTextShadowColorA != 0 || m_dwTextShadowColorB != 0)) {
        BrushHandle shadow(gdip.deleteBrush);
        const DWORD dwSecond = m_dwTextShadowColorB == 0xFFFFFFFF ? m_dwTextShadowColorA : m_dwTextShadowColorB;
        MakeGradient(gdip, shadow, m_GradientAngle, length, WithAlpha(m_dwTextShadowColorA, m_TransShadow),
                     WithAlpha(dwSecond, m_TransShadow1));
        draw(shadow, Moved(rcLayout, m_ShadowOffset.X * scale, m_ShadowOffset.Y * scale));
    }
    BrushHandle text(gdip.deleteBrush);
    const DWORD dwSecond = m_dwTextColor1 == 0xFFFFFFFF ? m_dwTextColor : m_dwTextColor1;
    MakeGradient(gdip, text, m_GradientAngle, length, WithAlpha(m_dwTextColor, m_TransText),
                 WithAlpha(dwSecond, m_TransText1));
    draw(text, rcLayout);
}

// The offset is counted from the origin, so a shadow set after layout lands
// where the same value in a skin puts it. X follows the vertical part of the
// angle and Y the horizontal one.
void CLabelUI::SetShadowOffset(int nOffset, int nAngle)
{
    if (nAngle > 180 || nAngle < -180) return;
    int nTop = 0;
    int nLeft = 0;
    if (nAngle >= 0) nTop -= nOffset;
    else if (nAngle > -180) nTop += nOffset;
    if (nAngle > -90 && nAngle <= 90) nLeft -= nOffset;
    else if (nAngle != -90) nLeft += nOffset;
    m_ShadowOffset = Gdiplus::RectF(static_cast<float>(nTop), static_cast<float>(nLeft), 0.0f, 0.0f);
}

Gdiplus::RectF CLabelUI::GetShadowOffset() const
{
    return m_ShadowOffset;
}

void CLabelUI::SetTextRenderingHintAntiAlias(int nHint)
{
    m_TextRenderingHintAntiAlias = (nHint < 0 || nHint > 5) ? 0 : nHint;
}

int CLabelUI::GetTextRenderingHintAntiAlias() const
{
    return m_TextRenderingHintAntiAlias;
}

void CLabelUI::SetEnabledEffect(bool bEnable)
{
    m_EnableEffect = bEnable;
}
bool CLabelUI::GetEnabledEffect() const
{
    return m_EnableEffect;
}
void CLabelUI::SetEnabledStroke(bool bEnable)
{
    m_EnabledStroke = bEnable;
}
bool CLabelUI::GetEnabledStroke() const
{
    return m_EnabledStroke;
}
void CLabelUI::SetEnabledShadow(bool bEnable)
{
    m_EnabledShadow = bEnable;
}
bool CLabelUI::GetEnabledShadow() const
{
    return m_EnabledShadow;
}
void CLabelUI::SetTextColor1(DWORD dwColor)
{
    m_dwTextColor1 = dwColor;
}
DWORD CLabelUI::GetTextColor1() const
{
    return m_dwTextColor1;
}
void CLabelUI::SetTextShadowColorA(DWORD dwColor)
{
    m_dwTextShadowColorA = dwColor;
}
DWORD CLabelUI::GetTextShadowColorA() const
{
    return m_dwTextShadowColorA;
}
void CLabelUI::SetTextShadowColorB(DWORD dwColor)
{
    m_dwTextShadowColorB = dwColor;
}
DWORD CLabelUI::GetTextShadowColorB() const
{
    return m_dwTextShadowColorB;
}
void CLabelUI::SetStrokeColor(DWORD dwColor)
{
    m_dwStrokeColor = dwColor;
}
DWORD CLabelUI::GetStrokeColor() const
{
    return m_dwStrokeColor;
}
void CLabelUI::SetTransShadow(int nAlpha)
{
    m_TransShadow = nAlpha;
}
int CLabelUI::GetTransShadow() const
{
    return m_TransShadow;
}
void CLabelUI::SetTransShadow1(int nAlpha)
{
    m_TransShadow1 = nAlpha;
}
int CLabelUI::GetTransShadow1() const
{
    return m_TransShadow1;
}
void CLabelUI::SetTransText(int nAlpha)
{
    m_TransText = nAlpha;
}
int CLabelUI::GetTransText() const
{
    return m_TransText;
}
void CLabelUI::SetTransText1(int nAlpha)
{
    m_TransText1 = nAlpha;
}
int CLabelUI::GetTransText1() const
{
    return m_TransText1;
}
void CLabelUI::SetTransStroke(int nAlpha)
{
    m_TransStroke = nAlpha;
}
int CLabelUI::GetTransStroke() const
{
    return m_TransStroke;
}
void CLabelUI::SetGradientLength(int nLength)
{
    m_GradientLength = nLength;
}
int CLabelUI::GetGradientLength() const
{
    return m_GradientLength;
}
void CLabelUI::SetGradientAngle(int nAngle)
{
    m_GradientAngle = nAngle;
}
int CLabelUI::GetGradientAngle() const
{
    return m_GradientAngle;
}

} // namespace Veneer
