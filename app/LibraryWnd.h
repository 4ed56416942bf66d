#pragma once
// The preset-library page's pieces that stand on their own: the messages its
// thumbnail worker sends and the order in which the worker renders the
// registry's presets.

#include "factories/AtomBase.h"
#include "platform/win32/User.h"

#include <vector>

inline constexpr UINT WM_PRESET_THUMB_READY = WM_USER + 2009;
inline constexpr UINT WM_PRESET_FIRST_READY = WM_USER + 2010;
inline constexpr UINT WM_PRESET_REPAINT = WM_USER + 2011;
inline constexpr UINT WM_PRESET_FIRST_READY_NOLOAD = WM_USER + 2012;

// The chosen preset first, then those after it in the registry's natural
// order (sections 0 to 8, insertion order within one), then those before it,
// nearest first. The natural order when the chosen preset is not filed.
std::vector<CAtomBase*> BuildRenderOrder(const CAtomMap& registry, const CAtomBase* chosen);
