#pragma once
// Whether what a top-level window shows is what it would show if every one of
// its windows painted afresh: its pixels are taken, the surface is blanked
// with a colour no window paints, every window is invalidated (frames and
// backgrounds too), `settle` runs the loop until painting is done, and the two
// pictures must agree pixel for pixel. A window that was not repainted after
// a change, or one that paints nothing where it shows, makes a difference.

#include "platform/base/WinTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

testing::AssertionResult MatchesFreshPaint(HWND topLevel, const std::function<void()>& settle,
                                           const std::string& pictureName = {});
