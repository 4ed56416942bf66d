/*
 * Holds one layer's elements in order, draws them from the last to the first and passes their
 * ownership along as they enter and leave the list. AppendChild checks for null and duplicates
 * before InsertChild; GDataRoot calls InsertChild directly after checks of its own. The value
 * conversions read the scale through virtual getters, so a derived layer changes their results by
 * overriding those.
 */
#include "model/GGroup.h"

#include "model/GDataRoot.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

GGroup::GGroup()
{
    m_typeId = GT_GROUP;
    m_kind = GK_GROUP;
}

GGroup::GGroup(const GGroup& other) : GDataSystem(other) {}

GGroup::~GGroup() { DeleteChildren(); }

void GGroup::CloneChildrenFrom(const GGroup& other)
{
    m_children.reserve(m_children.size() + other.m_children.size());
    for (GMember* child : other.m_children) {
        GMember* copy = child->Clone();
        if (copy)
            AppendChild(copy);
    }
}

GGroup* GGroup::Clone() const
{
    std::unique_ptr<GGroup> copy(new GGroup(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

void GGroup::Draw(Gdiplus::Graphics* g)
{
    for (size_t i = m_children.size(); i-- > 0;)
        m_children[i]->Draw(g);
}

Gdiplus::RectF* GGroup::GetPixelRect(Gdiplus::RectF* out)
{
    if (!out)
        return out;
    *out = m_root ? m_root->GetBounds() : Gdiplus::RectF();
    return out;
}

double GGroup::ValueToFraction(double v) const
{
    const double span = GetValueSpan();
    if (span == 0 || !std::isfinite(v))
        return 0;
    const double f = (v - GetValueMinimum()) / span;
    // Written as a negation so that NaN also gives 0. A negative span works: minimum 100, span
    // -100 and value 25 give 0.75.
    if (!(f > 0))
        return 0;
    return f > 1 ? 1 : f;
}

// With the default scale, 25 is a fraction of 0.25 and gives 30 + 300 x 0.25 = 105.
double GGroup::ValueToAngle(double v) const { return GetStartAngle() + GetSweepAngle() * ValueToFraction(v); }

void GGroup::DrawLayerPart(Gdiplus::Graphics* g, bool staticPart)
{
    if (staticPart)
        Draw(g);
}

void GGroup::DeleteChildren()
{
    // Swapped out first, so a ForgetListed call during disposal cannot alter the list being
    // walked.
    std::vector<GMember*> children;
    children.swap(m_children);
    for (GMember* child : children)
        DisposeListed(this, child);
}

void GGroup::ReleaseChildren()
{
    std::vector<GMember*> children;
    children.swap(m_children);
    for (GMember* child : children) {
        if (child->GetOwner() == this)
            Release(child);
        else
            DisposeListed(this, child); // only lent here: unlink
    }
}

int GGroup::FindChild(const GDataSystem* node) const
{
    auto it = std::find(m_children.begin(), m_children.end(), node);
    return it == m_children.end() ? -1 : int(it - m_children.begin());
}

void GGroup::AppendChild(GMember* member)
{
    if (!member || FindChild(member) >= 0)
        return;
    InsertChild(m_children.size(), member);
}

void GGroup::InsertChild(size_t index, GMember* member)
{
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + std::ptrdiff_t(index), member);
    TakeOwnership(this, member);
    // Called last, when the member is already listed and taken over by this group.
    member->SetLayer(this);
}

bool GGroup::RemoveChild(GMember* member)
{
    const int index = FindChild(member);
    if (index < 0)
        return false;
    m_children.erase(m_children.begin() + index);
    // Ownership decides: an owned member is released to the caller, a lent one is only unlinked.
    if (member->GetOwner() == this)
        Release(member);
    else
        DisposeListed(this, member);
    return true;
}

void GGroup::ForgetListed(GDataSystem* node)
{
    const int index = FindChild(node);
    if (index >= 0)
        m_children.erase(m_children.begin() + index);
}

} // namespace GGauge
