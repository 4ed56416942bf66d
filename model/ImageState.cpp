/*
 * Shows one of a list of pictures, chosen by the element's current index, and lets presets build
 * that list. The element owns its states through unique pointers and they cannot be copied, so
 * copying goes through Clone, which keeps a button state a button state. New states come from
 * CreateImageState, which the button overrides, so the adding, replacing and loading code serves
 * both elements. Drawing goes from the index through GetState to the state's own fill, and an
 * index without a state draws nothing.
 */
#include "model/ImageState.h"

#include "model/GGroupLayer.h"
#include "model/IV3Update.h"
#include "rendering/GFill.h"
#include "rendering/GPictureHolder.h"
#include "rendering/Pictures.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

// ---------------------------------------------------------------------------
// States

void GOneImageState::SetStyle(int style)
{
    // A style outside 0..3 changes only the number; a picture already held stays in place.
    m_style = style;
    if (style >= 0 && style <= 3)
        m_picture.LoadStateStripResource(IDB_LAMP_FIRST + style, 1);
}

void GOneImageState::CopyInto(GOneImageState& copy) const
{
    // Sets the fields directly: going through SetStyle would load a lamp picture for styles 0..3
    // only to have it replaced by the copied one.
    copy.m_style = m_style;
    copy.m_fillType = m_fillType;
    copy.m_picture.CopyFrom(m_picture);
}

GOneImageState* GOneImageState::Clone() const
{
    auto* copy = new GOneImageState();
    CopyInto(*copy);
    return copy;
}

GOneImageBtn* GOneImageBtn::Clone() const
{
    auto* copy = new GOneImageBtn();
    CopyInto(*copy);
    return copy;
}

void GOneImageState::Draw(Gdiplus::Graphics* g, float x, float y, float w, float h)
{
    if (!g)
        return;
    GFill fill(m_fillType, GFill::IsPictureType(m_fillType) ? &m_picture : nullptr);
    fill.m_color1 = 0xFFFF0000;
    fill.m_color2 = 0xFF0000FF;
    fill.m_frameValue = 0;
    if (m_fillType == FILL_NONE)
        return;
    GShapeRect shape(Gdiplus::RectF(x, y, w, h));
    DrawShape(&shape, &fill, g, nullptr);
}

void GOneImageState::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        m_picture.Serialize(ar);
        ar.WriteValue<int32_t>(m_style);
        ar.WriteValue<int32_t>(m_fillType);
        return;
    }
    // Reads into locals first and sets the fields after the last read, so a throw on the way
    // leaves the state as it was.
    GShapePictureSingle picture;
    picture.Serialize(ar);
    int32_t style = 0, fillType = 0;
    ar.ReadValue(style);
    ar.ReadValue(fillType);
    m_picture.CopyFrom(picture);
    m_style = style;
    m_fillType = fillType;
}

// ---------------------------------------------------------------------------
// Image state element

GMbImageState::GMbImageState()
{
    m_typeId = GT_IMAGE_STATE;
    m_kind = GK_MEMBER;
    m_baseName = L"ImageStateIndicator";
    m_state = MEMBER_STATE_DISPLAY;
}

GMbImageState::GMbImageState(const GMbImageState& other)
    : GStateListMember(other), m_presetNumber(other.m_presetNumber)
{
    // A list of unique pointers has no copy of its own, so the states are cloned one by one.
    AssignStates(m_states, other.m_states);
}

GMbImageState& GMbImageState::operator=(const GMbImageState& other)
{
    if (this == &other)
        return *this;
    GStateListMember::operator=(other);
    m_presetNumber = other.m_presetNumber;
    AssignStates(m_states, other.m_states);
    return *this;
}

GMbImageState* GMbImageState::Clone() const { return new GMbImageState(*this); }

GOneImageState* GMbImageState::CreateImageState() const
{
    auto* state = new GOneImageState();
    state->m_fillType = FILL_PICTURE_FIT;
    return state;
}

GOneImageState* GMbImageState::GetState(int index) const
{
    return index >= 0 && index < GetStateCount() ? m_states[size_t(index)].get() : nullptr;
}

void GMbImageState::ClearStates() { m_states.clear(); }

void GMbImageState::AddState(int style) { InsertState(style, GetStateCount()); }

void GMbImageState::InsertState(int style, int index)
{
    std::unique_ptr<GOneImageState> state(CreateImageState());
    state->SetStyle(style);
    state->m_fillType = FILL_PICTURE_FIT;
    // Past the end becomes an append and a negative index an insert at the front: with three
    // states, 7 becomes 3 and -2 becomes 0.
    index = std::clamp(index, 0, GetStateCount());
    m_states.insert(m_states.begin() + index, std::move(state));
}

void GMbImageState::RemoveState(int index)
{
    if (index >= 0 && index < GetStateCount())
        m_states.erase(m_states.begin() + index);
}

void GMbImageState::MoveState(int newIndex, int oldIndex)
{
    if (oldIndex < 0 || oldIndex >= GetStateCount())
        return;
    if (newIndex < 0 || newIndex > GetStateCount() - 1)
        return;
    // With states A B C D, moving index 0 to 2 erases the emptied slot first and then inserts A
    // before D, giving B C A D. The largest newIndex, count - 1, is the end of the shortened list
    // and so still a valid place to insert.
    std::unique_ptr<GOneImageState> state = std::move(m_states[size_t(oldIndex)]);
    m_states.erase(m_states.begin() + oldIndex);
    m_states.insert(m_states.begin() + newIndex, std::move(state));
}

void GMbImageState::ReplaceState(int index, int style, GPictureHolder& image)
{
    if (index < 0 || index >= GetStateCount())
        return;
    // The new state is finished before it takes the slot. Taking it deletes the old state, so a
    // pointer obtained earlier from GetState for this index must not be used afterwards.
    std::unique_ptr<GOneImageState> state(CreateImageState());
    state->SetStyle(style);
    state->m_fillType = FILL_PICTURE_FIT;
    if (style == STYLE_USER_PICTURE)
        state->m_picture.SetStateImage(image);
    m_states[size_t(index)] = std::move(state);
}

void GMbImageState::AssignStates(ImageStateList& dst, const ImageStateList& src)
{
    // Without this test, clearing the target would also empty the source.
    if (&dst == &src)
        return;
    dst.clear();
    for (const auto& state : src)
        dst.emplace_back(state->Clone());
}

void GMbImageState::AddStateFromStrip(GPictureHolder& strip, int half)
{
    // SetStyle is not called, so the state's style stays at its default of -1 while the picture
    // comes from the strip.
    std::unique_ptr<GOneImageState> state(CreateImageState());
    if (!strip.IsEmpty())
        state->m_picture.SetHalfImage(strip, half);
    state->m_fillType = FILL_PICTURE_FIT;
    m_states.push_back(std::move(state));
}

void GMbImageState::AddStateFromResource(int pngId)
{
    std::unique_ptr<GOneImageState> state(CreateImageState());
    state->m_picture.LoadStateStripResource(pngId, 1);
    state->m_fillType = FILL_PICTURE_FIT;
    m_states.push_back(std::move(state));
}

void GMbImageState::ApplyPreset(int index)
{
    // The number is kept even when the index is outside 0..2 and the states stay as they are. It
    // also decides which outline CreatePath returns.
    m_presetNumber = index;
    if (index < 0 || index > 2)
        return;
    ClearStates();
    AddState(index);
    AddState(3);
}

bool GMbImageState::ValueFromPoint(int x, int y, double* value)
{
    if (!m_layer)
        return false;
    Gdiplus::RectF r;
    m_layer->GetPixelRect(&r);
    if (!(r.X <= x && x < r.X + r.Width && r.Y <= y && y < r.Y + r.Height))
        return false;
    // The answer depends on the index now shown, not on where in the layer the point lies: 1 gives
    // 0, and any other index, such as 2, gives 1. A null value pointer turns the call into a plain
    // hit test.
    if (value)
        *value = m_current == 1 ? 0 : 1;
    return true;
}

void GMbImageState::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF r;
    if (!g || !GetTargetRect(r))
        return;
    if (GOneImageState* state = GetState(m_current))
        state->Draw(g, r.X, r.Y, r.Width, r.Height);
}

Gdiplus::GraphicsPath* GMbImageState::CreatePath()
{
    if (!m_layer)
        return nullptr;
    Gdiplus::RectF r;
    m_layer->GetPixelRect(&r);
    if (m_presetNumber >= 0 && m_presetNumber <= 2) {
        // The radius follows the shorter side: a layer of 100 by 60 pixels gives 0.9 * 60 / 2 =
        // 27.
        const float radius = 0.9f * std::min(r.Width, r.Height) / 2;
        return GShapeRound(Position(radius, r.X + r.Width / 2, r.Y + r.Height / 2)).CreatePath();
    }
    return GShapeRect(r).CreatePath();
}

void GMbImageState::RenderStateThumbnails(std::vector<GPictureHolder*>& out) const
{
    GGroupLayerEx layer;
    layer.m_pixelRect = Position(30.000002f, 50.0f, 42.0f);
    // Stepping through the states changes the current index, so a clone in a temporary layer does
    // it and this element keeps its own index and layer.
    GMbImageState* clone = Clone();
    layer.AppendChild(clone);
    for (int i = 0; i < clone->GetStateCount(); ++i) {
        auto* holder = new GPictureHolder();
        if (holder->CreateBitmap(nullptr, 100, 100)) {
            std::unique_ptr<Gdiplus::Graphics> g(holder->CreateGraphics(0));
            if (g) {
                Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
                g->FillRectangle(&white, -1.0f, -1.0f, 102.0f, 102.0f);
                clone->SetIntValue(i);
                clone->Draw(g.get());
            }
        }
        // Added even when the bitmap or its graphics could not be made, so the thumbnails stay in
        // step with the state indices.
        out.push_back(holder);
    }
}

void GMbImageState::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_placement.Serialize(ar);
            ar.WriteValue<int32_t>(m_wholeLayer);
            ar.WriteValue<int32_t>(m_current);
            ar.WriteValue<int32_t>(m_presetNumber);
            ar.WriteValue<int32_t>(GetStateCount());
            for (const auto& state : m_states)
                state->Serialize(ar);
            return;
        }
        Position placement;
        placement.Serialize(ar);
        int32_t wholeLayer = 0, current = 0, preset = 0, count = 0;
        ar.ReadValue(wholeLayer);
        ar.ReadValue(current);
        ar.ReadValue(preset);
        ar.ReadValue(count);
        // A negative count would skip the loop below and pass for an empty list, so it is refused.
        if (count < 0)
            throw GBadValueException();
        ImageStateList read;
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<GOneImageState> state(CreateImageState());
            state->Serialize(ar);
            read.push_back(std::move(state));
        }
        m_placement = placement;
        m_wholeLayer = wholeLayer;
        SetIntValue(current);
        m_presetNumber = preset;
        // The states already present keep their indices: with two of them, the first state read
        // lands at index 2. Call ClearStates before loading when only the stored states are
        // wanted.
        for (auto& state : read)
            m_states.push_back(std::move(state));
    });
}

// ---------------------------------------------------------------------------
// Image button

GMbImageBtnEx::GMbImageBtnEx()
{
    // The base constructor has already set the display element's values; these replace them.
    m_typeId = GT_IMAGE_BTN_EX;
    m_baseName = L"Button";
    m_wholeLayer = 1;
    SetIntValue(0);
    m_state = MEMBER_STATE_BUTTON;
}

GMbImageBtnEx* GMbImageBtnEx::Clone() const { return new GMbImageBtnEx(*this); }

GOneImageState* GMbImageBtnEx::CreateImageState() const
{
    // This state class loads nothing in SetStyle, so AddState on a button gives a state with a
    // style number but no picture.
    auto* state = new GOneImageBtn();
    state->m_fillType = FILL_PICTURE_FIT;
    return state;
}

void GMbImageBtnEx::ApplyPreset(int index)
{
    m_presetNumber = index;
    if (index >= 0 && index <= 5) {
        ClearStates();
        // A strip that does not load leaves two empty states: the button
        // still toggles, it only shows nothing.
        GPictureHolder strip;
        LoadPngResourceInto(IDB_BUTTON_STRIP_FIRST + index, strip);
        // Half 0 becomes state 0 and half 1 state 1, the two values ValueFromPoint switches
        // between.
        AddStateFromStrip(strip, 0);
        AddStateFromStrip(strip, 1);
        return;
    }
    if (index >= 6 && index <= 8) {
        ClearStates();
        // The lit lamp is state 0 and the dark one state 1. Index 8, for example, loads
        // IDB_LAMP_FIRST + 2.
        AddStateFromResource(IDB_LAMP_FIRST + index - 6);
        AddStateFromResource(IDB_LAMP_DARK);
    }
}

} // namespace GGauge
