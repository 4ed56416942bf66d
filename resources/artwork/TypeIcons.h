#pragma once
// The element-type and section icons: line glyphs on a 28 x 28 grid, light
// strokes with one orange accent, for dark rows and dark grids.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

enum class Glyph {
    Cap, RoundNeedle, CircularBandsDecorated, Label, Layer, CircularTicks, CircularBand, CircularTexts,
    Lamp, Element, SevenSegment, LinearMarker, LinearTicks, LinearTexts, LinearBand, Thermometer, LinearBar,
    Knob, PictureKnob, PictureButton, PictureLamp, RoundMarker, LinearBandDecorated, Picture, PlotLayer,
    XAxis, YAxis, Legend, PlotChannel, Frame,
    // Section-only glyphs.
    CurrentGauge, CircularGauge, LinearGauge, Combination, Buttons,
};

// The glyph drawn into the square (x, y, size, size), designed at 28.
void DrawGlyph(Gdiplus::Graphics& g, Glyph glyph, double x, double y, double size);

// Strip of 35 element-type icons, icon k at x = 28 k.
void DrawElementTypeIcons(ArtCanvas& c);
// Strip of 17 section icons, icon k at x = 32 k.
void DrawSectionIcons(ArtCanvas& c);

} // namespace artwork
