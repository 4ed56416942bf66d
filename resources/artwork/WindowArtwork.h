#pragma once
// The main window's bars and what sits on them (title-bar buttons, page tabs,
// undo and redo, web link, about), the pop-up host's frame, and the dark
// preview bar with its buttons and the palette buttons. Button skins are
// opaque, their corners painted with the bar rows behind them.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

void DrawMainFrame(ArtCanvas& c);
void DrawPopupHostFrame(ArtCanvas& c);
void DrawWindowButtons(ArtCanvas& c);
void DrawAboutButton(ArtCanvas& c);
void DrawWebLink(ArtCanvas& c);
// Ten frames: normal, hover, current page, current page hovered, with the
// animation steps between them.
void DrawPageTab(ArtCanvas& c, const wchar_t* label);
// Frames disabled, normal, pressed of an anticlockwise (undo) or clockwise
// (redo) arrow.
void DrawHistoryButton(ArtCanvas& c, int frameWidth, bool redo);
void DrawRunPause(ArtCanvas& c);
void DrawDarkBar(ArtCanvas& c);
void DrawChannelButton(ArtCanvas& c);
void DrawValueButton(ArtCanvas& c);
void DrawPaletteButton(ArtCanvas& c);

} // namespace artwork
