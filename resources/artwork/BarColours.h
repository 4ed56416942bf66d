#pragma once
// Row colours of the window bars. Skins of buttons that sit on a bar paint
// their corners with the same rows, so that a button blends into the bar
// wherever it is placed.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

// The main window's 26-pixel title bar (also the pop-up host's 21-pixel one,
// squeezed).
uint32_t TitleBarRow(int y, int height = 26);
// The 44-pixel bottom bar holding tabs and buttons.
uint32_t BottomBarRow(int y);
// The 30-pixel dark preview and palette bar.
uint32_t DarkBarRow(int y);

// Fills the rectangle with rows first..first + h - 1 of a bar.
void FillBarRows(ArtCanvas& c, int x, int y, int w, int h, uint32_t (*row)(int), int first);

} // namespace artwork
