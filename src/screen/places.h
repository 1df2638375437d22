#pragma once
// Where things stand on the graphics game screen: text rows and columns
// (from 1) of the 80x25 grid, and pixels of the 640x350 page for what is drawn.
// Every part of the game writes these places by name.

namespace rw::place {

// The three player panels across the top: name, score and free-spin marker.
constexpr int PanelNameRow = 2, PanelScoreRow = 3, PanelMarkerRow = 4, PanelWidth = 10;
// First column of panel p's name and marker lines; the score starts one further right.
constexpr int panelColumn(int p) {
    return 22 * p - 8;
}
// Centre of a name in panel p (the name is centred on it).
constexpr int panelCentre(int p) {
    return 22 * p - 3;
}

// The hub window in the middle of the wheel, ten cells wide, and the round
// number to its right.
constexpr int HubRow = 13, HubCol = 36, RoundLabelCol = 63;

// The key legend down the left side; the F4 line names the sound switch.
constexpr int LegendRow = 12, LegendCol = 1, SoundLabelRow = LegendRow + 3, SoundLabelCol = 2;
// A green bar along the legend's left edge, in pixels.
constexpr int LegendBarX = 0, LegendBarY = 154;

// The seconds left to call a letter, three cells wide.
constexpr int CountdownRow = 15, CountdownCol = 66;

// The message row: the left box from column 1, the right one from 51.
constexpr int MessageRow = 21, MessageCol = 1, RightMessageCol = 51;
// The message boxes in pixels: their lower-left corners, and the first pixel
// row below them that the frame blacks out.
constexpr int MessageBoxY = 292, LeftMessageBoxX = 0, RightMessageBoxX = 400, BelowMessageY = 293;

// The guess (and the winner's message), the board's tiles and the category,
// each centred on CentreCol, the winner's message from WinnerMessageCol; rows
// BoardFirstRow..BoardLastRow are wiped from BoardWipeCol between rounds.
constexpr int GuessRow = 22, TileRow = 23, CategoryRow = 24, CentreCol = 40, WinnerMessageCol = 1;
constexpr int BoardFirstRow = GuessRow, BoardLastRow = CategoryRow;
constexpr int BoardWipeCol = 1, BoardWipeWidth = 79;

// The bottom row: the used letters after their label, and the version tag at its right end.
constexpr int UsedLettersRow = 25, UsedLettersLabelCol = 1, VersionTagCol = 74;

} // namespace rw::place
