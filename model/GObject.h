#pragma once
// The base of every node of a gauge tree: the class's type id, its node kind,
// its names and its byte-block version, and the drawing and hit-test slots
// every element and layer may fill in.
//
// A gauge is a tree of three levels: one root (GDataRoot), its ordered layers
// (GGroup and the layer classes), and each layer's ordered elements (GMember
// and its subclasses). Index 0 of every list is the front: it is drawn last.
//
// Ownership. A root owns the layers it lists, a layer the elements it lists;
// deleting a root deletes the whole tree. Moving a factory's tree into a gauge
// hands the moved nodes over to the gauge while the factory's root still lists
// them (the designer's add-element command inserts them again from there on
// every redo). Each node therefore knows the one container that owns it and,
// after such a move, the container that only lists it (its lender): a
// container deletes only what it owns, a node that leaves the gauge again goes
// back to its lender, and a node that dies makes its lender forget it. No node
// is ever deleted by two containers.

#include "platform/base/CString.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GArchive.h"

namespace GGauge {

// Type ids: they choose an element's setting page, layer-tree icon,
// colour-mode handling and live kind in the display engine.
enum : int {
    GT_OBJECT = 200,
    GT_GROUP = 1500,
    GT_MEMBER = 1501,
    GT_DATA_SYSTEM = 1502,
    GT_DATA_ROOT = 1503,
    GT_GROUP_LAYER = 1505,
    GT_NEEDLE_BAR_LINE = 1506,
    GT_CAP = 1507,
    GT_FRAME_ROUND = 1508,
    GT_FRAME_FAN_SHAPED = 1509,
    GT_FRAME_RECT = 1510,
    GT_FRAME_SEMI_CIRCULAR = 1511,
    GT_FRAME_CAPSULE = 1512,
    GT_NEEDLE_MARKER_LINE = 1513,
    GT_NEEDLE_ROUND = 1515,
    GT_MARKER_ROUND = 1516,
    GT_NEEDLE_THERMOMETER = 1518,
    GT_SCALES_ROUND = 1519,
    GT_SCALES_LINE = 1520,
    GT_SCALES_TEXT_ROUND = 1521,
    GT_SCALES_TEXT_LINE = 1522,
    GT_RANGE_CIRCULAR_ADOM = 1523,
    GT_RANGE_ROUND = 1524,
    GT_RANGE_ROUND_ADOM = 1525,
    GT_RANGE_LINEAR_ADOM = 1526,
    GT_RANGE_LINEAR_RECT = 1527,
    GT_LABEL = 1528,
    GT_NUMERICAL_LED = 1529,
    GT_INDICATOR_STATE = 1530,
    GT_KNOB = 1531,
    GT_IMAGE_KNOB = 1532,
    GT_KNOB_BACK = 1533,
    GT_KNOB_HANDLE = 1534,
    GT_IMAGE_BTN_EX = 1537,
    GT_IMAGE_STATE = 1538,
    GT_IMAGE = 1539,
    GT_PLOT_LAYER = 1540,
    GT_XY_PLOT_LAYER = 1541,
    GT_PLOT_AXES_X = 1542,
    GT_PLOT_AXES_Y = 1543,
    GT_PLOT_LEGEND = 1544,
    GT_PLOT_CHANNEL = 1545,
};

// Node kinds.
enum : int {
    GK_MEMBER = 2000,
    GK_GROUP = 2001,
    GK_ROOT = 2002,
    GK_PLAIN = 2003,
};

class GDataRoot;

// A byte block whose values are out of their domain (a non-finite size or
// angle, a negative tick count): the load is refused like any other archive
// failure and the node keeps what it had.
class GBadValueException : public GArchiveException {
public:
    GBadValueException() : GArchiveException(BadLength) {}
    const char* what() const noexcept override;
};

// Throws GBadValueException unless v is finite.
void RequireFinite(double v);

class GObject {
public:
    GObject() = default;
    virtual ~GObject() = default;

    // A deep copy, in no tree; null for a bare object. Every override keeps
    // this contract.
    // Returns a new object; the caller owns it.
    virtual GObject* Clone() const;
    // Block: type id. The type id belongs to the class: loading reads it and
    // keeps the class's own.
    virtual void Serialize(GArchive& ar);

    int m_typeId = GT_OBJECT;

protected:
    GObject(const GObject&) = default;
    GObject& operator=(const GObject&) = default;
};

class GDataSystem : public GObject {
public:
    GDataSystem();
    // Deleting a node that a lender still lists makes the lender forget it.
    ~GDataSystem() override;

    // Returns a new object; the caller owns it.
    GDataSystem* Clone() const override;
    // Block: the object block, version word, kind, base name, unique name.
    // Like the type id, the kind is the class's own and is not taken from the
    // bytes. A block cut short changes nothing.
    void Serialize(GArchive& ar) override;

    // Draws the node (nothing by default).
    virtual void Draw(Gdiplus::Graphics* g);
    // The node's outline in pixels; null by default.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath();
    // The hit-test region: the region of CreatePath, or null when there is
    // no path.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::Region* CreateRegion();
    virtual bool HasShadow();
    // Draws the drop shadow only; only the display engine calls it.
    virtual void DrawShadow(Gdiplus::Graphics* g);

    // The root the node belongs to: a root itself, a layer's root reference,
    // an element's layer's root; null while the node is in no tree.
    virtual GDataRoot* GetRoot() const;

    // The container (root or group) that deletes this node, null when the
    // caller holds it.
    const GDataSystem* GetOwner() const { return m_owner; }
    // The container that still lists the node after handing it over, or null.
    const GDataSystem* GetLender() const { return m_lender; }

    // The class's default name, as the layer tree shows it for the type.
    const CString& GetTypeName() const { return m_baseName; }

    int m_kind = GK_PLAIN;
    CString m_baseName;
    CString m_uniqueName;
    int m_version = 1;
    int m_loadedVersion = 1;

protected:
    // Copies the type id, kind, names and versions; a copy is in no tree and
    // belongs to its creator.
    GDataSystem(const GDataSystem& other);
    GDataSystem& operator=(const GDataSystem& other);

    // The fields of the data-system block, for restoring them when a
    // subclass's block turns out to be cut short.
    struct BlockFields {
        int kind, version, loadedVersion;
        CString baseName, uniqueName;
    };
    BlockFields SaveBlockFields() const;
    void RestoreBlockFields(const BlockFields& saved);

    // The data-system block, then the subclass's own part, written or read
    // by `part(ar)`. A load whose own part fails puts the block fields back
    // and passes the failure on; the part itself must leave its fields as
    // they were when it fails.
    template <class Part>
    void SerializeBlockThen(GArchive& ar, Part&& part)
    {
        if (ar.IsStoring()) {
            GDataSystem::Serialize(ar);
            part(ar);
            return;
        }
        const BlockFields saved = SaveBlockFields();
        GDataSystem::Serialize(ar);
        try {
            part(ar);
        } catch (...) {
            RestoreBlockFields(saved);
            throw;
        }
    }

    // A container erases the node from its lists without deleting it.
    virtual void ForgetListed(GDataSystem* node);

    // Ownership bookkeeping of containers.
    // The container now owns the node; a previous owner that still lists it
    // becomes its lender.
    static void TakeOwnership(GDataSystem* container, GDataSystem* node);
    // The node leaves its owner: it goes back to its lender, or to the caller.
    static void Release(GDataSystem* node);
    // For a container's destruction or DeleteChildren: deletes the node when
    // the container owns it, otherwise only unlinks it as its lender.
    static void DisposeListed(GDataSystem* container, GDataSystem* node);

private:
    GDataSystem* m_owner = nullptr;
    GDataSystem* m_lender = nullptr;
};

// A loaded version of at least `version`.
inline bool LoadedAtLeast(const GDataSystem& node, int version) { return node.m_loadedVersion >= version; }

} // namespace GGauge
