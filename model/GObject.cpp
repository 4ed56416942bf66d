/*
 * Implements the common node data, its byte block and the ownership links that decide which
 * container deletes a node. A node has at most one owner and one lender: TakeOwnership turns the
 * previous owner into the lender, Release reverses that, and DisposeListed deletes only for the
 * owner. The destructor tells a remaining lender to drop its entry. Loading commits names and
 * version only after the whole block has been read.
 */
#include "model/GObject.h"

#include <cmath>
#include <memory>
#include <new>

namespace GGauge {

const char* GBadValueException::what() const noexcept
{
    return "byte block: a stored value is outside its domain";
}

void RequireFinite(double v)
{
    if (!std::isfinite(v))
        throw GBadValueException();
}

// ---- GObject ----------------------------------------------------------------

GObject* GObject::Clone() const { return nullptr; }

void GObject::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue<int32_t>(m_typeId);
    } else {
        // The stored id is read and dropped, but the read is still needed to move the archive on
        // to the next field.
        int32_t typeId = 0;
        ar.ReadValue(typeId);
    }
}

// ---- GDataSystem ------------------------------------------------------------

GDataSystem::GDataSystem() { m_typeId = GT_DATA_SYSTEM; }

// Owner and lender are left out, so a copy starts with both null and belongs to whoever made it.
GDataSystem::GDataSystem(const GDataSystem& other)
    : GObject(other),
      m_kind(other.m_kind),
      m_baseName(other.m_baseName),
      m_uniqueName(other.m_uniqueName),
      m_version(other.m_version),
      m_loadedVersion(other.m_loadedVersion)
{
}

GDataSystem& GDataSystem::operator=(const GDataSystem& other)
{
    if (this != &other) {
        GObject::operator=(other);
        m_kind = other.m_kind;
        m_baseName = other.m_baseName;
        m_uniqueName = other.m_uniqueName;
        m_version = other.m_version;
        m_loadedVersion = other.m_loadedVersion;
    }
    return *this;
}

GDataSystem::~GDataSystem()
{
    if (m_lender) {
        // The link is cleared before the call so the lender sees a node that is already detached.
        // Destructors of derived classes have run by now, so ForgetListed may use the pointer to
        // find its entry but must not rely on derived behaviour.
        GDataSystem* lender = m_lender;
        m_lender = nullptr;
        lender->ForgetListed(this);
    }
}

GDataSystem* GDataSystem::Clone() const { return new GDataSystem(*this); }

GDataSystem::BlockFields GDataSystem::SaveBlockFields() const
{
    return BlockFields{m_kind, m_version, m_loadedVersion, m_baseName, m_uniqueName};
}

void GDataSystem::RestoreBlockFields(const BlockFields& saved)
{
    m_kind = saved.kind;
    m_version = saved.version;
    m_loadedVersion = saved.loadedVersion;
    m_baseName = saved.baseName;
    m_uniqueName = saved.uniqueName;
}

void GDataSystem::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        GObject::Serialize(ar);
        ar.SerializeVersion(m_version, m_loadedVersion);
        ar.WriteValue<int32_t>(m_kind);
        ar.WriteString(m_baseName);
        ar.WriteString(m_uniqueName);
        return;
    }
    GObject::Serialize(ar);
    // Reads go into locals because any of them may throw. Afterwards only the loaded version and
    // the names are stored; m_version and m_kind keep the class's own values.
    int version = m_version;
    int loaded = m_loadedVersion;
    ar.SerializeVersion(version, loaded);
    int32_t kind = 0;
    ar.ReadValue(kind);
    CString baseName, uniqueName;
    ar.ReadString(baseName);
    ar.ReadString(uniqueName);
    m_loadedVersion = loaded;
    m_baseName = baseName;
    m_uniqueName = uniqueName;
}

void GDataSystem::Draw(Gdiplus::Graphics*) {}

Gdiplus::GraphicsPath* GDataSystem::CreatePath() { return nullptr; }

Gdiplus::Region* GDataSystem::CreateRegion()
{
    // The temporary path is freed on return, and the caller receives only the region.
    std::unique_ptr<Gdiplus::GraphicsPath> path(CreatePath());
    if (!path)
        return nullptr;
    return new Gdiplus::Region(path.get());
}

bool GDataSystem::HasShadow() { return false; }

void GDataSystem::DrawShadow(Gdiplus::Graphics*) {}

GDataRoot* GDataSystem::GetRoot() const { return nullptr; }

void GDataSystem::ForgetListed(GDataSystem*) {}

// Example: container A owns a node and B takes it. B becomes the owner and A the lender, so both
// list it but only B deletes it. Taking a node the container already owns changes nothing.
void GDataSystem::TakeOwnership(GDataSystem* container, GDataSystem* node)
{
    GDataSystem* previous = node->m_owner;
    if (previous == container)
        return;
    if (previous) {
        // The previous owner keeps listing the node (a move from a factory's
        // root): it becomes the node's lender. A node is listed by at most its
        // owner and one lender, so an earlier lender lets it go.
        if (node->m_lender && node->m_lender != previous) {
            GDataSystem* earlier = node->m_lender;
            node->m_lender = nullptr;
            earlier->ForgetListed(node);
        }
        node->m_lender = previous;
    }
    node->m_owner = container;
    // A container must not be owner and lender at once, or DisposeListed would take its lender
    // branch and the node would never be deleted.
    if (node->m_lender == container)
        node->m_lender = nullptr;
}

void GDataSystem::Release(GDataSystem* node)
{
    // The lender must be read before it is cleared. With no lender the owner becomes null, and the
    // caller is then responsible for the node.
    node->m_owner = node->m_lender;
    node->m_lender = nullptr;
}

void GDataSystem::DisposeListed(GDataSystem* container, GDataSystem* node)
{
    if (!node)
        return;
    // A lender merely drops its link, and the node lives on with its owner.
    if (node->m_lender == container) {
        node->m_lender = nullptr;
        return;
    }
    if (node->m_owner == container) {
        // If another container still lends this node, the destructor started by the delete makes
        // it forget the entry. A node linked to neither role of this container is left untouched.
        node->m_owner = nullptr;
        delete node;
    }
}

} // namespace GGauge
