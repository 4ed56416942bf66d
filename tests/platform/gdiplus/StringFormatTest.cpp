/*
 * Checks the starting values of a StringFormat, the two shared generic formats, copying, and the
 * refusal of out-of-range values. Formats are read back through their getters, and InternalPadded
 * tells the default layout from the typographic one. Setters return a status that GetLastStatus
 * also reports.
 */
#include "platform/gdiplus/StringFormat.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Gdiplus;

TEST(StringFormatTest, DefaultsAndGenericFormats)
{
    StringFormat def;
    EXPECT_EQ(def.GetAlignment(), StringAlignmentNear);
    EXPECT_EQ(def.GetLineAlignment(), StringAlignmentNear);
    EXPECT_EQ(def.GetTrimming(), StringTrimmingCharacter);
    EXPECT_EQ(def.GetFormatFlags(), 0);
    EXPECT_EQ(def.GetHotkeyPrefix(), HotkeyPrefixNone);
    EXPECT_TRUE(def.InternalPadded());

    const StringFormat* typo = StringFormat::GenericTypographic();
    ASSERT_NE(typo, nullptr);
    // Repeated calls give the same shared object, so code that needs a variation clones it first,
    // as below.
    EXPECT_EQ(typo, StringFormat::GenericTypographic());
    EXPECT_TRUE(typo->GetFormatFlags() & StringFormatFlagsLineLimit);
    EXPECT_TRUE(typo->GetFormatFlags() & StringFormatFlagsNoClip);
    EXPECT_EQ(typo->GetTrimming(), StringTrimmingNone);
    EXPECT_FALSE(typo->InternalPadded());
    EXPECT_TRUE(StringFormat::GenericDefault()->InternalPadded());

    // Copies and clones keep the typographic layout.
    std::unique_ptr<StringFormat> clone(typo->Clone());
    ASSERT_NE(clone, nullptr);
    clone->SetAlignment(StringAlignmentFar);
    EXPECT_FALSE(clone->InternalPadded());
    EXPECT_EQ(clone->GetFormatFlags(), typo->GetFormatFlags());
    // Changing the clone must not reach the shared format, which other callers also use.
    EXPECT_EQ(typo->GetAlignment(), StringAlignmentNear);
    StringFormat copy(*clone);
    EXPECT_EQ(copy.GetAlignment(), StringAlignmentFar);
    EXPECT_FALSE(StringFormat(typo).InternalPadded());
}

TEST(StringFormatTest, InvalidValuesAreRefusedAndChangeNothing)
{
    StringFormat f;
    f.SetAlignment(StringAlignmentCenter);
    f.SetTrimming(StringTrimmingEllipsisCharacter);
    EXPECT_EQ(f.SetAlignment(static_cast<StringAlignment>(7)), InvalidParameter);
    EXPECT_EQ(f.SetLineAlignment(static_cast<StringAlignment>(-1)), InvalidParameter);
    EXPECT_EQ(f.SetTrimming(static_cast<StringTrimming>(9)), InvalidParameter);
    EXPECT_EQ(f.SetHotkeyPrefix(static_cast<HotkeyPrefix>(3)), InvalidParameter);
    EXPECT_EQ(f.GetAlignment(), StringAlignmentCenter);
    EXPECT_EQ(f.GetLineAlignment(), StringAlignmentNear);
    EXPECT_EQ(f.GetTrimming(), StringTrimmingEllipsisCharacter);
    // Reading the status resets it, so the second call returns Ok; the getters above did not clear
    // it.
    EXPECT_EQ(f.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(f.GetLastStatus(), Ok);

    // The cast selects the constructor taking a pointer, which reports a null source through the
    // status.
    StringFormat fromNull(static_cast<const StringFormat*>(nullptr));
    EXPECT_EQ(fromNull.GetLastStatus(), InvalidParameter);
}
