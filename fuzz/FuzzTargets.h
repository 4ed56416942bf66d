#pragma once
// The checks behind the fuzz targets. Each takes one input, runs it through
// the code under test and returns an empty text when every property held, or
// a description of the first one that did not. The libFuzzer programs in
// fuzz/entry abort on a description; the corpus replay test reports it.
//
// Only the archive's own exception is an expected way for a read to fail:
// any other exception leaves these functions, and both callers treat that as
// a finding too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GGauge {
class GObject;
}

namespace veltrano::fuzz {

// The first byte picks a node class (modulo the class count); the rest is
// read by that class's Serialize. A failed read must leave the node's stored
// bytes as they were; a successful one must store bytes that a fresh node of
// the class reads back and stores identically, and a clone of the node must
// store the same bytes.
std::string CheckArchiveInput(const uint8_t* data, size_t size);

// The input is decoded by Bitmap::FromStream, by the byte decoder and by the
// file loader (from a file written in a private folder). Every decoded image
// must lie within the size caps and draw onto a canvas; one of up to a
// megapixel must also encode to PNG and decode back to the same size and
// pixels.
std::string CheckImageInput(const uint8_t* data, size_t size);

// The first byte picks a check: UTF-8, UTF-16 or wide text against an
// independent codec, the converters' size and short-buffer rules, one
// formatter directive against the C library in the C locale (plain, va_list
// and bounded forms), or the ASCII case helpers.
std::string CheckTextInput(const uint8_t* data, size_t size);

// The archive target's node classes, in the order the first byte picks them.
int ArchiveClassCount();
const char* ArchiveClassName(int index);
std::unique_ptr<GGauge::GObject> MakeArchiveNode(int index);

} // namespace veltrano::fuzz
