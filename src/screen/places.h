#pragma once
// Where things stand on the graphics game screen: text rows and columns
// (from 1) of the 80x25 grid, and pixels of the 640x350 page for what is drawn.
// Every part of the game writes these places by name.

namespace rw::place {

// The three player panels across the top: name, score and free-spin marker.
constexpr int kPanelNameRow = 2, kPanelScoreRow = 3, kPanelMarkerRow = 4, kPanelWidth = 10;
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
constexpr int kHubRow = 13, kHubCol = 36, kRoundLabelCol = 63;

// The key legend down the left side; the F4 line names the sound switch.
constexpr int kLegendRow = 12, kLegendCol = 1, kSoundLabelRow = kLegendRow + 3, kSoundLabelCol = 2;
// A green bar along the legend's left edge, in pixels.
constexpr int kLegendBarX_px = 0, kLegendBarY_px = 154;

// The seconds left to call a letter, three cells wide.
constexpr int kCountdownRow = 15, kCountdownCol = 66;

// The message row: the left box from column 1, the right one from 51.
constexpr int kMessageRow = 21, kMessageCol = 1, kRightMessageCol = 51;
// The message boxes in pixels: their lower-left corners, and the first pixel
// row below them that the frame blacks out.
constexpr int kMessageBoxY_px = 292, kLeftMessageBoxX_px = 0, kRightMessageBoxX_px = 400,
              kBelowMessageY_px = 293;

// The guess (and the winner's message), the board's tiles and the category,
// each centred on kCentreCol, the winner's message from kWinnerMessageCol; rows
// kBoardFirstRow..kBoardLastRow are wiped from kBoardWipeCol between rounds.
constexpr int kGuessRow = 22, kTileRow = 23, kCategoryRow = 24, kCentreCol = 40,
              kWinnerMessageCol = 1;
constexpr int kBoardFirstRow = kGuessRow, kBoardLastRow = kCategoryRow;
constexpr int kBoardWipeCol = 1, kBoardWipeWidth = 79;

// The bottom row: the used letters after their label, and the version tag at its right end.
constexpr int kUsedLettersRow = 25, kUsedLettersLabelCol = 1, kVersionTagCol = 74;

} // namespace rw::place
