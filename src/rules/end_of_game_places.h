#pragma once
// Where the end of a game prints: the standings page and the play-again
// question under the top ten. Text rows and columns from 1.

namespace rw {

// "After N rounds the standings are:"
constexpr int kStandingsTitleRow = 5, kStandingsTitleCol = 15;
// Each player's name, and his game total under it.
constexpr int kStandingsNameRow = 12, kStandingsTotalRow = 13;
// First column of player p's name and total: fifteen columns per player.
constexpr int standingsColumn(int p) {
    return 15 * p - 14;
}
// "NAME Wins!!!", and the key prompt under it.
constexpr int kStandingsWinnerRow = 16, kStandingsWinnerCol = 1;
constexpr int kStandingsKeyPromptRow = 23, kStandingsKeyPromptCol = 30;
// The play-again question on the bottom row of the top-ten page.
constexpr int kPlayAgainRow = 25, kPlayAgainCol = 26;

} // namespace rw
