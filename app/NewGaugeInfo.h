#pragma once
// The start-up gauge record: the size every picked preset is built at and the
// start-up gauge itself, which the data manager takes over when it attaches.

namespace GGauge {
class GDataRoot;
}

struct CNewGaugeInfo {
    int m_width = 160;
    int m_height = 160;
    // The start-up gauge: the record's own until the data manager takes it
    // over when it attaches (the application frees one never taken).
    GGauge::GDataRoot* m_pRoot = nullptr;

    // Builds the start-up preset at width x height in style 0 into the record,
    // in place of (and deleting) a start-up gauge still held.
    void BuildStartGauge(int width, int height);
};
