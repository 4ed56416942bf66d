#pragma once
// The elements of a plot layer: the two axes, the legend and the curves. The
// layer draws them all in one pass; each also draws on its own (outside its
// layer, for thumbnails) with the layer's settings copies.

#include "model/GMember.h"
#include "rendering/GPlotSettings.h"

#include <vector>

namespace GGauge {

class VNPlotLayer;

class VNMbPlotAxesX : public GMember {
public:
    VNMbPlotAxesX();
    // Copies, and an edit's snapshot, take the member fields and the record
    // (a channel's with its samples, a legend's with its own channel list).
    VNMbPlotAxesX(const VNMbPlotAxesX& other) = default;
    VNMbPlotAxesX& operator=(const VNMbPlotAxesX& other) = default;

    // Returns a new object; the caller owns it.
    VNMbPlotAxesX* Clone() const override;
    // Member block, then the axis record. A block cut short changes nothing.
    void Serialize(GArchive& ar) override;
    // On its own: the layer's x axis copy laid out, background and x axis.
    void Draw(Gdiplus::Graphics* g) override;
    // Stores the layer and, in a plot layer, registers as its x axis.
    void SetLayer(GGroup* layer) override;
    int GetPresetCount() override { return 1; }

    GaugeV3::GPlotAxisSettings m_settings;

protected:
    virtual void RegisterWith(VNPlotLayer& layer);
};

class VNMbPlotAxesY : public VNMbPlotAxesX {
public:
    // The x axis defaults placed on the left: placement 2, both offsets +2.
    VNMbPlotAxesY();
    VNMbPlotAxesY(const VNMbPlotAxesY& other) = default;
    VNMbPlotAxesY& operator=(const VNMbPlotAxesY& other) = default;

    // Returns a new object; the caller owns it.
    VNMbPlotAxesY* Clone() const override;
    // On its own: the layer's y axis copy laid out, background and y axis.
    void Draw(Gdiplus::Graphics* g) override;

protected:
    void RegisterWith(VNPlotLayer& layer) override;
};

class VNMbPlotLegend : public GMember {
public:
    VNMbPlotLegend();
    VNMbPlotLegend(const VNMbPlotLegend& other) = default;
    VNMbPlotLegend& operator=(const VNMbPlotLegend& other) = default;

    // Returns a new object; the caller owns it.
    VNMbPlotLegend* Clone() const override;
    // Member block, then the legend record (not the own channel list).
    void Serialize(GArchive& ar) override;
    // On its own: the layer's legend copy over the own channel list.
    void Draw(Gdiplus::Graphics* g) override;
    void SetLayer(GGroup* layer) override;
    int GetPresetCount() override { return 1; }

    GaugeV3::GPlotLegendSettings m_settings;
    // The curves the legend lists when drawn on its own.
    std::vector<GaugeV3::GPlotChannelSettings> m_channels;
};

class VNMbPlotChannel : public GMember {
public:
    VNMbPlotChannel();
    VNMbPlotChannel(const VNMbPlotChannel& other) = default;
    VNMbPlotChannel& operator=(const VNMbPlotChannel& other) = default;

    // Returns a new object; the caller owns it.
    VNMbPlotChannel* Clone() const override;
    // Member block, then the channel record with its samples; reading
    // appends the samples read to those held.
    void Serialize(GArchive& ar) override;
    // On its own: background and this one curve.
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 2; }

    // Replaces the samples by a fixed demonstration curve chosen by the line
    // style and the type.
    void FillDemoData(int type);

    GaugeV3::GPlotChannelSettings m_settings;
};

} // namespace GGauge
