#pragma once
// What the engine and live-canvas benchmarks share: the two gauges users
// watch most (the start-up gauge and the knob gauge) at the two sizes that
// matter (a large preview and the start-up size), the kind of motion the
// preview's data sources make, the floor every frame is measured against, and
// a median timer for ratios taken inside one run.

#include "bench/BenchTiming.h"
#include "factories/PresetsKnob.h"
#include "factories/PresetsStartup.h"
#include "model/GDataRoot.h"
#include "model/RootDisplay.h"
#include "rendering/ImageCodec.h"
#include "rendering/Pictures.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench_gauges {

enum GaugeId : int { kStartupGauge = 0, kKnobGauge = 1 };
constexpr int kGauges[] = {kStartupGauge, kKnobGauge};
constexpr int kSizes[] = {400, 160};

inline const char* GaugeName(int id) { return id == kKnobGauge ? "knob" : "startup"; }

// The gauge as the library builds it (style 0), square.
// Returns a new object; the caller owns it.
inline GGauge::GDataRoot* CreateGauge(int id, int size)
{
    if (id == kKnobGauge)
        return CLibTessanKnob01().Create(size, size, 0);
    return CLibTessanCircular6().Create(size, size, 0);
}

// The names of the gauge's live elements.
inline std::vector<CString> LiveNames(const GGauge::GDataRoot& root)
{
    CRootDisplay probe;
    probe.m_root.reset(root.Clone());
    probe.Build();
    std::vector<CString> names;
    probe.GetLiveMembers(names);
    return names;
}

// The preview's motion: an analog source ramps toward its target by half a
// per cent of the range every 15 ms, so a frame 30 ms apart sees every value
// one per cent further on. Back and forth between 10 and 90.
struct Sweep {
    double value = 50, step = 1;
    double Next()
    {
        if (value + step > 90 || value + step < 10)
            step = -step;
        value += step;
        return value;
    }
};

// Registers `fn` once per gauge and size as "<name>/<gauge>/<size>".
inline void RegisterPerGauge(const char* name, void (*fn)(benchmark::State&, int, int),
                             benchmark::TimeUnit unit = benchmark::kMicrosecond)
{
    for (int gauge : kGauges)
        for (int size : kSizes) {
            const std::string full = std::string(name) + "/" + GaugeName(gauge) + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(full.c_str(), fn, gauge, size)->Unit(unit);
        }
}

// A canvas-sized ARGB bitmap with a graphics on it, cleared to white.
struct Canvas {
    explicit Canvas(int size) : bitmap(size, size, Gdiplus::PixelFormat32bppARGB), graphics(&bitmap)
    {
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        Clear();
    }
    void Clear() { graphics.Clear(Gdiplus::Color(0xFFFFFFFF)); }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

// The gauge's own full draw: the whole tree, no shadows, from scratch (a
// fresh copy every time, so that no element reuses what it kept from an
// earlier draw).
struct FullDraw {
    FullDraw(int gauge, int size) : root(CreateGauge(gauge, size)), canvas(size)
    {
        root->SetBounds(0, 0, float(size), float(size));
    }
    void operator()()
    {
        std::unique_ptr<GGauge::GDataRoot> copy(root->Clone());
        copy->SetBounds(0, 0, float(canvas.bitmap.GetWidth()), float(canvas.bitmap.GetHeight()));
        canvas.Clear();
        copy->Draw(&canvas.graphics);
        canvas.graphics.Flush();
    }
    std::unique_ptr<GGauge::GDataRoot> root;
    Canvas canvas;
};

// The floor: one plain OVER composite of a canvas-sized ARGB bitmap (the
// gauge's full picture over transparency) onto the canvas, made by Cairo
// itself, so that nothing the drawing layer does moves it.
struct CompositeFloor {
    CompositeFloor(int gauge, int size) : picture(size, size, Gdiplus::PixelFormat32bppPARGB), canvas(size)
    {
        std::unique_ptr<GGauge::GDataRoot> root(CreateGauge(gauge, size));
        root->SetBounds(0, 0, float(size), float(size));
        Gdiplus::Graphics g(&picture);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        root->Draw(&g);
        cr = cairo_create(canvas.bitmap.InternalSurface());
    }
    ~CompositeFloor() { cairo_destroy(cr); }
    CompositeFloor(const CompositeFloor&) = delete;
    CompositeFloor& operator=(const CompositeFloor&) = delete;
    void operator()()
    {
        cairo_set_source_surface(cr, picture.InternalSurface(), 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(canvas.bitmap.InternalSurface());
    }
    Gdiplus::Bitmap picture;
    Canvas canvas;
    cairo_t* cr = nullptr;
};

// With VELTRANO_BENCH_OUTPUT set to a directory, writes the bitmap there.
inline void WritePng(Gdiplus::Bitmap& bitmap, const std::string& name)
{
    const char* dir = std::getenv("VELTRANO_BENCH_OUTPUT");
    if (!dir)
        return;
    std::vector<uint8_t> png;
    EncodeImageToPng(bitmap, png);
    const std::string path = std::string(dir) + "/" + name + ".png";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}

} // namespace bench_gauges
