/*
 * Builds a GDI+ font and brush from plain text settings and uses them to draw or measure strings
 * around an anchor point. Drawing and measuring both run inside WithTextState, so a measured box
 * is found under the same hint and turn as the drawn text.
 */
#include "rendering/GFont.h"

#include <cstring>
#include <memory>

namespace GaugeV3 {

using namespace Gdiplus;

namespace {

// Texts turned by less than this are drawn without touching the transform.
constexpr double kNoTurn = 0.0001;

// Written as a negation so that an angle that is not a number counts as turned.
bool IsTurned(double angle) { return !(angle > -kNoTurn && angle < kNoTurn); }

} // namespace

GFont::GFont() : m_faceName(L"Verdana") {}

// The font and brush pointers stay null in the copy; sharing them would make both destructors
// delete the same objects.
GFont::GFont(const GFont& other)
    : m_faceName(other.m_faceName), m_color(other.m_color), m_size(other.m_size), m_weight(other.m_weight)
{
}

// A font and brush already held stay as they are, so new settings show only after the next
// CreateGdiObjects.
GFont& GFont::operator=(const GFont& other)
{
    if (this != &other) {
        m_faceName = other.m_faceName;
        m_color = other.m_color;
        m_size = other.m_size;
        m_weight = other.m_weight;
    }
    return *this;
}

GFont::~GFont() { DeleteGdiObjects(); }

GFont* GFont::Clone() const { return new GFont(*this); }

void GFont::SetFaceName(const wchar_t* name) { m_faceName = name ? CString(name) : CString(); }

void GFont::CreateGdiObjects(Graphics* g)
{
    DeleteGdiObjects();
    if (!g)
        return;
    m_brush = new SolidBrush(Color(m_color));

    LOGFONTW lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = m_size;
    lf.lfWeight = m_weight;
    // The record holds 31 characters and the terminator; a longer name is cut.
    const std::wstring& name = m_faceName.str();
    const size_t n = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
    name.copy(lf.lfFaceName, n);
    lf.lfFaceName[n] = 0;

    // GDI+ refuses other calls on the graphics while its HDC is out, so it goes back as soon as
    // the font is made.
    HDC hdc = g->GetHDC();
    m_font = new Font(hdc, &lf);
    if (hdc)
        g->ReleaseHDC(hdc);
    if (m_font && !m_font->IsAvailable()) {
        delete m_font;
        m_font = nullptr;
    }
}

void GFont::DeleteGdiObjects()
{
    delete m_font;
    m_font = nullptr;
    delete m_brush;
    m_brush = nullptr;
}

template <typename Step>
void GFont::WithTextState(Graphics* g, PointF at, double angle, Step step)
{
    const TextRenderingHint savedHint = g->GetTextRenderingHint();
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    if (!IsTurned(angle)) {
        step();
    } else {
        Matrix saved;
        g->GetTransform(&saved);
        Matrix turned(saved);
        // Shift the anchor to the origin, turn, shift back. With no other transform set, at =
        // (100, 50) and 90 degrees, the point (110, 50) goes to (10, 0), then (0, 10), then (100,
        // 60): clockwise on screen.
        turned.Translate(-at.X, -at.Y, MatrixOrderAppend);
        turned.Rotate(static_cast<REAL>(angle), MatrixOrderAppend);
        turned.Translate(at.X, at.Y, MatrixOrderAppend);
        g->SetTransform(&turned);
        step();
        g->SetTransform(&saved);
    }
    g->SetTextRenderingHint(savedHint);
}

void GFont::DrawAligned(const wchar_t* text, Graphics* g, int alignment, PointF at, double angle)
{
    if (!text || !g || !m_font || !m_brush)
        return;
    // GenericTypographic returns an object shared by the whole process, so the alignment is set on
    // a clone.
    std::unique_ptr<StringFormat> format(StringFormat::GenericTypographic()->Clone());
    if (!format)
        return;
    SetStringFormatAlignment(alignment, format.get());
    WithTextState(g, at, angle, [&] { g->DrawString(text, -1, m_font, at, format.get(), m_brush); });
}

void GFont::MeasureCentered(const wchar_t* text, Graphics* g, RectF& box, PointF at, double angle)
{
    if (!text || !g || !m_font)
        return;
    std::unique_ptr<StringFormat> format(StringFormat::GenericTypographic()->Clone());
    if (!format)
        return;
    SetStringFormatAlignment(4, format.get());
    WithTextState(g, at, angle, [&] {
        RectF measured;
        if (g->MeasureString(text, -1, m_font, at, format.get(), &measured) == Ok)
            box = measured;
    });
}

// Releases any font held before the call too; a caller in the middle of a series of DrawAligned
// calls must create the objects again.
void GFont::DrawCentered(Graphics* g, const wchar_t* text, float x, float y, double angle)
{
    CreateGdiObjects(g);
    DrawAligned(text, g, 4, PointF(x, y), angle);
    DeleteGdiObjects();
}

void SetStringFormatAlignment(int alignment, StringFormat* format)
{
    if (!format || alignment < 0 || alignment > 8)
        return;
    static const StringAlignment kAlign[3] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
    format->SetLineAlignment(kAlign[alignment / 3]);
    format->SetAlignment(kAlign[alignment % 3]);
}

} // namespace GaugeV3
