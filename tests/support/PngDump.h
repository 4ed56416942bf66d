#pragma once
// Writes a test's drawing as a PNG so that a person can look at it: under
// $VELTRANO_TEST_OUTPUT when set, otherwise under /tmp.

#include "platform/gdiplus/Image.h"

#include <string>

bool WriteBitmapPng(Gdiplus::Bitmap& bitmap, const std::string& name);
