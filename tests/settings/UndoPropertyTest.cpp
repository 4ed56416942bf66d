// The undo property: seeded random sequences of every structural command (add
// from the palette, delete, move, new root), of element and layer edit
// commands and of edits made in the designer's setting pages, with undo and
// redo, through the data manager. After every step the gauge's byte form must
// be the one the history's state calls for: a new command leaves the gauge as
// it made it, an undo brings back the bytes from before the command, a redo
// the bytes after it, a failed command changes nothing, and only the last ten
// commands can be undone. A page edit works one row of the page (in a panel,
// one of the panel's controls) or one of the page's other controls (position
// drags, orientation boxes, state lists, the user's own picture); it is one
// step when it changed the byte form and none when it did not (or the page
// refused it), it changes its own element alone, and the page shows the
// element afterwards. At the end every
// command is undone and redone. A failing sequence is shrunk to the shortest
// one that still fails and printed.
//
// VELTRANO_UNDO_PROPERTY_SEEDS=<n> runs n seeds of longer sequences instead
// of the fixed list.

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "app/Palette.h"
#include "app/StructuralCommands.h"
#include "factories/AtomBase.h"
#include "factories/LibraryRegistry.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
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
#include "platform/gdiplus/Image.h"
#include "platform/backend/Headless.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "rendering/ImageCodec.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/EditCommand.h"
#include "settings/PageImageStates.h"
#include "settings/PageIndicatorState.h"
#include "settings/PageLayer.h"
#include "settings/PagePlotLayer.h"
#include "settings/SettingPages.h"
#include "tests/settings/ElementPageFixture.h"
#include "tests/settings/RowActions.h"
#include "widgets/PopWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

using namespace GGauge;
using GGauge::GDataRoot;
using GGauge::GDataSystem;
using GGauge::GGroup;
using GGauge::GMember;

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<GDataSystem*> Nodes(GDataRoot* root)
{
    std::vector<GDataSystem*> nodes;
    if (root)
        for (GGroup* layer : root->Layers()) {
            nodes.push_back(layer);
            for (GMember* m : layer->Children())
                nodes.push_back(m);
        }
    return nodes;
}

// The gauge's pictures by their PNG form: each distinct PNG gets a number,
// and pixels already seen are not encoded again. The gauge's byte form is
// taken at every step, and its pictures would otherwise spend the run in the
// encoder and in copies of their bytes. One table serves all runs: every run
// starts with the same pictures.
class PictureNumbers {
public:
    int32_t Of(Gdiplus::Image* image)
    {
        if (!image)
            return -1;
        cairo_surface_t* surface = image->InternalSurface();
        if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return Number(*image);
        cairo_surface_flush(surface);
        const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
        if (!data)
            return Number(*image);
        const Pixels key{cairo_image_surface_get_format(surface), cairo_image_surface_get_width(surface),
                         cairo_image_surface_get_height(surface),
                         std::string_view(data, size_t(cairo_image_surface_get_stride(surface)) *
                                                    size_t(cairo_image_surface_get_height(surface)))};
        std::vector<Seen>& bucket = m_seen[std::hash<std::string_view>()(key.bytes) ^ size_t(key.width)];
        for (const Seen& seen : bucket)
            if (seen.format == key.format && seen.width == key.width && seen.height == key.height &&
                std::string_view(seen.bytes) == key.bytes)
                return seen.number;
        const int32_t number = Number(*image);
        bucket.push_back({key.format, key.width, key.height, std::string(key.bytes), number});
        return number;
    }

private:
    struct Pixels {
        cairo_format_t format;
        int width, height;
        std::string_view bytes;
    };
    struct Seen {
        cairo_format_t format;
        int width, height;
        std::string bytes;
        int32_t number;
    };
    int32_t Number(Gdiplus::Image& image)
    {
        Bytes png;
        EncodeImageToPng(image, png);
        std::string key(png.begin(), png.end());
        return m_numbers.emplace(std::move(key), int32_t(m_numbers.size())).first->second;
    }

    std::unordered_map<size_t, std::vector<Seen>> m_seen;
    // Keyed by the PNG's bytes as a string.
    std::map<std::string, int32_t> m_numbers;
};

// The files the user's own pictures are chosen from: two small pictures in
// a folder of the test's own, and a path with no file.
struct PictureFileSet {
    page_test::PictureFiles files;
    std::wstring first = files.Png(12, 9, 0xFF3080C0);
    std::wstring second = files.Png(7, 15, 0x80C04020);
    std::wstring missing = files.Missing();
};

const PictureFileSet& Pictures()
{
    static PictureFileSet set;
    return set;
}

PictureNumbers& SharedPictureNumbers()
{
    static PictureNumbers numbers;
    return numbers;
}

// An object's byte form: what its Serialize writes, with each picture's PNG
// taken out of the stream and its number put after it. Two objects have the
// same form exactly when their archives hold the same bytes.
Bytes ByteForm(GObject& object, PictureNumbers& pictures)
{
    GArchive ar;
    ar.m_storing = 1;
    std::vector<Gdiplus::Image*> images;
    ar.m_images = &images;
    object.Serialize(ar);
    for (Gdiplus::Image* image : images)
        ar.WriteValue(pictures.Of(image));
    return std::move(ar.m_bytes);
}

// The gauge node by node: the root's own bytes, then every layer and element
// in walk order with its own bytes.
struct Snapshot {
    Bytes root;
    std::vector<GDataSystem*> nodes;
    std::vector<Bytes> bytes;

    // The whole gauge in its byte form: the root, then every layer with its
    // type id and element count, then each element with its type id.
    Bytes Whole() const
    {
        GArchive ar;
        ar.m_storing = 1;
        ar.m_bytes = root;
        for (size_t i = 0; i < nodes.size(); ++i) {
            ar.WriteValue(int32_t(nodes[i]->m_typeId));
            if (auto* layer = dynamic_cast<GGroup*>(nodes[i]))
                ar.WriteValue(int32_t(layer->Children().size()));
            ar.m_bytes.insert(ar.m_bytes.end(), bytes[i].begin(), bytes[i].end());
        }
        return ar.m_bytes;
    }
};

Snapshot Take(GDataRoot* root, PictureNumbers& pictures)
{
    Snapshot s;
    if (!root)
        return s;
    s.root = ByteForm(*root, pictures);
    s.nodes = Nodes(root);
    for (GDataSystem* node : s.nodes)
        s.bytes.push_back(ByteForm(*node, pictures));
    return s;
}

std::vector<GMember*> Elements(GDataRoot* root)
{
    std::vector<GMember*> out;
    if (root)
        for (GGroup* layer : root->Layers())
            for (GMember* m : layer->Children())
                out.push_back(m);
    return out;
}

// --- the edits ---------------------------------------------------------------------

// An element edit as a setting page makes it: the new state is a copy of the
// element with another preset, damping and value.
template <class T>
CCommand* EditOf(GMember* element, uint32_t choice)
{
    if (typeid(*element) != typeid(T))
        return nullptr;
    auto* command = new CCommandNormal<T>;
    command->m_newState = *static_cast<T*>(element);
    T& state = command->m_newState;
    if (const int presets = state.GetPresetCount(); presets > 0)
        state.ApplyPreset(int(choice % uint32_t(presets)));
    state.SetDamping(double(choice % 101));
    state.m_value = double(choice % 1000) / 10.0;
    return command;
}

using EditMaker = CCommand* (*)(GMember*, uint32_t);
const EditMaker kEdits[] = {
    &EditOf<GMemberCap>,           &EditOf<GMemberFrameRound>,       &EditOf<GMemberFrameRect>,
    &EditOf<GMbFrameCapsule>,      &EditOf<GMbFrameFanShaped>,       &EditOf<GMemberFrameSemiCircular>,
    &EditOf<GMbImageState>,        &EditOf<GMbImageBtnEx>,           &EditOf<GMbKnobBg>,
    &EditOf<GMbKnobHandle>,        &EditOf<GMbKnob>,                 &EditOf<GMbImageKnob>,
    &EditOf<GMemberLabel>,         &EditOf<GMemberNeedleBarLine>,    &EditOf<GMemberNeedleMarkerLine>,
    &EditOf<GMbNeedleThermometer>, &EditOf<GMemberNeedleRound>,      &EditOf<GMemberMarkerRound>,
    &EditOf<GMbImage>,             &EditOf<VNMbPlotAxesX>,           &EditOf<VNMbPlotAxesY>,
    &EditOf<VNMbPlotLegend>,       &EditOf<VNMbPlotChannel>,         &EditOf<GMbRangeCircularAdom>,
    &EditOf<GMemberRangeRound>,    &EditOf<GMemberRangeRoundAdom>,   &EditOf<GMemberRangeLinearAdom>,
    &EditOf<GMemberRangeLinearRect>, &EditOf<GMbNumericalLed>,       &EditOf<GMemberScalesRound>,
    &EditOf<GMemberScalesLine>,    &EditOf<GMemberScalesTextRound>,  &EditOf<GMemberScalesTextLine>,
    &EditOf<GMbIndicatorState>,
};

// A layer's command as its page makes it: both snapshots filled, the layer
// changed in between, and nothing when its byte form stayed.
template <class L>
CCommand* LayerEdit(L& layer, const std::function<void(L&)>& change)
{
    auto command = std::make_unique<CCommandNormal<L>>();
    CommandStateTraits<L>::Copy(command->m_oldState, layer);
    change(layer);
    CommandStateTraits<L>::Copy(command->m_newState, layer);
    if (page_binding::SameByteForm(command->m_oldState, command->m_newState))
        return nullptr;
    return command.release();
}

// A plot layer edit of the plot layer page: the command of the layer's own
// class, holding the plot's own look. Only a time plot has a move direction.
template <class L>
CCommand* PlotLayerEdit(L& layer, uint32_t choice)
{
    return LayerEdit<L>(layer, [choice](L& plot) {
        static constexpr int kFillTypes[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
        GaugeV3::GPlotControl& c = plot.Control();
        const uint32_t v = choice / 8;
        switch (choice % (plot.m_typeId == GT_PLOT_LAYER ? 8 : 7)) {
        case 0:
            static_cast<Gdiplus::RectF&>(c.m_plotArea) =
                Gdiplus::RectF(float(v % 30), float(v / 30 % 30), 40 + float(v % 50), 30 + float(v % 20));
            break;
        case 1: c.m_gridStyle = int(v % 8); break;
        case 2: c.m_gridWidth = 0.1 + double(v % 30) / 10.0; break;
        case 3: c.m_gridColor = 0xFF000000 | (v & 0xFFFFFF); break;
        case 4: c.m_plotColor1 = 0xFF000000 | (v & 0xFFFFFF); break;
        case 5: c.m_plotFillType = kFillTypes[v % 10]; break;
        case 6:
            c.m_backColor2 = 0xFF000000 | (v & 0xFFFFFF);
            c.m_backFillType = kFillTypes[v / 7 % 10];
            break;
        default: c.m_mirrored = int(v % 2); break;
        }
    });
}

// --- steps -------------------------------------------------------------------------

enum Kind { Add, Delete, Move, NewRoot, EditElement, EditLayer, EditInPage, Undo, Redo, kKinds };
const char* const kKindNames[] = {"add",         "delete",       "move",         "new root", "edit element",
                                  "edit layer", "edit in page", "undo",         "redo"};

// Targets are picked by the choices modulo what the gauge holds at that
// step, so any subsequence of a sequence is a sequence too.
struct Step {
    Kind kind;
    uint32_t a, b;
};

// The steps, each with what it did in the run that printed them (a page
// edit's page and control).
std::string Describe(const std::vector<Step>& steps, const std::vector<std::string>& did)
{
    std::ostringstream out;
    for (size_t i = 0; i < steps.size(); ++i) {
        out << "  " << i << ": " << kKindNames[steps[i].kind] << " (" << steps[i].a << ", " << steps[i].b << ")";
        if (i < did.size() && !did[i].empty())
            out << ": " << did[i];
        out << "\n";
    }
    return out.str();
}

std::vector<Step> RandomSteps(uint32_t seed, size_t count)
{
    std::mt19937 rng(seed);
    // Undo and redo come about as often as all the commands together.
    std::discrete_distribution<int> kind({3, 2, 3, 1, 2, 2, 6, 10, 8});
    std::vector<Step> steps;
    for (size_t i = 0; i < count; ++i)
        steps.push_back({Kind(kind(rng)), uint32_t(rng()), uint32_t(rng())});
    return steps;
}

// What the page edits of the runs did, for the long run's summary.
struct PageEditCounts {
    size_t recorded = 0, unchanged = 0, noPage = 0;
    std::map<int, size_t> recordedByType;
    // By the page's control beside the rows (0: a row).
    std::map<int, size_t> recordedByExtra;
    std::map<std::string, size_t> recordedByKind;
};

// One run of a sequence against the history's model, in a designer of its
// own: the page host with one page per type id of the page table, the way
// the designer creates them. Returns the first broken expectation with the
// index of its step, or nothing.
class Run {
public:
    explicit Run(PageEditCounts* counts = nullptr) : m_counts(counts)
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        CreateDataMgr();
        m_mgr = g_pDataMgr;
        m_mgr->CreateResources();
        m_mgr->Attach(&m_designer, nullptr);
        m_top = m_recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 560, 560});
        m_host.CreateCtrl(CWnd::FromHandle(m_top), RECT{0, 0, 538, 530});
        CreateSettingPages(&m_host, Registry());
        m_palette.Create(CWnd::FromHandle(m_top), RECT{0, 0, 300, 500});
        m_palette.ShowWindow(SW_HIDE); // shown only while an element is being added
        // A preset (entry 0 is the current document, which has none here)
        // with the sample of every page beside it, each in a layer of its
        // own: every kind of object is there to edit from the start (no
        // preset has an X-Y plot).
        m_mgr->m_pRoot = Preset(1, 0);
        const std::vector<IBoundPage*> pages = BoundPages();
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i]->MakeSample(*m_mgr->m_pRoot, PageTypeIds()[i]);
        m_headless.RunUntilIdle();
        m_now = Take(m_mgr->m_pRoot, m_pictures);
    }
    ~Run()
    {
        if (g_pOpenPopWnd)
            g_pOpenPopWnd->DestroyWindow();
        m_palette.DestroyWindow();
        // The registry owns the pages.
        DeleteDataMgr();
        m_host.DestroyWindow();
        ::DestroyWindow(m_top);
        m_headless.RunUntilIdle();
        veltrano::shell::ResetForTesting();
    }
    Run(const Run&) = delete;
    // What each step played did, where it says more than the step (a page
    // edit's page and control).
    const std::vector<std::string>& Did() const { return m_did; }
    Run& operator=(const Run&) = delete;

    std::optional<std::string> Play(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            m_did.emplace_back();
            if (auto broken = Do(steps[i]))
                return "step " + std::to_string(i) + " (" + kKindNames[steps[i].kind] + "): " + *broken;
        }
        // Everything undone, then everything redone.
        const size_t undoable = m_undo.size();
        for (size_t i = 0; i < undoable; ++i)
            if (auto broken = Do({Undo, 0, 0}))
                return "final undo " + std::to_string(i) + ": " + *broken;
        if (m_mgr->m_history.CanUndo())
            return std::string("final undo: the history holds more than the last ten commands");
        for (size_t i = 0; i < undoable; ++i)
            if (auto broken = Do({Redo, 0, 0}))
                return "final redo " + std::to_string(i) + ": " + *broken;
        return std::nullopt;
    }

private:
    // A recorded command: the gauge before and after it, and the object an
    // edit command changed (null for a structural one).
    struct Done {
        Bytes before, after;
        GObject* target = nullptr;
    };

    class NoDesigner : public IDesignerLink {
    public:
        void RefreshPreviews() override {}
        void RebuildLayerList() override {}
    };

    CDevDataMgr& Registry() { return *m_mgr->m_pDevDataMgr; }

    static GDataRoot* Preset(uint32_t a, uint32_t b)
    {
        const auto& entries = LibraryEntries();
        const LibraryEntry& entry = entries[a % entries.size()];
        std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(entry);
        return preset->Create(200, 200, int(b % uint32_t(std::max(1, entry.styleCount))));
    }

    // The bound page the registry has for the object, or null.
    IBoundPage* BoundPageOf(GObject* object) { return dynamic_cast<IBoundPage*>(Registry().FindPage(object)); }

    // Selects the object as the layer tree does: its page loaded with it.
    void Select(GObject* object)
    {
        if (Registry().m_pSelected != object)
            Registry().ShowPageFor(object);
    }

    // The gauge as it is now against what the model expects.
    std::optional<std::string> Check(const Bytes& expected, const char* what)
    {
        m_now = Take(m_mgr->m_pRoot, m_pictures);
        return CheckNow(expected, what);
    }
    // The same, of the gauge as last taken.
    std::optional<std::string> CheckNow(const Bytes& expected, const char* what)
    {
        if (m_now.Whole() != expected)
            return std::string(what);
        if (m_mgr->m_history.UndoCount() != m_undo.size() || m_mgr->m_history.RedoCount() != m_redo.size())
            return std::string(what) + " (the history's lists differ from the model's)";
        return CheckRegistry();
    }

    // The registry names nothing outside the gauge, and the page it shows is
    // that of its selection, showing it.
    std::optional<std::string> CheckRegistry()
    {
        CDevDataMgr& registry = Registry();
        GObject* selected = registry.m_pSelected;
        if (!selected)
            return std::nullopt;
        const std::vector<GDataSystem*> nodes = Nodes(m_mgr->m_pRoot);
        if (std::find(nodes.begin(), nodes.end(), selected) == nodes.end())
            return std::string("the registry's selection is no node of the gauge");
        if (BoundPageOf(selected) && registry.m_pShownPage != registry.FindPage(selected))
            return std::string("the page shown is not the selection's");
        if (std::string differs = PageShowsSelection(); !differs.empty())
            return "the page shows other values than its object's: " + differs;
        return std::nullopt;
    }

    // Empty when every row of the page shown shows the selection.
    std::string PageShowsSelection()
    {
        GObject* selected = Registry().m_pSelected;
        IBoundPage* bound = BoundPageOf(selected);
        auto* page = dynamic_cast<CDlgSettingBase*>(Registry().m_pShownPage);
        if (!selected || !bound || !page)
            return {};
        for (size_t row = 0; row < bound->RowCount(); ++row)
            if (std::string differs = page_test::RowShows(*bound, *page, *selected, row); !differs.empty())
                return "type " + std::to_string(selected->m_typeId) + ": " + differs;
        return {};
    }

    std::optional<std::string> Do(const Step& step)
    {
        if (step.kind == Undo || step.kind == Redo)
            return UndoOrRedo(step.kind == Undo);
        if (step.kind == EditInPage)
            return EditInItsPage(step);

        const Bytes before = m_now.Whole();
        GObject* target = nullptr;
        CCommand* command = Make(step, target);
        m_redo.clear();
        if (!command) {
            // Nothing to act on: the step makes no command.
            m_mgr->ExecuteCommand(nullptr);
            return Check(before, "an empty step changed the gauge");
        }
        m_mgr->ExecuteCommand(command);
        const bool recorded = m_mgr->m_history.CanUndo() && m_mgr->m_history.NextUndo() == command;
        if (!recorded)
            return Check(before, "a refused command changed the gauge");
        // An edit's page shows what it did, as when the page made it.
        if (target && BoundPageOf(target) && Registry().m_pSelected == target)
            Registry().ShowPageFor(target);
        m_now = Take(m_mgr->m_pRoot, m_pictures);
        Record({before, m_now.Whole(), target});
        return CheckNow(m_undo.back().after, "the history differs after a new command");
    }

    void Record(Done done)
    {
        if (m_undo.size() == size_t(m_mgr->m_history.Limit()))
            m_undo.erase(m_undo.begin());
        m_undo.push_back(std::move(done));
    }

    std::optional<std::string> UndoOrRedo(bool undo)
    {
        const Bytes before = m_now.Whole();
        auto& from = undo ? m_undo : m_redo;
        auto& to = undo ? m_redo : m_undo;
        if (undo)
            m_mgr->Undo();
        else
            m_mgr->Redo();
        if (from.empty())
            return Check(before, "an undo or redo with nothing to do changed the gauge");
        Done done = from.back();
        from.pop_back();
        to.push_back(done);
        if (auto broken = Check(undo ? done.before : done.after,
                                undo ? "undo did not restore the bytes from before the command"
                                     : "redo did not restore the bytes from after the command"))
            return broken;
        // An edit's undo and redo select its object, its page loaded with it.
        if (done.target && BoundPageOf(done.target)) {
            if (Registry().m_pSelected != done.target)
                return std::string("an edit's undo or redo did not select its object");
            if (std::string differs = PageShowsSelection(); !differs.empty())
                return "after an edit's undo or redo the page shows other values: " + differs;
        }
        return std::nullopt;
    }

    // A page edit: an object of the gauge selected (or the selection kept),
    // one row of its page changed, committed again unchanged or given an edge
    // number, or a drag in its position control, and whatever the page makes
    // of it.
    std::optional<std::string> EditInItsPage(const Step& step)
    {
        const Snapshot before = m_now;
        const Bytes whole = before.Whole();
        const std::vector<CCommand*> undoBefore = m_mgr->m_history.UndoCommands();
        const std::vector<CCommand*> redoBefore = m_mgr->m_history.RedoCommands();

        // The selection kept, or a kind of object with a page (each kind as
        // often as another) and one object of that kind.
        GObject* target = Registry().m_pSelected;
        if (!(target && step.a % 4 == 0)) {
            std::vector<int> kinds;
            for (GDataSystem* node : before.nodes)
                if (BoundPageOf(node) && std::find(kinds.begin(), kinds.end(), node->m_typeId) == kinds.end())
                    kinds.push_back(node->m_typeId);
            target = nullptr;
            if (!kinds.empty()) {
                const int kind = kinds[step.a / 4 % kinds.size()];
                std::vector<GDataSystem*> ofKind;
                for (GDataSystem* node : before.nodes)
                    if (node->m_typeId == kind)
                        ofKind.push_back(node);
                target = ofKind[step.a / 4 / kinds.size() % ofKind.size()];
            }
        }
        IBoundPage* bound = target ? BoundPageOf(target) : nullptr;
        if (!bound || bound->RowCount() == 0) {
            if (m_counts)
                ++m_counts->noPage;
            return Check(whole, "a step without a page changed the gauge");
        }
        Select(target);
        auto* page = dynamic_cast<CDlgSettingBase*>(Registry().m_pShownPage);
        if (!page || Registry().m_pSelected != target)
            return std::string("selecting an object with a page did not show its page");

        // Beside the rows, the page's other controls, each worked as often
        // as two rows: the position control of a layer or plot layer page,
        // the layer's orientation boxes, the state row of a lamp, picture
        // indicator or picture button and the picture states' placement, and
        // the user's own picture (the style picker's user cell or a picture
        // panel's own-picture button, answered with a file, a cancel or a
        // missing file).
        const std::vector<Extra> extras = ExtrasOf(*bound, *page);
        const size_t choices = bound->RowCount() + 2 * extras.size();
        const size_t row = step.b % choices;
        const uint32_t choice = step.b / uint32_t(choices);
        const Extra extra = row < bound->RowCount() ? Extra::None : extras[(row - bound->RowCount()) % extras.size()];
        static const char* const kExtraNames[] = {"", "position drag", "orientation", "state row",
                                                  "state placement", "own picture"};
        const std::string what = "type " + std::to_string(target->m_typeId) + ", " +
                                 (extra == Extra::None ? page_test::RowName(*bound, row)
                                                       : std::string(kExtraNames[int(extra)]));
        m_did.back() = what;
        page_test::RowActions actions(m_headless, *bound, *page, *target);
        switch (extra) {
        case Extra::None:
            switch (choice % 8) {
            case 0: actions.RecommitRow(row); break;
            case 1:
            case 2:
                if (!TypeEdgeNumber(*bound, row, choice / 8))
                    actions.ChangeRow(row, choice / 8);
                break;
            default: actions.ChangeRow(row, choice / 8); break;
            }
            break;
        case Extra::PositionDrag: Drag(*PositionControlOf(*page), choice); break;
        case Extra::Orientation:
            page_test::Click(m_headless, *page,
                             choice % 2 ? CDlgSetting_Layer::kVerticalBox : CDlgSetting_Layer::kHorizontalBox);
            break;
        case Extra::StateRow: WorkStateRow(*StateRowOf(*page), choice); break;
        case Extra::StatePlacement: {
            CDlgHelper_Background& panel = *StatePanelOf(*page);
            page_test::Pick(m_headless, panel.m_placement, panel.PicturePlacement() == 100 ? 101 : 100);
            break;
        }
        case Extra::OwnPicture: OwnPicture(*bound, *page, *target, choice); break;
        }

        m_now = Take(m_mgr->m_pRoot, m_pictures);
        const Snapshot& after = m_now;
        if (after.nodes != before.nodes)
            return std::string("a page edit added or removed nodes");
        for (size_t i = 0; i < after.nodes.size(); ++i)
            if (after.nodes[i] != target && after.bytes[i] != before.bytes[i])
                return "a page edit (" + what + ") changed another node (type " +
                       std::to_string(after.nodes[i]->m_typeId) + ")";
        const std::vector<CCommand*> undo = m_mgr->m_history.UndoCommands();
        const std::vector<CCommand*> redo = m_mgr->m_history.RedoCommands();
        const Bytes afterWhole = after.Whole();
        if (afterWhole == whole) {
            // Pages record nothing for an unchanged byte form, nor for an
            // edit they refuse.
            if (undo != undoBefore || redo != redoBefore)
                return "a page edit (" + what + ") that changed nothing touched the history";
            if (m_counts)
                ++m_counts->unchanged;
        } else {
            std::vector<CCommand*> kept = undoBefore;
            if (kept.size() == size_t(m_mgr->m_history.Limit()))
                kept.erase(kept.begin());
            const std::vector<CCommand*>& now = undo;
            const bool oneNew = now.size() == kept.size() + 1 && std::equal(kept.begin(), kept.end(), now.begin()) &&
                                std::find(undoBefore.begin(), undoBefore.end(), now.back()) == undoBefore.end();
            if (!oneNew || !redo.empty())
                return "a page edit (" + what + ") that changed the gauge is not one new step";
            m_redo.clear();
            Record({whole, afterWhole, target});
            if (m_counts) {
                ++m_counts->recorded;
                ++m_counts->recordedByExtra[int(extra)];
                if (extra == Extra::None)
                    ++m_counts->recordedByKind[page_test::KindName(bound->Row(row).kind)];
                ++m_counts->recordedByType[target->m_typeId];
            }
        }
        if (auto broken = CheckNow(afterWhole, "the history differs after a page edit"))
            return broken;
        if (std::string differs = PageShowsSelection(); !differs.empty())
            return "after a page edit (" + what + ") the page shows other values: " + differs;
        return std::nullopt;
    }

    enum class Extra { None, PositionDrag, Orientation, StateRow, StatePlacement, OwnPicture };

    std::vector<Extra> ExtrasOf(IBoundPage& bound, CDlgSettingBase& page)
    {
        std::vector<Extra> out;
        if (PositionControlOf(page))
            out.push_back(Extra::PositionDrag);
        if (dynamic_cast<CDlgSetting_Layer*>(&page))
            out.push_back(Extra::Orientation);
        if (StateRowOf(page))
            out.push_back(Extra::StateRow);
        if (StatePanelOf(page))
            out.push_back(Extra::StatePlacement);
        if (!UserPictureCells(bound).empty() || !OwnPictureButtons(bound, page).empty())
            out.push_back(Extra::OwnPicture);
        return out;
    }

    // The picture-states pages' placement panel, which is no row.
    static CDlgHelper_Background* StatePanelOf(CDlgSettingBase& page)
    {
        if (auto* pictures = dynamic_cast<CDlgSetting_ImageState*>(&page))
            return &pictures->m_background;
        if (auto* button = dynamic_cast<CDlgSetting_ImageBtn*>(&page))
            return &button->m_background;
        return nullptr;
    }

    // The style pickers' cells that ask for the user's picture: (row, option).
    std::vector<std::pair<size_t, int>> UserPictureCells(IBoundPage& bound)
    {
        std::vector<std::pair<size_t, int>> out;
        GObject* selected = Registry().m_pSelected;
        auto* style = dynamic_cast<IPictureStyle*>(selected);
        for (size_t i = 0; i < bound.RowCount(); ++i)
            if (bound.Row(i).stylePicker && bound.Control(i).picker)
                for (int id : page_test::Options(*bound.Control(i).picker))
                    if (id == STYLE_USER_PICTURE || (style && style->GetStyleKind(id) == 2))
                        out.push_back({i, id});
        return out;
    }

    // The own-picture buttons the user can click: those of picture panels
    // shown in picture mode and not disabled.
    static std::vector<CCartoonButton*> OwnPictureButtons(IBoundPage& bound, CDlgSettingBase& page)
    {
        std::vector<CDlgHelper_Background*> panels;
        for (size_t i = 0; i < bound.RowCount(); ++i)
            if (bound.Control(i).background)
                panels.push_back(bound.Control(i).background);
        if (CDlgHelper_Background* states = StatePanelOf(page))
            panels.push_back(states);
        std::vector<CCartoonButton*> out;
        for (CDlgHelper_Background* panel : panels)
            if (panel->m_pictureMode && !panel->m_custom.m_bDisabled && panel->m_custom.m_hWnd &&
                ::IsWindowVisible(panel->m_custom.m_hWnd) && ::IsWindowEnabled(panel->m_hWnd))
                out.push_back(&panel->m_custom);
        return out;
    }

    // The user's own picture chosen in the style picker or with an
    // own-picture button; the file dialog answers with one of two small
    // pictures, a cancel or a file that is not there.
    void OwnPicture(IBoundPage& bound, CDlgSettingBase& page, GObject&, uint32_t choice)
    {
        const std::vector<std::pair<size_t, int>> cells = UserPictureCells(bound);
        const std::vector<CCartoonButton*> buttons = OwnPictureButtons(bound, page);
        const size_t ways = cells.size() + buttons.size();
        if (ways == 0)
            return;
        const size_t way = choice % ways;
        std::optional<std::wstring> answer;
        switch (choice / uint32_t(ways) % 4) {
        case 0: answer = Pictures().first; break;
        case 1: answer = Pictures().second; break;
        case 2: answer = Pictures().missing; break;
        default: break;
        }
        static const char* const kAnswers[] = {"the first picture", "the second picture", "a missing file",
                                               "a cancel"};
        m_did.back() += std::string(way < cells.size() ? " (the style picker's user cell, " : " (the own-picture button, ") +
                        kAnswers[choice / uint32_t(ways) % 4] + ")";
        veltrano::shell::ScriptFileOpenAnswers({answer});
        if (way < cells.size()) {
            page_test::Pick(m_headless, *bound.Control(cells[way].first).picker, cells[way].second);
        } else {
            CCartoonButton& button = *buttons[way - cells.size()];
            CRect client;
            button.GetClientRect(&client);
            ClickAt(button, client.CenterPoint());
        }
        veltrano::shell::ScriptFileOpenAnswers({});
    }

    static CPositionControl* PositionControlOf(CDlgSettingBase& page)
    {
        if (auto* layer = dynamic_cast<CDlgSetting_Layer*>(&page))
            return &layer->m_position;
        if (auto* plot = dynamic_cast<CDlgSetting_PlotLayer*>(&page))
            return &plot->m_position;
        if (auto* plot = dynamic_cast<CDlgSetting_XYPlotLayer*>(&page))
            return &plot->m_position;
        return nullptr;
    }

    static CIndicatorStateControl* StateRowOf(CDlgSettingBase& page)
    {
        if (auto* lamp = dynamic_cast<CDlgSetting_IndicatorState*>(&page))
            return &lamp->m_states;
        if (auto* pictures = dynamic_cast<CDlgSetting_ImageState*>(&page))
            return &pictures->m_states;
        if (auto* button = dynamic_cast<CDlgSetting_ImageBtn*>(&page))
            return &button->m_states;
        return nullptr;
    }

    void ClickAt(CWnd& window, CPoint point)
    {
        POINT p{point.x, point.y};
        ::ClientToScreen(window.m_hWnd, &p);
        m_headless.MoveMouse(p.x, p.y);
        m_headless.Press();
        m_headless.Release();
        m_headless.RunUntilIdle();
    }

    // The "+" or "-" button clicked, or the selected state's cell dragged
    // sideways onto another cell. Selecting another cell is left out: it
    // shows that state in the element at once and records nothing, a change
    // the history does not know of.
    void WorkStateRow(CIndicatorStateControl& states, uint32_t choice)
    {
        switch (choice % 3) {
        case 0:
        case 1: {
            CCartoonButton& button = choice % 3 == 0 ? states.m_btnAdd : states.m_btnDelete;
            CRect client;
            button.GetClientRect(&client);
            ClickAt(button, client.CenterPoint());
            break;
        }
        default: {
            const size_t cells = states.m_pictureRects.size();
            const size_t from = size_t(states.m_nSelected), to = choice / 3 % std::max<size_t>(cells, 1);
            if (from >= cells)
                return;
            const CPoint start = states.m_pictureRects[from].CenterPoint();
            const CPoint end = states.m_pictureRects[to].CenterPoint();
            POINT p{start.x, start.y}, q{end.x + (to == from ? 8 : 0), end.y};
            ::ClientToScreen(states.m_hWnd, &p);
            ::ClientToScreen(states.m_hWnd, &q);
            m_headless.MoveMouse(p.x, p.y);
            m_headless.Press();
            m_headless.RunUntilIdle();
            m_headless.MoveMouse(q.x, q.y);
            m_headless.RunUntilIdle();
            m_headless.Release();
            m_headless.RunUntilIdle();
            break;
        }
        }
    }

    // A drag of the rectangle by up to 20 pixels each way, ended by the
    // release or by a loss of the mouse capture, or a press and release
    // without movement (which leaves its command prepared for the next drag).
    void Drag(CPositionControl& position, uint32_t choice)
    {
        if (choice % 4 == 0) {
            ClickAt(position, position.m_rectBox.CenterPoint());
            return;
        }
        const bool captureLoss = choice % 4 == 1;
        page_test::PressAndMove(m_headless, position, int(choice / 4 % 41) - 20, int(choice / 164 % 41) - 20);
        if (captureLoss)
            ::SetCapture(m_top);
        m_headless.Release();
        m_headless.RunUntilIdle();
        if (captureLoss)
            ::ReleaseCapture();
    }

    // Types into a number row the number another number row shows, or 0:
    // equal ends of a range, a span of 0, a pair the page refuses. False
    // when the row is no number row.
    bool TypeEdgeNumber(IBoundPage& bound, size_t row, uint32_t choice)
    {
        if (bound.Row(row).kind != RowKind::Number)
            return false;
        std::vector<size_t> others;
        for (size_t i = 0; i < bound.RowCount(); ++i)
            if (i != row && bound.Row(i).kind == RowKind::Number)
                others.push_back(i);
        CString text = L"0";
        if (choice % 2 == 1 && !others.empty())
            bound.Control(others[choice / 2 % others.size()]).number->GetWindowText(text);
        page_test::Type(m_headless, *bound.Control(row).number, std::wstring(text.GetString()));
        return true;
    }

    // The command for a step (null when the gauge has nothing to act on),
    // and the object an edit command changes.
    CCommand* Make(const Step& step, GObject*& target)
    {
        GDataRoot* root = m_mgr->m_pRoot;
        const std::vector<GDataSystem*> nodes = Nodes(root);
        const uint32_t n = uint32_t(nodes.size());
        auto nodeOrNull = [&](uint32_t choice) { return choice % (n + 1) == n ? nullptr : nodes[choice % (n + 1)]; };
        switch (step.kind) {
        case Add: {
            GDataSystem* anchor = nodeOrNull(step.b);
            GDataRoot* built = nullptr;
            bool addsLayer = false;
            if (step.a % 4 != 0) {
                // The palette filled for the anchor selected in the layer
                // tree (a plot offers only a label and a curve), one of its
                // atoms built in its style.
                Select(anchor);
                m_palette.Fill();
                const auto& atoms = m_palette.m_atoms.GetEntries();
                if (atoms.empty())
                    return nullptr;
                CAtomBase* atom = std::next(atoms.begin(), long(step.a % atoms.size()))->second;
                built = atom->Create(0, 0, atom->m_style);
                addsLayer = atom->m_isLayer == 1;
            } else {
                // A page's sample in a layer of its own, added as a layer:
                // elements with values of their own, and the X-Y plot, which
                // no atom makes.
                const std::vector<IBoundPage*> pages = BoundPages();
                IBoundPage* page = pages[step.a / 4 % pages.size()];
                built = new GDataRoot;
                built->SetBounds(0, 0, 160, 160);
                page->MakeSample(*built, PageTypeIds()[step.a / 4 % pages.size()]);
                addsLayer = true;
            }
            if (!built)
                return nullptr;
            auto* command = new CCommandAddAtom;
            command->SetMembers(anchor, addsLayer, built);
            return command;
        }
        case Delete:
            return n ? new CCommandDelete(nodes[step.a % n]) : nullptr;
        case Move: {
            if (!n)
                return nullptr;
            GDataSystem* node = nodes[step.a % n];
            return new CCommandMoved(root->FindPreviousNode(node), nodeOrNull(step.b), node);
        }
        case NewRoot:
            return new CCommandNewRoot(Preset(step.a, step.b), nullptr);
        case EditElement: {
            const std::vector<GMember*> elements = Elements(root);
            if (elements.empty())
                return nullptr;
            GMember* element = elements[step.a % elements.size()];
            for (EditMaker make : kEdits)
                if (CCommand* command = make(element, step.b)) {
                    SelectForCommand(element);
                    target = element;
                    return command;
                }
            return nullptr;
        }
        case EditLayer: {
            // A layer, a time plot or an X-Y plot, each kind as often as
            // another.
            const std::type_info* kinds[] = {&typeid(GGroupLayer), &typeid(VNPlotLayer), &typeid(VNXYPlotLayer)};
            std::vector<GGroup*> layers;
            for (size_t k = 0; k < 3 && layers.empty(); ++k)
                for (GGroup* layer : root ? root->Layers() : std::vector<GGroup*>{})
                    if (typeid(*layer) == *kinds[(step.a + k) % 3])
                        layers.push_back(layer);
            if (layers.empty())
                return nullptr;
            GGroup* layer = layers[step.a / 3 % layers.size()];
            CCommand* command = nullptr;
            if (typeid(*layer) == typeid(VNPlotLayer)) {
                command = PlotLayerEdit(static_cast<VNPlotLayer&>(*layer), step.b);
            } else if (typeid(*layer) == typeid(VNXYPlotLayer)) {
                command = PlotLayerEdit(static_cast<VNXYPlotLayer&>(*layer), step.b);
            } else {
                command = LayerEdit<GGroupLayer>(static_cast<GGroupLayer&>(*layer), [&](GGroupLayer& plain) {
                    plain.m_rect =
                        Gdiplus::RectF(float(step.b % 40), float(step.b / 40 % 40), 20 + float(step.b % 80), 30);
                });
            }
            if (!command)
                return nullptr;
            SelectForCommand(layer);
            target = layer;
            return command;
        }
        default:
            return nullptr;
        }
    }

    // An edit command acts on the registry's selection: the object is
    // selected as the layer tree does, and one whose type has no page is
    // named directly, so that its command still has a target.
    void SelectForCommand(GObject* object)
    {
        Select(object);
        if (Registry().m_pSelected != object)
            Registry().m_pSelected = object;
    }

    std::vector<IBoundPage*> BoundPages()
    {
        std::vector<IBoundPage*> out;
        for (int typeId : PageTypeIds())
            out.push_back(dynamic_cast<IBoundPage*>(Registry().m_pageMap[typeId]));
        return out;
    }
    static const std::vector<int>& PageTypeIds()
    {
        static const std::vector<int> ids = [] {
            std::vector<int> out;
            for (const SettingPageEntry& e : SettingPageTable())
                if (e.make)
                    out.push_back(e.typeId);
            return out;
        }();
        return ids;
    }

    veltrano::backend::Headless m_headless;
    veltrano::backend::MessageRecorder m_recorder;
    NoDesigner m_designer;
    HWND m_top = nullptr;
    CDlgSettingCtrl m_host;
    CWndNewAtom m_palette;
    CDataMgr* m_mgr = nullptr;
    std::vector<Done> m_undo, m_redo;
    // The gauge after the last step.
    PictureNumbers& m_pictures = SharedPictureNumbers();
    Snapshot m_now;
    PageEditCounts* m_counts = nullptr;
    std::vector<std::string> m_did;
};

std::optional<std::string> Play(const std::vector<Step>& steps, PageEditCounts* counts = nullptr)
{
    Run run(counts);
    return run.Play(steps);
}

// The shortest subsequence found that still fails: whole chunks first, then
// single steps, until no removal keeps the failure.
std::vector<Step> Shrink(std::vector<Step> steps)
{
    for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        bool removed = true;
        while (removed) {
            removed = false;
            for (size_t at = 0; at + chunk <= steps.size(); at += chunk) {
                std::vector<Step> shorter = steps;
                shorter.erase(shorter.begin() + long(at), shorter.begin() + long(at + chunk));
                if (Play(shorter)) {
                    steps = std::move(shorter);
                    removed = true;
                    break;
                }
            }
        }
    }
    return steps;
}

} // namespace

TEST(UndoProperty, RandomEditSequencesUndoAndRedoToTheRecordedBytes)
{
    std::vector<uint32_t> seeds = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
    size_t length = 40;
    const char* more = std::getenv("VELTRANO_UNDO_PROPERTY_SEEDS");
    if (more) {
        seeds.clear();
        for (uint32_t s = 1, n = uint32_t(std::strtoul(more, nullptr, 10)); s <= n; ++s)
            seeds.push_back(1000 + s);
        length = 120;
    }
    PageEditCounts counts;
    size_t failures = 0;
    for (uint32_t seed : seeds) {
        const std::vector<Step> steps = RandomSteps(seed, length);
        if (const auto broken = Play(steps, &counts)) {
            const std::vector<Step> shortest = Shrink(steps);
            ::Run replay;
            const std::optional<std::string> again = replay.Play(shortest);
            ADD_FAILURE() << "seed " << seed << ": " << *broken << "\nshortest failing sequence (" << shortest.size()
                          << " steps): " << again.value_or("passes when replayed alone") << "\n"
                          << Describe(shortest, replay.Did());
            if (!more || ++failures == 5)
                return;
        }
    }
    if (more) {
        std::printf("page edits: %zu recorded, %zu recorded nothing, %zu on an object without a page\n",
                    counts.recorded, counts.unchanged, counts.noPage);
        static const char* const kExtraNames[] = {"rows", "position drags", "orientation boxes", "state rows",
                                                  "state placements", "own pictures"};
        std::printf("recorded page edits by control:");
        for (const auto& [extra, n] : counts.recordedByExtra)
            std::printf(" %s %zu,", kExtraNames[extra], n);
        std::printf("\n");
        std::printf("recorded row edits by row kind:");
        for (const auto& [kind, n] : counts.recordedByKind)
            std::printf(" %s %zu,", kind.c_str(), n);
        std::printf("\n");
        std::printf("recorded page edits by type id:");
        for (const auto& [typeId, n] : counts.recordedByType)
            std::printf(" %d:%zu", typeId, n);
        std::printf("\n");
    }
}

// Sequences the random runs once failed on, kept as they were shrunk.
TEST(UndoProperty, SequencesThatOnceFailedPass)
{
    const std::vector<std::vector<Step>> sequences = {
        // A picture chosen with the own-picture button of the round scale
        // page, whose panel still showed the picture mode of the scale
        // selected before, left the style picker showing the drawn tick.
        {
            {Add, 2151757680u, 2090933724u},        {Delete, 2410319279u, 240490034u},
            {Add, 617473805u, 2354155636u},         {Add, 2607877092u, 3025995459u},
            {Add, 4260957468u, 1643729924u},        {Delete, 3401460057u, 3849701687u},
            {Move, 4217678241u, 1255436146u},       {Undo, 512737045u, 3806461895u},
            {Undo, 2522449895u, 1415968209u},       {Redo, 2629159904u, 2506734660u},
            {Undo, 2687518528u, 724377750u},        {Move, 643530888u, 4028530348u},
            {EditElement, 3518446082u, 920218071u}, {Move, 2875144483u, 1843682066u},
            {EditInPage, 3953098916u, 4026414676u}, {EditInPage, 4180140479u, 27240120u},
        },
    };
    for (const std::vector<Step>& steps : sequences) {
        ::Run run;
        const std::optional<std::string> broken = run.Play(steps);
        EXPECT_FALSE(broken) << *broken << "\n" << Describe(steps, run.Did());
    }
}
