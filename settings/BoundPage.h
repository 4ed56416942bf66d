#pragma once
// The one binding between an element's fields and a setting page's controls.
//
// How to write a page
// -------------------
// A page is a table plus a few hooks. The table names the page's template and,
// row by row, a control of that template and the field of the element it
// edits; the class is a thin subclass that hands its table to CBoundPage:
//
//   using Row = Rows<GGauge::GMemberLabel>;
//   const PageTable<GGauge::GMemberLabel> kTable = {
//       .templateId = 264,
//       .rows = {
//           Row::Number(257, &GGauge::GMemberLabel::m_x, Limits(1)),
//           Row::Text(259, &GGauge::GMemberLabel::m_text),
//           Row::Font(255, &GGauge::GMemberLabel::m_font),
//       },
//       .sample = &SampleLabel,
//   };
//   class CDlgSetting_Label : public CBoundPage<GGauge::GMemberLabel> {
//   public:
//       CDlgSetting_Label() : CBoundPage(kTable) {}
//   };
//
// A row's id is a control of the template: the edit for number and text rows,
// the check box for check rows, and for option pickers, colour buttons and
// the six panels the hidden placeholder the control is created over (pickers,
// colour buttons and the background, border, font and frame panels take its
// whole rectangle; the shadow and mask panels its top-left corner and 500 x
// 42 pixels). A field is a member pointer (of the element class or one of its
// bases) or a callable taking T& and returning a reference to the field; the
// *With builders take a getter and a setter instead (a field that needs a
// codec, or a setter with side effects). Rows are loaded and stored in table
// order.
//
// From the table the page
// - creates its controls, sets every numeric edit's limits (SetEditLimits)
//   and fills the repaint list and the panel list, so no control or panel
//   can be left out of Refresh;
// - Load: copies every row's field into its control, then (picture-style
//   pages) switches the panels to the element's style kind, runs LoadMore
//   and the rules;
// - Apply: clones the selected element, applies the picture style (the
//   pending user picture or the style picker's choice), lets every row store
//   its control into the copy, runs StoreMore and the validators, and hands
//   one command to CDataMgr::ExecuteCommand. A field without a row passes
//   through the clone untouched. A copy whose byte form equals the element's
//   records nothing (an empty step would push a real one out of the ten-step
//   history). A refused copy records nothing and the controls are loaded from
//   the element again. After a chosen user picture the style picker shows the
//   element's style (the picture's). Pages of layers, whose commands only record their
//   target (CommandStateTraits), store into the layer itself between the
//   command's two snapshots instead of into a clone.
// - rules: "these controls shown (or enabled) while that holds", run after
//   Load and after every change;
// - flags: pictureStyle (the plain, shadow and frame variants of the
//   style-picked switch, and the style-kind step of Load), orientation (the
//   layer's orientation 2 or 3 makes the providers vertical and loads
//   background panels asking for it with colour order 1) and maskProtocol
//   (the mask panel's live drag writes into the element, its two writes in
//   Apply and its reload); reloadAfterEdit loads the page from the element
//   again after each recorded edit, for controls that show more than their
//   rows.
//
// Hooks: LoadMore and StoreMore for values that are not a row, and the
// framework's virtual hooks (OnSelectOneChanged, OnFloatValueChanged, ...)
// where a page must do more than Apply; a page may also map messages of its
// own. The page's sample element (the sample of its table) serves the page
// sheet and the tests, which pick every registered page up from its table.

#include "app/DataMgr.h"
#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "model/GGroupLayer.h"
#include "model/IV3Update.h"
#include "model/MaskHelper.h"
#include "model/SettingBlocks.h"
#include "model/ShadowHelper.h"
#include "settings/EditCommand.h"
#include "settings/EditLimits.h"
#include "settings/HelperBackground.h"
#include "settings/HelperBorder.h"
#include "settings/HelperFont.h"
#include "settings/HelperFrame.h"
#include "settings/HelperMask.h"
#include "settings/HelperShadow.h"
#include "settings/SettingUserImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace GGauge {
class GDataRoot;
}

enum class RowKind {
    Number,
    Text,
    Check,
    InvertedCheck,
    Picker,
    Color,
    Background,
    Border,
    Font,
    Frame,
    Mask,
    Shadow,
};

// The variants of the style-picked switch (and whether there is one).
enum class PictureStyle {
    None,       // no picture styles: a style row only sets the style number
    Plain,      // background and border panels follow the style
    WithShadow, // ... and the shadow panel
    WithFrame,  // ... and the frame panel
};

// Background panels that follow the layer's orientation: 1 when vertical,
// else 0.
inline constexpr int kColorOrderByOrientation = -1;

// What a row is, whatever the element class.
struct RowShape {
    int id = 0;
    RowKind kind = RowKind::Number;
    NumberLimits limits;       // number rows
    bool limitsFollowElement = false;
    bool stylePicker = false;  // the picker of the element's picture style
    int createdId = 0;         // the control id of a created colour button (0: the row's id)
    int colorOrder = 0;        // background rows: 0, 1, 2 or kColorOrderByOrientation
    bool noFill = true;        // background rows: the no-fill cell is offered
    bool writesPlacement = true; // background rows: Apply writes the picture placement
    bool storedByPage = false; // loaded from the field, written by the page's own hook
};

// The control of one row. `window` is what rules show and enable.
struct RowControl {
    CWnd* window = nullptr;
    CFloatEdit* number = nullptr;
    CTextEdit* text = nullptr;
    CBtnSelectOne* picker = nullptr;
    CPopColorCtrl_Button* color = nullptr;
    CDlgHelper_Background* background = nullptr;
    CDlgHelper_Border* border = nullptr;
    CDlgHelper_Font* font = nullptr;
    CDlgHelper_Frame* frame = nullptr;
    CDlgHelper_Mask* mask = nullptr;
    CDlgHelper_Shadow* shadow = nullptr;
    std::unique_ptr<CWnd> owned; // the control when the page made it for this row
};

// A row's field of one element, in the form its control shows it.
struct RowField {
    double number = 0;
    CString text;
    bool checked = false;
    int option = 0;
    Gdiplus::ARGB color = 0;
    GGauge::FillHelper* fill = nullptr;
    GGauge::GBorderSetting* border = nullptr;
    GGauge::GFontSetting* font = nullptr;
    GGauge::FillHelperEx* rim = nullptr;
    GGauge::MaskHelper* mask = nullptr;
    GGauge::ShadowHelper* shadow = nullptr;
    // The block of a panel row whose fields the element keeps apart
    // (BackgroundWith, FontWith), assembled for this answer; fill or font
    // points at it.
    std::shared_ptr<GGauge::FillHelper> assembledFill;
    std::shared_ptr<GGauge::GFontSetting> assembledFont;
};

// What the providers of a page are built for.
struct PageContext {
    bool vertical = false;
    int typeId = 0;
};

// Adds an element of the type id (one the page serves) to the root, in a layer
// of its own, with values in every field the page edits that differ from the
// class's defaults and from each other, and returns the object the page edits;
// the root owns it.
using SampleMaker = GGauge::GObject* (*)(GGauge::GDataRoot& root, int typeId);

// A sample's usual start: a new element of class E in a new layer of the
// root (given the orientation when one is asked for); the root owns both.
template <class E>
E* AddInOwnLayer(GGauge::GDataRoot& root, int orientation = -1)
{
    auto* layer = new GGauge::GGroupLayer;
    if (orientation >= 0)
        layer->m_orientation = orientation;
    root.AddLayer(layer);
    auto* element = new E;
    root.AddMember(layer, element);
    return element;
}

// What the tests and the page sheet see of a bound page.
class IBoundPage {
public:
    virtual ~IBoundPage() = default;
    virtual size_t RowCount() const = 0;
    virtual const RowShape& Row(size_t index) const = 0;
    virtual RowControl& Control(size_t index) = 0;
    // The row's field of the element; all empty when the element is not of
    // the page's class.
    virtual RowField FieldOf(size_t index, GGauge::GObject& element) = 0;
    // Copies the row's field from one element to the other (false when
    // either is not of the page's class).
    virtual bool CopyField(size_t index, GGauge::GObject& to, GGauge::GObject& from) = 0;
    // The table's sample of the type in the root, or null when the table has
    // none.
    // Returns a new object; the root owns it.
    virtual GGauge::GObject* MakeSample(GGauge::GDataRoot& root, int typeId) const = 0;
    // An element of the page's class with the class's defaults.
    // Returns a new object; the caller owns it.
    virtual GGauge::GObject* NewBlankElement() const = 0;
};

namespace page_binding {

// The byte form of an object (its Serialize).
std::vector<uint8_t> ByteForm(GGauge::GObject& object);
// Whether two objects have the same byte form, for telling a real change from
// none: their pictures are compared as pictures (copies sharing their pixels
// are the same picture at once), so that an edit of an element with a large
// picture encodes nothing.
bool SameByteForm(GGauge::GObject& a, GGauge::GObject& b);

// The controls each row needs, made when the page object is: the page's own
// members where the page has them (the picture-style base's pickers and
// panels), otherwise objects the row owns.
void AllocateControl(const RowShape& row, RowControl& control, CDlgSettingUserImage* userImage,
                     bool& backgroundTaken, bool& borderTaken, bool& styleTaken, bool& placementTaken);
// The data exchange of the row's template edit.
void ExchangeControl(CDataExchange* pDX, const RowShape& row, RowControl& control);
// The row's window over its placeholder (or the template's check box), its
// limits, and its entry in the page's repaint or panel list.
void CreateControl(CDlgSettingBase& page, const RECT& placeholder, const RowShape& row, RowControl& control);
// Shows or enables the control of a row, or a template child of that id.
void ApplyRuleTo(CWnd& page, int id, RowControl* control, bool shown, bool on);
// The element's layer orientation makes its linear elements vertical (2, 3).
bool IsVerticalLayer(const GGauge::GObject& element);
// The designer's canvases, after a live change that records nothing.
void RefreshPreviews();
// The registry's current item.
GGauge::GObject* RegistrySelection();

// Integers from a number edit: truncated toward zero, kept inside the int
// range (a value the edit does not clamp can be anything).
inline int TruncateToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

template <class F>
void SetNumeric(F& field, double v)
{
    if constexpr (std::is_integral_v<F>)
        field = static_cast<F>(TruncateToInt(v));
    else
        field = static_cast<F>(v);
}

} // namespace page_binding

// One row of a page table for elements of class T.
template <class T>
struct PageRow : RowShape {
    std::function<NumberLimits(T&)> limitsFor;
    std::function<double(T&)> getNumber;
    std::function<void(T&, double)> setNumber;
    std::function<CString(T&)> getText;
    std::function<void(T&, const CString&)> setText;
    std::function<bool(T&)> getChecked;
    std::function<void(T&, bool)> setChecked;
    std::function<int(T&)> getOption;
    std::function<void(T&, int)> setOption;
    std::function<CSelectOnePicture*(T&, const PageContext&)> provider;
    std::function<Gdiplus::ARGB(T&)> getColor;
    std::function<void(T&, Gdiplus::ARGB)> setColor;
    std::function<GGauge::FillHelper&(T&)> fill;
    std::function<GGauge::GBorderSetting&(T&)> border;
    std::function<GGauge::GFontSetting&(T&)> font;
    std::function<GGauge::FillHelperEx&(T&)> rim;
    std::function<GGauge::MaskHelper&(T&)> mask;
    std::function<GGauge::ShadowHelper&(T&)> shadow;
    // Background and font rows over fields the element keeps apart: the
    // block assembled from them, and the block written back into them.
    std::function<GGauge::FillHelper(T&)> getFill;
    std::function<void(T&, const GGauge::FillHelper&)> setFill;
    std::function<GGauge::GFontSetting(T&)> getFont;
    std::function<void(T&, const GGauge::GFontSetting&)> setFont;
    // The row's field copied from one element to another.
    std::function<void(T& to, T& from)> copyField;

    // The field is shown by the row but written by the page's own hook.
    PageRow StoredByPage() const
    {
        PageRow r = *this;
        r.storedByPage = true;
        return r;
    }
    // The control id of the colour button a colour row creates.
    PageRow WithControlId(int id) const
    {
        PageRow r = *this;
        r.createdId = id;
        return r;
    }
};

// Rules: the controls of `ids` (rows or other template children) are shown,
// or enabled, exactly while `holds` answers true.
enum class RuleEffect { Shown, Enabled };

template <class T>
struct RuleView {
    CWnd& page;
    T* element; // the element loaded or edited; null before the first Load
    bool Checked(int id) const { return IsBoxChecked(&page, id); }
};

template <class T>
struct PageRule {
    std::vector<int> ids;
    RuleEffect effect = RuleEffect::Shown;
    std::function<bool(const RuleView<T>&)> holds;
};

template <class T>
struct PageTable {
    UINT templateId = 0;
    PictureStyle pictureStyle = PictureStyle::None;
    // Picture-style pages switch the panels to the loaded element's style kind.
    bool styleKindOnLoad = true;
    bool orientation = false;
    bool maskProtocol = false;
    std::vector<PageRow<T>> rows = {};
    std::vector<PageRule<T>> rules = {};
    // Each may refuse an edited element (false): nothing is recorded and the
    // controls show the element again.
    std::vector<std::function<bool(const T&)>> validators = {};
    SampleMaker sample = nullptr;
    // The command for an edited copy; a CCommandNormal<T> when not given.
    // Returns a new object; the data manager owns it once executed.
    std::function<CCommand*(T& edited)> command = {};
    // After a recorded edit the page is loaded from the element again: for
    // pages whose controls show more than their rows (state cells, option
    // thumbnails drawn with the element's values, panels enabled by style).
    bool reloadAfterEdit = false;
};

// A command carrying the edited copy as its new state.
// Returns a new object; the data manager owns it once executed.
template <class C>
CCommand* NewEditCommand(C& edited)
{
    auto* command = new CCommandNormal<C>;
    CommandStateTraits<C>::Copy(command->m_newState, edited);
    return command;
}

// The command of the edited element's own class, for a page serving several
// classes: the first of Classes the element is, else T.
// Returns a new object; the data manager owns it once executed.
template <class T, class... Classes>
CCommand* NewEditCommandOfOwnClass(T& edited)
{
    CCommand* command = nullptr;
    auto tryClass = [&](auto* tag) {
        using C = std::remove_pointer_t<decltype(tag)>;
        if (!command)
            if (auto* own = dynamic_cast<C*>(&edited))
                command = NewEditCommand<C>(*own);
    };
    (tryClass(static_cast<Classes*>(nullptr)), ...);
    return command ? command : NewEditCommand<T>(edited);
}

// The builders of the rows of a table for elements of class T.
template <class T>
struct Rows {
    template <class A>
    static auto& Ref(T& element, const A& field)
    {
        if constexpr (std::is_member_object_pointer_v<A>)
            return element.*field;
        else
            return field(element);
    }

    template <class A>
    static PageRow<T> Base(int id, RowKind kind, const A& field)
    {
        PageRow<T> r;
        r.id = id;
        r.kind = kind;
        r.copyField = [field](T& to, T& from) { Ref(to, field) = Ref(from, field); };
        return r;
    }

    template <class A>
    static PageRow<T> Number(int id, A field, NumberLimits limits)
    {
        PageRow<T> r = Base(id, RowKind::Number, field);
        r.limits = limits;
        r.getNumber = [field](T& e) { return static_cast<double>(Ref(e, field)); };
        r.setNumber = [field](T& e, double v) { page_binding::SetNumeric(Ref(e, field), v); };
        return r;
    }
    // A number edit whose limits depend on the element (set again by Load).
    template <class A>
    static PageRow<T> Number(int id, A field, std::function<NumberLimits(T&)> limitsFor)
    {
        PageRow<T> r = Number(id, field, NumberLimits{});
        r.limitsFollowElement = true;
        r.limitsFor = std::move(limitsFor);
        return r;
    }

    template <class A>
    static PageRow<T> Text(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Text, field);
        r.getText = [field](T& e) { return CString(Ref(e, field)); };
        r.setText = [field](T& e, const CString& text) { Ref(e, field) = text; };
        return r;
    }

    // Ticked while the field is non-zero; stores 1 or 0.
    template <class A>
    static PageRow<T> Check(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Check, field);
        r.getChecked = [field](T& e) { return Ref(e, field) != 0; };
        r.setChecked = [field](T& e, bool on) { Ref(e, field) = on ? 1 : 0; };
        return r;
    }
    // Ticked while the field is zero; stores 0 or 1.
    template <class A>
    static PageRow<T> InvertedCheck(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::InvertedCheck, field);
        r.getChecked = [field](T& e) { return Ref(e, field) == 0; };
        r.setChecked = [field](T& e, bool on) { Ref(e, field) = on ? 0 : 1; };
        return r;
    }
    static PageRow<T> CheckWith(int id, std::function<bool(T&)> get, std::function<void(T&, bool)> set,
                                std::function<void(T&, T&)> copyField)
    {
        PageRow<T> r;
        r.id = id;
        r.kind = RowKind::Check;
        r.getChecked = std::move(get);
        r.setChecked = std::move(set);
        r.copyField = std::move(copyField);
        return r;
    }

    template <class A>
    static PageRow<T> Picker(int id, A field, std::function<CSelectOnePicture*(T&, const PageContext&)> provider)
    {
        PageRow<T> r = Base(id, RowKind::Picker, field);
        r.getOption = [field](T& e) { return static_cast<int>(Ref(e, field)); };
        r.setOption = [field](T& e, int v) { Ref(e, field) = v; };
        r.provider = std::move(provider);
        return r;
    }
    // A picker whose option id is a code of the element's values.
    static PageRow<T> PickerWith(int id, std::function<int(T&)> get, std::function<void(T&, int)> set,
                                 std::function<void(T&, T&)> copyField,
                                 std::function<CSelectOnePicture*(T&, const PageContext&)> provider)
    {
        PageRow<T> r;
        r.id = id;
        r.kind = RowKind::Picker;
        r.getOption = std::move(get);
        r.setOption = std::move(set);
        r.copyField = std::move(copyField);
        r.provider = std::move(provider);
        return r;
    }
    // The picker of the element's style. Apply writes the choice through the
    // picture-style step (ApplyStyle with the pending user picture, or
    // SetStyle for pages without picture styles) before the other rows.
    static PageRow<T> StylePicker(int id, std::function<CSelectOnePicture*(T&, const PageContext&)> provider)
    {
        static_assert(std::is_base_of_v<GGauge::IV3Update, T>, "a style picker edits an element with a style part");
        PageRow<T> r = Picker(id, &GGauge::IV3Update::m_style, std::move(provider));
        r.stylePicker = true;
        r.setOption = nullptr;
        // The style goes with its picture: a picture style carries one.
        r.copyField = [](T& to, T& from) {
            GGauge::IV3Update& a = to;
            const GGauge::IV3Update& b = from;
            a.m_style = b.m_style;
            a.m_fill.m_pictureFlag = b.m_fill.m_pictureFlag;
            a.m_fill.m_pictureMode = b.m_fill.m_pictureMode;
            a.m_fill.m_picture.CopyFrom(b.m_fill.m_picture);
        };
        return r;
    }

    // The picker of a style the page applies itself (a state's style, a
    // preset) and whose user-picture cell asks for a file: shown by the row,
    // written by the page's own hooks. The tests treat it as the page's style
    // picker.
    static PageRow<T> OwnStylePicker(int id, std::function<int(T&)> get, std::function<void(T&, T&)> copyField,
                                     std::function<CSelectOnePicture*(T&, const PageContext&)> provider)
    {
        static_assert(!std::is_base_of_v<GGauge::IV3Update, T>, "an element with a style part takes StylePicker");
        PageRow<T> r = PickerWith(id, std::move(get), nullptr, std::move(copyField), std::move(provider));
        r.stylePicker = true;
        r.storedByPage = true;
        return r;
    }

    template <class A>
    static PageRow<T> Color(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Color, field);
        r.getColor = [field](T& e) { return static_cast<Gdiplus::ARGB>(Ref(e, field)); };
        r.setColor = [field](T& e, Gdiplus::ARGB c) { Ref(e, field) = c; };
        return r;
    }
    static PageRow<T> ColorWith(int id, std::function<Gdiplus::ARGB(T&)> get,
                                std::function<void(T&, Gdiplus::ARGB)> set, std::function<void(T&, T&)> copyField)
    {
        PageRow<T> r;
        r.id = id;
        r.kind = RowKind::Color;
        r.getColor = std::move(get);
        r.setColor = std::move(set);
        r.copyField = std::move(copyField);
        return r;
    }

    struct BackgroundOptions {
        int colorOrder = 0; // or kColorOrderByOrientation
        bool noFill = true;
        bool writesPlacement = true;
    };
    template <class A>
    static PageRow<T> Background(int id, A field, BackgroundOptions options = {})
    {
        PageRow<T> r = Base(id, RowKind::Background, field);
        r.fill = [field](T& e) -> GGauge::FillHelper& { return Ref(e, field); };
        r.colorOrder = options.colorOrder;
        r.noFill = options.noFill;
        r.writesPlacement = options.writesPlacement;
        return r;
    }
    // A background panel over two colours and a fill type that the element
    // keeps in fields of its own: `get` assembles a fill block of them (no
    // picture), `set` writes the panel's block back.
    static PageRow<T> BackgroundWith(int id, std::function<GGauge::FillHelper(T&)> get,
                                     std::function<void(T&, const GGauge::FillHelper&)> set,
                                     std::function<void(T&, T&)> copyField, BackgroundOptions options = {})
    {
        PageRow<T> r;
        r.id = id;
        r.kind = RowKind::Background;
        r.getFill = std::move(get);
        r.setFill = std::move(set);
        r.copyField = std::move(copyField);
        r.colorOrder = options.colorOrder;
        r.noFill = options.noFill;
        r.writesPlacement = false; // the assembled block has no picture to place
        return r;
    }
    template <class A>
    static PageRow<T> Border(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Border, field);
        r.border = [field](T& e) -> GGauge::GBorderSetting& { return Ref(e, field); };
        return r;
    }
    template <class A>
    static PageRow<T> Font(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Font, field);
        r.font = [field](T& e) -> GGauge::GFontSetting& { return Ref(e, field); };
        return r;
    }
    // A font panel over a face, size, colour and bold flag that the element
    // keeps in fields of its own.
    static PageRow<T> FontWith(int id, std::function<GGauge::GFontSetting(T&)> get,
                               std::function<void(T&, const GGauge::GFontSetting&)> set,
                               std::function<void(T&, T&)> copyField)
    {
        PageRow<T> r;
        r.id = id;
        r.kind = RowKind::Font;
        r.getFont = std::move(get);
        r.setFont = std::move(set);
        r.copyField = std::move(copyField);
        return r;
    }
    // The rim of a frame.
    template <class A>
    static PageRow<T> Frame(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Frame, field);
        r.rim = [field](T& e) -> GGauge::FillHelperEx& { return Ref(e, field); };
        return r;
    }
    template <class A>
    static PageRow<T> Mask(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Mask, field);
        r.mask = [field](T& e) -> GGauge::MaskHelper& { return Ref(e, field); };
        return r;
    }
    template <class A>
    static PageRow<T> Shadow(int id, A field)
    {
        PageRow<T> r = Base(id, RowKind::Shadow, field);
        r.shadow = [field](T& e) -> GGauge::ShadowHelper& { return Ref(e, field); };
        return r;
    }
};

template <class T, class PageBase = CDlgSettingBase>
class CBoundPage : public PageBase, public IBoundPage {
public:
    using Traits = CommandStateTraits<T>;
    static constexpr bool kUserImage = std::is_base_of_v<CDlgSettingUserImage, PageBase>;

    explicit CBoundPage(const PageTable<T>& table) : PageBase(table.templateId), m_table(table)
    {
        m_controls.resize(table.rows.size());
        bool background = false, border = false, style = false, placement = false;
        CDlgSettingUserImage* userImage = nullptr;
        if constexpr (kUserImage)
            userImage = this;
        for (size_t i = 0; i < table.rows.size(); ++i)
            page_binding::AllocateControl(table.rows[i], m_controls[i], userImage, background, border, style,
                                          placement);
    }
    // The window goes first, while every control's object still exists: a
    // control losing the focus on the way out must not reach a half-destroyed
    // page.
    ~CBoundPage() override
    {
        m_closing = true;
        if (this->m_hWnd)
            this->DestroyWindow();
    }

    void Load(GGauge::GObject* item) override
    {
        T* element = dynamic_cast<T*>(item);
        m_loaded = element;
        if (!element)
            return;
        m_context.typeId = element->m_typeId;
        m_context.vertical = m_table.orientation && page_binding::IsVerticalLayer(*element);
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            LoadRow(m_table.rows[i], m_controls[i], *element);
        if constexpr (kUserImage && std::is_base_of_v<GGauge::IV3Update, T>) {
            if (m_table.pictureStyle != PictureStyle::None && m_table.styleKindOnLoad)
                FollowStyleKind(*element);
        }
        LoadMore(*element);
        RunRules();
    }

    void Apply() override
    {
        if (m_closing)
            return;
        T* selected = dynamic_cast<T*>(page_binding::RegistrySelection());
        if (!selected || !g_pDataMgr) {
            this->SetPendingPicture(nullptr);
            return;
        }
        m_loaded = selected;
        if constexpr (Traits::kExecuteRecordsTargetOnly)
            ApplyInPlace(*selected);
        else
            ApplyToCopy(*selected);
        RunRules();
    }

    // IBoundPage
    size_t RowCount() const override { return m_table.rows.size(); }
    const RowShape& Row(size_t index) const override { return m_table.rows[index]; }
    RowControl& Control(size_t index) override { return m_controls[index]; }
    RowField FieldOf(size_t index, GGauge::GObject& object) override
    {
        RowField out;
        T* e = dynamic_cast<T*>(&object);
        if (!e || index >= m_table.rows.size())
            return out;
        const PageRow<T>& r = m_table.rows[index];
        if (r.getNumber)
            out.number = r.getNumber(*e);
        if (r.getText)
            out.text = r.getText(*e);
        if (r.getChecked)
            out.checked = r.getChecked(*e);
        if (r.getOption)
            out.option = r.getOption(*e);
        if (r.getColor)
            out.color = r.getColor(*e);
        if (r.fill)
            out.fill = &r.fill(*e);
        else if (r.getFill)
            out.fill = (out.assembledFill = std::make_shared<GGauge::FillHelper>(r.getFill(*e))).get();
        if (r.border)
            out.border = &r.border(*e);
        if (r.font)
            out.font = &r.font(*e);
        else if (r.getFont)
            out.font = (out.assembledFont = std::make_shared<GGauge::GFontSetting>(r.getFont(*e))).get();
        if (r.rim)
            out.rim = &r.rim(*e);
        if (r.mask)
            out.mask = &r.mask(*e);
        if (r.shadow)
            out.shadow = &r.shadow(*e);
        return out;
    }
    bool CopyField(size_t index, GGauge::GObject& to, GGauge::GObject& from) override
    {
        T* a = dynamic_cast<T*>(&to);
        T* b = dynamic_cast<T*>(&from);
        if (!a || !b || index >= m_table.rows.size() || !m_table.rows[index].copyField)
            return false;
        m_table.rows[index].copyField(*a, *b);
        return true;
    }
    // Returns a new object; the root owns it.
    GGauge::GObject* MakeSample(GGauge::GDataRoot& root, int typeId) const override
    {
        return m_table.sample ? m_table.sample(root, typeId) : nullptr;
    }

    // Returns a new object; the caller owns it.
    GGauge::GObject* NewBlankElement() const override { return new T; }

    const PageTable<T>& Table() const { return m_table; }
    // The control of the row with that id, or null.
    RowControl* ControlOf(int id)
    {
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            if (m_table.rows[i].id == id)
                return &m_controls[i];
        return nullptr;
    }

protected:
    // Values that are not a row: loaded after the rows, stored after them.
    virtual void LoadMore(T&) {}
    virtual void StoreMore(T&) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        PageBase::DoDataExchange(pDX);
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            page_binding::ExchangeControl(pDX, m_table.rows[i], m_controls[i]);
    }

    BOOL OnInitDialog() override
    {
        PageBase::OnInitDialog();
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            page_binding::CreateControl(*this, this->PlaceholderRect(m_table.rows[i].id), m_table.rows[i],
                                        m_controls[i]);
        return TRUE;
    }

    // Check rows: the page flips its box and applies.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) == BN_CLICKED) {
            for (const PageRow<T>& r : m_table.rows) {
                if (r.id == id && (r.kind == RowKind::Check || r.kind == RowKind::InvertedCheck)) {
                    FlipBoxOnClick(this, id);
                    Apply();
                    return TRUE;
                }
            }
        }
        return PageBase::OnCommand(wParam, lParam);
    }

    // The frame panel's message (the framework's map has none for it).
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_FRAME_CHANGED) {
            Apply();
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        return PageBase::OnWndMsg(message, wParam, lParam, pResult);
    }

    // The style picker runs the style-picked switch; every other picker applies.
    LRESULT OnSelectOneChanged(WPARAM wParam, LPARAM lParam) override
    {
        auto* picker = reinterpret_cast<CBtnSelectOne*>(wParam);
        if constexpr (kUserImage) {
            if (picker && picker == &this->m_stylePicker && m_table.pictureStyle != PictureStyle::None) {
                switch (m_table.pictureStyle) {
                case PictureStyle::WithShadow: this->OnStyleChosenWithShadow(picker, FirstShadow()); break;
                case PictureStyle::WithFrame: this->OnStyleChosenWithFrame(picker, FirstFrame()); break;
                default: this->OnStyleChosen(picker); break;
                }
                RunRules();
                return 0;
            }
        }
        return PageBase::OnSelectOneChanged(wParam, lParam);
    }

    // The mask protocol's live step: the element follows the drag, nothing
    // is recorded.
    LRESULT OnMaskChanging(WPARAM wParam, LPARAM lParam) override
    {
        if (!m_table.maskProtocol)
            return PageBase::OnMaskChanging(wParam, lParam);
        T* selected = dynamic_cast<T*>(page_binding::RegistrySelection());
        for (size_t i = 0; selected && i < m_table.rows.size(); ++i) {
            const PageRow<T>& r = m_table.rows[i];
            if (r.kind == RowKind::Mask && m_controls[i].mask)
                static_cast<Gdiplus::RectF&>(r.mask(*selected).m_maskRect) = m_controls[i].mask->m_current;
        }
        page_binding::RefreshPreviews();
        return 0;
    }

    void RunRules()
    {
        RuleView<T> view{*this, m_loaded};
        for (const PageRule<T>& rule : m_table.rules) {
            const bool on = !rule.holds || rule.holds(view);
            for (int id : rule.ids)
                page_binding::ApplyRuleTo(*this, id, ControlOf(id), rule.effect == RuleEffect::Shown, on);
        }
    }

    CDlgHelper_Shadow* FirstShadow()
    {
        for (RowControl& c : m_controls)
            if (c.shadow)
                return c.shadow;
        return nullptr;
    }
    CDlgHelper_Frame* FirstFrame()
    {
        for (RowControl& c : m_controls)
            if (c.frame)
                return c.frame;
        return nullptr;
    }

    const PageTable<T>& m_table;
    std::vector<RowControl> m_controls;
    PageContext m_context;
    T* m_loaded = nullptr;
    bool m_closing = false;

private:
    void LoadRow(const PageRow<T>& r, RowControl& c, T& e)
    {
        switch (r.kind) {
        case RowKind::Number:
            if (c.number) {
                if (r.limitsFor)
                    SetEditLimits(*c.number, r.limitsFor(e));
                c.number->SetValue(r.getNumber(e));
            }
            break;
        case RowKind::Text:
            if (c.text) {
                const CString text = r.getText(e);
                if (c.text->m_hWnd)
                    c.text->SetWindowText(text);
                c.text->m_strLastText = text;
            }
            break;
        case RowKind::Check:
        case RowKind::InvertedCheck: SetBoxChecked(this, r.id, r.getChecked(e)); break;
        case RowKind::Picker:
            if (c.picker) {
                c.picker->SetProvider(r.provider ? r.provider(e, m_context) : nullptr);
                c.picker->UpdatePictures(TRUE);
                c.picker->m_selectedId = r.getOption(e);
                c.picker->UpdatePictures(FALSE);
                if (c.picker->m_hWnd)
                    c.picker->InvalidateRect(nullptr, TRUE);
            }
            break;
        case RowKind::Color:
            if (c.color) {
                c.color->m_color = r.getColor(e);
                if (c.color->m_hWnd)
                    c.color->InvalidateRect(nullptr, TRUE);
            }
            break;
        case RowKind::Background:
            if (c.background) {
                c.background->m_noFillOffered = r.noFill ? 1 : 0;
                const int order = r.colorOrder == kColorOrderByOrientation ? (m_context.vertical ? 1 : 0)
                                                                           : r.colorOrder;
                if (r.fill)
                    c.background->LoadFill(r.fill(e), order);
                else if (r.getFill)
                    c.background->LoadFill(r.getFill(e), order);
            }
            break;
        case RowKind::Border:
            if (c.border)
                c.border->LoadBorder(r.border(e));
            break;
        case RowKind::Font:
            if (c.font && r.font)
                c.font->LoadFont(r.font(e));
            else if (c.font && r.getFont)
                c.font->LoadFont(r.getFont(e));
            break;
        case RowKind::Frame:
            if (c.frame)
                c.frame->LoadFrame(r.rim(e));
            break;
        case RowKind::Mask:
            if (c.mask)
                c.mask->LoadMask(r.mask(e), LayerOf(e));
            break;
        case RowKind::Shadow:
            if (c.shadow)
                c.shadow->LoadShadow(r.shadow(e));
            break;
        }
    }

    void StoreRow(const PageRow<T>& r, RowControl& c, T& edited, T& selected)
    {
        if (r.storedByPage)
            return;
        switch (r.kind) {
        case RowKind::Number:
            if (c.number && r.setNumber)
                r.setNumber(edited, c.number->m_dValue);
            break;
        case RowKind::Text:
            if (c.text && r.setText) {
                CString text;
                if (c.text->m_hWnd)
                    c.text->GetWindowText(text);
                r.setText(edited, text);
            }
            break;
        case RowKind::Check:
        case RowKind::InvertedCheck:
            if (r.setChecked)
                r.setChecked(edited, IsBoxChecked(this, r.id));
            break;
        case RowKind::Picker:
            if (c.picker && r.setOption)
                r.setOption(edited, c.picker->m_selectedId);
            break;
        case RowKind::Color:
            if (c.color && r.setColor)
                r.setColor(edited, c.color->m_color);
            break;
        case RowKind::Background:
            if (c.background && r.fill) {
                c.background->StoreFill(r.fill(edited), r.writesPlacement);
            } else if (c.background && r.getFill && r.setFill) {
                GGauge::FillHelper fill = r.getFill(edited);
                c.background->StoreFill(fill, r.writesPlacement);
                r.setFill(edited, fill);
            }
            break;
        case RowKind::Border:
            if (c.border)
                c.border->StoreBorder(r.border(edited));
            break;
        case RowKind::Font:
            if (c.font && r.font) {
                c.font->StoreFont(r.font(edited));
            } else if (c.font && r.getFont && r.setFont) {
                GGauge::GFontSetting font = r.getFont(edited);
                c.font->StoreFont(font);
                r.setFont(edited, font);
            }
            break;
        case RowKind::Frame:
            if (c.frame)
                c.frame->StoreFrame(r.rim(edited));
            break;
        case RowKind::Mask:
            if (c.mask)
                c.mask->StoreMask(r.mask(selected), r.mask(edited), LayerOf(edited));
            break;
        case RowKind::Shadow:
            if (c.shadow)
                c.shadow->StoreShadow(r.shadow(edited));
            break;
        }
    }

    static GGauge::GGroup* LayerOf(T& e)
    {
        if constexpr (std::is_base_of_v<GGauge::GMember, T>)
            return e.m_layer;
        else
            return nullptr;
    }

    // The picture-style step: the pending user picture (or the picker's
    // style) becomes the copy's style before the rows write their values.
    void ApplyPictureStyle(T& edited)
    {
        std::unique_ptr<GPictureHolder> pending(this->TakePendingPicture());
        if constexpr (std::is_base_of_v<GGauge::IV3Update, T>) {
            bool picked = false;
            for (size_t i = 0; i < m_table.rows.size(); ++i) {
                const PageRow<T>& r = m_table.rows[i];
                if (!r.stylePicker || !m_controls[i].picker)
                    continue;
                const int style = m_controls[i].picker->m_selectedId;
                if (m_table.pictureStyle == PictureStyle::None)
                    edited.SetStyle(style);
                else
                    edited.ApplyStyle(pending.get(), style);
                picked = true;
                break;
            }
            // A picture-style page without a style picker keeps the
            // element's style; a chosen picture still becomes it.
            if (!picked && m_table.pictureStyle != PictureStyle::None)
                edited.ApplyStyle(pending.get(), edited.m_style);
        }
    }

    bool Refused(const T& edited) const
    {
        for (const auto& valid : m_table.validators)
            if (valid && !valid(edited))
                return true;
        return false;
    }

    // The refusal: nothing recorded, the controls show the element again.
    void ShowAgain(T& selected)
    {
        Load(&selected);
        this->Refresh();
    }

    // Returns a new object; the data manager owns it once executed.
    CCommand* MakeCommand(T& edited)
    {
        return m_table.command ? m_table.command(edited) : NewEditCommand<T>(edited);
    }

    void ApplyToCopy(T& selected)
    {
        std::unique_ptr<T> edited(dynamic_cast<T*>(static_cast<GGauge::GObject*>(selected.Clone())));
        if (!edited) {
            this->SetPendingPicture(nullptr);
            return;
        }
        // A chosen picture becomes the element's style whatever the style
        // picker shows (the own-picture button of a page whose panel mode
        // follows the style switch only can be on for a drawn style); the
        // picker then shows the style the element has, or the next edit
        // would put the picker's style back and drop the picture.
        const bool pictureChosen = this->m_pUserPicture != nullptr && m_table.pictureStyle != PictureStyle::None;
        ApplyPictureStyle(*edited);
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            StoreRow(m_table.rows[i], m_controls[i], *edited, selected);
        StoreMore(*edited);
        if (Refused(*edited)) {
            ShowAgain(selected);
            return;
        }
        if (!page_binding::SameByteForm(*edited, selected)) {
            if (CCommand* command = MakeCommand(*edited)) {
                g_pDataMgr->ExecuteCommand(command);
                if (m_table.reloadAfterEdit)
                    Load(&selected);
            }
        }
        if (pictureChosen)
            ShowStyleOf(selected);
    }

    // The style picker's row loaded from the element.
    void ShowStyleOf(T& element)
    {
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            if (m_table.rows[i].stylePicker)
                LoadRow(m_table.rows[i], m_controls[i], element);
    }

    // Layers: the command's Execute only records its target, so the page
    // writes the layer itself between the two snapshots.
    void ApplyInPlace(T& selected)
    {
        this->SetPendingPicture(nullptr);
        const std::vector<uint8_t> before = page_binding::ByteForm(selected);
        auto command = std::make_unique<CCommandNormal<T>>();
        Traits::Copy(command->m_oldState, selected);
        for (size_t i = 0; i < m_table.rows.size(); ++i)
            StoreRow(m_table.rows[i], m_controls[i], selected, selected);
        StoreMore(selected);
        if (Refused(selected)) {
            Traits::Copy(selected, command->m_oldState);
            ShowAgain(selected);
            return;
        }
        if (page_binding::ByteForm(selected) == before)
            return;
        Traits::Copy(command->m_newState, selected);
        g_pDataMgr->ExecuteCommand(command.release());
        if (m_table.reloadAfterEdit)
            Load(&selected);
    }

    // Load's style-kind step: the panels show the colour or the picture
    // controls, and the panels that follow the style are enabled only for a
    // drawn style.
    void FollowStyleKind(T& e)
    {
        const int kind = static_cast<GGauge::IPictureStyle&>(e).GetStyleKind(e.m_style);
        if (kind < 0 || kind > 2)
            return;
        const BOOL drawn = kind == 0 ? TRUE : FALSE;
        for (RowControl& c : m_controls) {
            if (c.shadow)
                c.shadow->EnableControls(drawn);
            if (c.mask)
                c.mask->EnableControls(drawn);
            if (c.frame)
                c.frame->EnableControls(drawn);
        }
        this->ShowPictureMode(kind != 0, kind == 2);
    }
};
