/*
 * Turns a byte string into a gauge node and checks that reading, storing and cloning agree. A
 * table pairs class names with factory functions; the first input byte indexes it and the
 * remaining bytes pass through the node's own Serialize in Load, while Store yields the byte form
 * used in the comparisons. Nodes are not compared field by field, so a difference counts only when
 * Serialize writes it. The index-based functions give callers the same table.
 */
#include "fuzz/FuzzTargets.h"

#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "model/GGroupLayer.h"
#include "model/GMember.h"
#include "model/ImageState.h"
#include "model/Knobs.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PictureMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"
#include "rendering/GArchive.h"

namespace veltrano::fuzz {

namespace {

using namespace GGauge;

struct NodeClass {
    const char* name;
    GObject* (*make)();
};

// The returned base pointer owns the node, so the callers below put it into a unique_ptr at once.
template <class T>
GObject* Make()
{
    return new T();
}

// Every class of the gauge tree: the bases, each element kind, each layer
// kind and the root.
const NodeClass kClasses[] = {
    {"GDataSystem", &Make<GDataSystem>},
    {"GMember", &Make<GMember>},
    {"GGroup", &Make<GGroup>},
    {"GDataRoot", &Make<GDataRoot>},
    {"GGroupLayer", &Make<GGroupLayer>},
    {"GGroupLayerEx", &Make<GGroupLayerEx>},
    {"VNPlotLayer", &Make<VNPlotLayer>},
    {"VNXYPlotLayer", &Make<VNXYPlotLayer>},
    {"VNGlotLayerEx", &Make<VNGlotLayerEx>},
    {"GMemberCap", &Make<GMemberCap>},
    {"GMemberFrameRound", &Make<GMemberFrameRound>},
    {"GMemberFrameRect", &Make<GMemberFrameRect>},
    {"GMbFrameCapsule", &Make<GMbFrameCapsule>},
    {"GMbFrameFanShaped", &Make<GMbFrameFanShaped>},
    {"GMemberFrameSemiCircular", &Make<GMemberFrameSemiCircular>},
    {"GMbImageState", &Make<GMbImageState>},
    {"GMbImageBtnEx", &Make<GMbImageBtnEx>},
    {"GMbKnobBg", &Make<GMbKnobBg>},
    {"GMbKnobHandle", &Make<GMbKnobHandle>},
    {"GMbKnob", &Make<GMbKnob>},
    {"GMbImageKnob", &Make<GMbImageKnob>},
    {"GMemberLabel", &Make<GMemberLabel>},
    {"GMemberNeedleBarLine", &Make<GMemberNeedleBarLine>},
    {"GMemberNeedleMarkerLine", &Make<GMemberNeedleMarkerLine>},
    {"GMbNeedleThermometer", &Make<GMbNeedleThermometer>},
    {"GMemberNeedleRound", &Make<GMemberNeedleRound>},
    {"GMemberMarkerRound", &Make<GMemberMarkerRound>},
    {"GMbImage", &Make<GMbImage>},
    {"VNMbPlotAxesX", &Make<VNMbPlotAxesX>},
    {"VNMbPlotAxesY", &Make<VNMbPlotAxesY>},
    {"VNMbPlotLegend", &Make<VNMbPlotLegend>},
    {"VNMbPlotChannel", &Make<VNMbPlotChannel>},
    {"GMbRangeCircularAdom", &Make<GMbRangeCircularAdom>},
    {"GMemberRangeRound", &Make<GMemberRangeRound>},
    {"GMemberRangeRoundAdom", &Make<GMemberRangeRoundAdom>},
    {"GMemberRangeLinearAdom", &Make<GMemberRangeLinearAdom>},
    {"GMemberRangeLinearRect", &Make<GMemberRangeLinearRect>},
    {"GMbNumericalLed", &Make<GMbNumericalLed>},
    {"GMemberScalesRound", &Make<GMemberScalesRound>},
    {"GMemberScalesLine", &Make<GMemberScalesLine>},
    {"GMemberScalesTextRound", &Make<GMemberScalesTextRound>},
    {"GMemberScalesTextLine", &Make<GMemberScalesTextLine>},
    {"GMbIndicatorState", &Make<GMbIndicatorState>},
};

// Taken from the table, so a new row needs no second edit here. It also changes the modulo, and
// with it the class that a given first byte picks.
constexpr int kClassCount = int(sizeof kClasses / sizeof kClasses[0]);

// The same Serialize call serves both directions; m_storing = 1 makes it write, and the bytes
// gathered in the archive are the result.
std::vector<uint8_t> Store(GObject& node)
{
    GArchive ar;
    ar.m_storing = 1;
    node.Serialize(ar);
    return ar.m_bytes;
}

// Loads bytes into the node; false when the archive refused them.
bool Load(GObject& node, const uint8_t* data, size_t size)
{
    // m_storing keeps its default here, so Serialize reads from m_bytes. Bytes left over after the
    // read are not looked at and do not fail the load.
    GArchive ar;
    ar.m_bytes.assign(data, data + size);
    try {
        node.Serialize(ar);
    } catch (const GArchiveException&) {
        return false;
    }
    return true;
}

std::string Describe(const char* cls, const char* what) { return std::string(cls) + ": " + what; }

} // namespace

int ArchiveClassCount() { return kClassCount; }

const char* ArchiveClassName(int index)
{
    return index >= 0 && index < kClassCount ? kClasses[index].name : nullptr;
}

std::unique_ptr<GObject> MakeArchiveNode(int index)
{
    // The range check comes first because the index is used directly, without the modulo that
    // CheckArchiveInput applies.
    if (index < 0 || index >= kClassCount)
        return nullptr;
    return std::unique_ptr<GObject>(kClasses[index].make());
}

std::string CheckArchiveInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    // With the 43 rows above, byte 45 gives 45 % 43 = 2, which is GGroup.
    const NodeClass& cls = kClasses[data[0] % kClassCount];
    std::unique_ptr<GObject> node(cls.make());
    // Stored before the load, since the refused path needs the untouched state to compare with.
    const std::vector<uint8_t> before = Store(*node);
    if (!Load(*node, data + 1, size - 1)) {
        if (Store(*node) != before)
            return Describe(cls.name, "a refused read changed the node's bytes");
        return {};
    }
    const std::vector<uint8_t> stored = Store(*node);

    // The second load gets the stored bytes and not the input, because the input may carry
    // trailing bytes that a store does not bring back.
    std::unique_ptr<GObject> fresh(cls.make());
    if (!Load(*fresh, stored.data(), stored.size()))
        return Describe(cls.name, "a fresh node refused the bytes a loaded node stored");
    if (Store(*fresh) != stored)
        return Describe(cls.name, "the stored bytes do not read back to the same bytes");

    std::unique_ptr<GObject> copy(node->Clone());
    if (!copy)
        return Describe(cls.name, "the clone is null");
    if (Store(*copy) != stored)
        return Describe(cls.name, "a clone stores other bytes than its original");
    return {};
}

} // namespace veltrano::fuzz
