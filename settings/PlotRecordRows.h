#pragma once
// Rows over the settings record a plot element holds (an axis, the legend, a
// curve): a field of the record, and the record's label font, which it keeps
// as a face, size, colour and bold flag of its own.

#include "settings/BoundPage.h"

// The field of the element's record, for a row.
template <class T, class R, class F>
auto RecordField(R T::*record, F R::*field)
{
    return [record, field](T& e) -> F& { return (e.*record).*field; };
}

// The font panel over the record's m_fontFace, m_fontSize, m_fontColor and
// m_bold.
template <class T, class R>
PageRow<T> RecordFont(int id, R T::*record)
{
    return Rows<T>::FontWith(
        id,
        [record](T& e) {
            const R& r = e.*record;
            GGauge::GFontSetting font;
            font.m_faceName = r.m_fontFace;
            font.m_size = r.m_fontSize;
            font.m_color = r.m_fontColor;
            font.m_bold = r.m_bold;
            return font;
        },
        [record](T& e, const GGauge::GFontSetting& font) {
            R& r = e.*record;
            r.m_fontFace = font.m_faceName;
            r.m_fontSize = font.m_size;
            r.m_fontColor = font.m_color;
            r.m_bold = font.m_bold;
        },
        [record](T& to, T& from) {
            R& a = to.*record;
            const R& b = from.*record;
            a.m_fontFace = b.m_fontFace;
            a.m_fontSize = b.m_fontSize;
            a.m_fontColor = b.m_fontColor;
            a.m_bold = b.m_bold;
        });
}
