#include "resources/artwork/ArtworkTable.h"

#include "resources/artwork/ArtworkFamilies.h"
#include "resources/artwork/KnobStrips.h"

namespace artwork {

namespace {

Artwork Knob(int id, const char* name, KnobDesign d)
{
    return {id, name, 1 + kKnobCells * (kKnobCell + 1), kKnobCell + 2,
            [d](ArtCanvas& c) { DrawKnobStrip(c, d); }};
}

std::vector<Artwork> MakeTable()
{
    using K = KnobBody;
    // Body radii: the large family fills about 80 % of its cell, the others
    // about 62 %, so that the library presets' tick rings stay visible.
    constexpr double kLarge = 0.39, kSmall = 0.31;
    std::vector<Artwork> t = {
        Knob(145, "knob-rubber-white", {K::RibbedRubber, kSmall, 0xFF2B2B2D, 0xFFF4F4F0}),
        Knob(146, "knob-rubber-red", {K::RibbedRubber, kSmall, 0xFF2B2B2D, 0xFFE8452C}),
        Knob(147, "knob-rubber-orange", {K::RibbedRubber, kSmall, 0xFF2B2B2D, 0xFFF39A1E}),
        Knob(148, "knob-pointer-bar", {K::PointerBar, 0.33, 0xFF24201E, 0xFFF2F0EA}),
        Knob(149, "knob-alloy-red", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFFD8322A}),
        Knob(150, "knob-alloy-blue", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFF2F6FD0}),
        Knob(151, "knob-rubber-blue", {K::RibbedRubber, kSmall, 0xFF2B2B2D, 0xFF4DA3F0}),
        Knob(152, "knob-knurled-silver", {K::KnurledMetal, kLarge, 0xFFC4C6C8, 0xFF303236}),
        Knob(153, "knob-knurled-black", {K::KnurledMetal, kLarge, 0xFF3A3B3E, 0xFFF08A24}),
        Knob(154, "knob-knurled-brass", {K::KnurledMetal, kLarge, 0xFFC9A45A, 0xFF3A2A12}),
        Knob(155, "knob-knurled-blue", {K::KnurledMetal, kLarge, 0xFF4F79B0, 0xFFF4F4F4}),
        Knob(156, "knob-alloy-green", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFF2E9E4A}),
        Knob(157, "knob-alloy-amber", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFFF0A01E}),
        Knob(158, "knob-alloy-black", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFF26272A}),
        Knob(159, "knob-alloy-silver", {K::CappedAlloy, kSmall, 0xFF8E9094, 0xFFD5D6D8}),
        Knob(160, "knob-alloy-violet", {K::CappedAlloy, kSmall, 0xFFC9CACC, 0xFF7A48C0}),
    };
    AppendGaugeArtwork(t);
    AppendWindowArtwork(t);
    AppendDesignerArtwork(t);
    AppendPopupArtwork(t);
    AppendLibraryArtwork(t);
    AppendSampleArtwork(t);
    return t;
}

} // namespace

const std::vector<Artwork>& ArtworkTable()
{
    static const std::vector<Artwork> table = MakeTable();
    return table;
}

} // namespace artwork
