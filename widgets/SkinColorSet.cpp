#include "widgets/SkinColorSet.h"

CSkinColorSet::CSkinColorSet()
{
    LoadDefaults();
}

CSkinColorSet::~CSkinColorSet()
{
    for (CBrush* brush : m_brushes)
        delete brush;
}

void CSkinColorSet::LoadDefaults()
{
    m_colors.resize(9);
    m_colors[0] = RGB(230, 230, 255); // label and group caption text
    m_colors[1] = RGB(60, 60, 60);    // background of pages and controls
    m_colors[2] = RGB(111, 111, 111); // disabled label text
    m_colors[3] = RGB(60, 60, 60);    // disabled label background
    m_colors[4] = RGB(0, 0, 0);       // edit text
    m_colors[5] = RGB(255, 255, 255); // edit background
    m_colors[6] = RGB(43, 43, 43);    // disabled numeric edit text
    m_colors[7] = RGB(118, 118, 118); // disabled numeric edit background
    m_colors[8] = RGB(120, 120, 120); // group line

    // A second load replaces the brushes rather than piling up more.
    for (CBrush* brush : m_brushes)
        delete brush;
    m_brushes.clear();
    for (COLORREF c : {m_colors[1], RGB(255, 255, 255), m_colors[3], RGB(118, 118, 118)}) {
        auto* brush = new CBrush;
        brush->CreateSolidBrush(c);
        m_brushes.push_back(brush);
    }
}
