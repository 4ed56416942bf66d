/*
 * Saves and loads a plot's axis, channel and legend records through an archive. Axis and legend
 * name their fields once, in a visitor that serves both directions; the channel has separate write
 * and read halves, because its samples need a count and loading adds to those already held.
 * Loading fills a temporary record first, so an exception from a read passes through before the
 * real one is touched. The order of the calls is the stored format: a moved or dropped field
 * shifts everything after it.
 */
#include "rendering/GPlotSettings.h"

#include "rendering/GArchive.h"

#include <cstdint>

namespace GaugeV3 {

namespace {

void SerializeText(GArchive& ar, CString& text)
{
    if (ar.IsStoring())
        ar.WriteString(text);
    else
        ar.ReadString(text);
}

// Runs visit(record) on the record itself when storing, and on a copy that
// replaces the record only after every field was read when loading.
template <class Record, class Visit>
void SerializeRecord(GArchive& ar, Record& record, Visit visit)
{
    if (ar.IsStoring()) {
        visit(record);
        return;
    }
    // Starts from the current values, so a field the visitor does not name keeps what it had.
    Record loaded = record;
    visit(loaded);
    record = std::move(loaded);
}

} // namespace

GPlotAxisSettings::GPlotAxisSettings() : m_fontFace(L"Verdana") {}

void GPlotAxisSettings::Serialize(GArchive& ar)
{
    // Fields must be reached through s, not this: when loading, s is the temporary copy, and a
    // value read straight into this would survive a failed load.
    SerializeRecord(ar, *this, [&ar](GPlotAxisSettings& s) {
        ar.SerializeValue(s.m_placement);
        ar.SerializeValue(s.m_axisOffset);
        ar.SerializeValue(s.m_tickColor);
        ar.SerializeValue(s.m_tickWidth);
        ar.SerializeValue(s.m_majorCount);
        ar.SerializeValue(s.m_minorCount);
        ar.SerializeValue(s.m_majorTickLength);
        ar.SerializeValue(s.m_minorTickLength);
        SerializeText(ar, s.m_fontFace);
        ar.SerializeValue(s.m_fontSize);
        ar.SerializeValue(s.m_fontColor);
        ar.SerializeValue(s.m_bold);
        ar.SerializeValue(s.m_labelOffset);
        // The reserved fields hold a place in the stream, so they are passed through like the
        // others.
        ar.SerializeValue(s.m_reserved);
        ar.SerializeValue(s.m_rangeStart);
        ar.SerializeValue(s.m_rangeSpan);
        ar.SerializeValue(s.m_decimals);
        SerializeText(ar, s.m_unitText);
        ar.SerializeValue(s.m_reserved2);
        ar.SerializeValue(s.m_showAxis);
        ar.SerializeValue(s.m_showLabels);
    });
}

GPlotChannelSettings::GPlotChannelSettings() : m_name(L"Channel") {}

void GPlotChannelSettings::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue(m_color);
        ar.WriteValue(m_width);
        ar.WriteString(m_name);
        ar.WriteValue(m_lineStyle);
        ar.WriteValue(static_cast<int32_t>(m_samples.size()));
        for (const Gdiplus::PointF& p : m_samples) {
            ar.WriteValue(p.X);
            ar.WriteValue(p.Y);
        }
        return;
    }
    GPlotChannelSettings loaded;
    loaded.m_samples.clear();
    ar.ReadValue(loaded.m_color);
    ar.ReadValue(loaded.m_width);
    ar.ReadString(loaded.m_name);
    ar.ReadValue(loaded.m_lineStyle);
    int32_t count = 0;
    // A pair takes 8 bytes, two 4-byte floats: a count of 3 needs 24 bytes, and with 20 left the
    // load throws. The product is formed in 64 bits so that a large count cannot wrap.
    ar.ReadValue(count);
    // The count is checked against the bytes left before anything is
    // allocated, so a corrupt count cannot ask for gigabytes.
    if (count < 0 || static_cast<uint64_t>(count) * 8 > ar.Remaining())
        throw GArchiveException(GArchiveException::BadLength);
    for (int32_t i = 0; i < count; ++i) {
        Gdiplus::PointF p;
        ar.ReadValue(p.X);
        ar.ReadValue(p.Y);
        loaded.m_samples.push_back(p);
    }
    m_color = loaded.m_color;
    m_width = loaded.m_width;
    m_name = std::move(loaded.m_name);
    m_lineStyle = loaded.m_lineStyle;
    // Appended, not assigned: a channel holding 10 samples that loads 3 ends with 13, the loaded
    // ones last.
    m_samples.insert(m_samples.end(), loaded.m_samples.begin(), loaded.m_samples.end());
}

GPlotLegendSettings::GPlotLegendSettings() : m_fontFace(L"Verdana") {}

void GPlotLegendSettings::Serialize(GArchive& ar)
{
    SerializeRecord(ar, *this, [&ar](GPlotLegendSettings& s) {
        ar.SerializeValue(s.m_horizontalOffset);
        ar.SerializeValue(s.m_verticalOffset);
        ar.SerializeValue(s.m_reserved);
        ar.SerializeValue(s.m_lineSpacing);
        SerializeText(ar, s.m_fontFace);
        ar.SerializeValue(s.m_fontSize);
        ar.SerializeValue(s.m_fontColor);
        ar.SerializeValue(s.m_bold);
        ar.SerializeValue(s.m_show);
    });
}

} // namespace GaugeV3
