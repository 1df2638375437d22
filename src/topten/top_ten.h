#pragma once
// The top-ten table: offering a game's winner to "CHAMP.DAT", the ranking
// and the "TOP TEN WHEELERS" screen.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "topten/champ_file.h"

namespace rw {

class Files;
class Game;

// The ten records of the table and the newcomer in eleventh place.
using RankingEntries = std::array<ChampionRecord, kLastWinnerRecord>;
using ChampionTable = std::array<ChampionRecord, kTableEntries>;

// Orders the entries best first by score text, byte by byte. Equal scores
// are never swapped with each other, but an entry moving up can reorder
// equal entries below it.
void rankEntries(RankingEntries& entries);

// Offers a winner to the table kept in "CHAMP.DAT": record 11 becomes the winner;
// a total that is not zero is ranked with records 1 to 10 and the best ten
// stay. Records of 1 to 10 the file does not hold get their cleared content;
// records after 11 are kept. The file is replaced as a whole, so it is never
// left half-written. Returns records 1 to 10 as they now stand.
ChampionTable offerWinner(Files& files, std::string_view name, double total);
// The ranking of offerWinner on the file's old bytes, without saving: the new
// table and the whole new content of the file.
ChampionTable rankWinner(const std::vector<uint8_t>& old, std::string_view name, double total,
                         std::vector<uint8_t>& content);

// At the end of a game: offers the winner to "CHAMP.DAT" and shows the table
// on page 0, returning with attribute 14 in force.
void updateTopTen(Game& g);

} // namespace rw
