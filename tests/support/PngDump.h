#pragma once
// Writes a test's drawing as a PNG so that a person can look at it, into the
// test output folder (TestFiles.h).

#include "platform/gdiplus/Image.h"

#include <string>

bool WriteBitmapPng(Gdiplus::Bitmap& bitmap, const std::string& name);
