/*
 * Stores text layout settings and hands out two shared preset formats. The alignment, trimming and
 * hotkey setters check their argument first: a bad value leaves the old setting and is remembered
 * in lastStatus_. A later successful call does not clear that error; only reading it does.
 */
#include "platform/gdiplus/StringFormat.h"

namespace Gdiplus {

namespace {

bool ValidAlignment(StringAlignment a)
{
    return a == StringAlignmentNear || a == StringAlignmentCenter || a == StringAlignmentFar;
}

} // namespace

StringFormat::StringFormat(INT formatFlags, LANGID language) : flags_(formatFlags), language_(language) {}

StringFormat::StringFormat(const StringFormat* format)
{
    // Assignment copies lastStatus_ and padded_ too, so a pending error travels with the copy.
    if (format)
        *this = *format;
    else
        lastStatus_ = InvalidParameter;
}

StringFormat* StringFormat::Clone() const { return new StringFormat(*this); }

const StringFormat* StringFormat::GenericDefault()
{
    // Never deleted, so the pointer stays valid even while other statics are destroyed at exit.
    static const StringFormat* const instance = new StringFormat();
    return instance;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static const StringFormat* const instance = [] {
        auto* f = new StringFormat(StringFormatFlagsLineLimit | StringFormatFlagsNoClip |
                                   StringFormatFlagsNoFitBlackBox);
        f->trimming_ = StringTrimmingNone;
        // No public setter reaches padded_, so an unpadded format is only obtained by copying this
        // instance.
        f->padded_ = false;
        return f;
    }();
    return instance;
}

Status StringFormat::SetFormatFlags(INT flags)
{
    flags_ = flags;
    return Ok;
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    if (!ValidAlignment(align))
        return lastStatus_ = InvalidParameter;
    align_ = align;
    return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    if (!ValidAlignment(align))
        return lastStatus_ = InvalidParameter;
    lineAlign_ = align;
    return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    if (trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
        return lastStatus_ = InvalidParameter;
    trimming_ = trimming;
    return Ok;
}

Status StringFormat::SetHotkeyPrefix(HotkeyPrefix prefix)
{
    if (prefix < HotkeyPrefixNone || prefix > HotkeyPrefixHide)
        return lastStatus_ = InvalidParameter;
    hotkey_ = prefix;
    return Ok;
}

Status StringFormat::GetLastStatus() const
{
    // Read and reset: after one failure the first call returns InvalidParameter, the next Ok.
    Status s = lastStatus_;
    lastStatus_ = Ok;
    return s;
}

} // namespace Gdiplus
