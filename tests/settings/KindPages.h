#pragma once
// Two pages made for the tests only, built on tables that use the row kinds,
// flags, rules and validators the program's pages of this slice do not: a
// frame page (a picture-style page whose frame panel follows the style) and
// a readout page (a plain picker, colour buttons, an inverted check box, a
// rule and a pair that the page refuses). They run through the same table
// tests as the program's pages.

#include "settings/SettingPages.h"

#include <vector>

namespace page_test {

std::vector<SettingPageEntry> KindTestPages();

// The ids the readout page's rule switches.
inline constexpr int kReadoutItalicBox = 251;
inline constexpr int kReadoutDecimalsEdit = 286;
inline constexpr int kReadoutFractionCaption = 230;

} // namespace page_test
