#pragma once
// "CHAMP.DAT": records 1 to 10 are the top ten, best first; record 11 is the
// most recent winner.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

class Files;

constexpr const char* kChampFileName = "CHAMP.DAT";
constexpr int kChampRecordSize = 26;
constexpr int kChampNameWidth = 20;
constexpr int kChampScoreWidth = 6;
constexpr int kTableEntries = 10;
constexpr int kLastWinnerRecord = 11;

struct ChampionRecord {
    std::string championName;  // 20 bytes, blank padded
    std::string championScore; // 6 bytes, right-justified
};

// A whole-dollar total as the 6-character score text: right-justified, the
// leading blank dropped only when the digits need all six.
std::string scoreText(double total);
ChampionRecord makeChampionRecord(std::string_view name, double total);
// The number a score text stands for: leading blanks skipped, then an
// optional sign and the digits up to the first other character (0 if none).
long scoreTextValue(std::string_view score);
// Record i of a cleared file: "PLAYER" and i, score 0.
ChampionRecord clearedRecord(int i);
std::vector<uint8_t> encodeChampionRecord(const ChampionRecord& r);
ChampionRecord decodeChampionRecord(const std::vector<uint8_t>& bytes, size_t offset = 0);

// Writes records 1 to 11 of a cleared table into the file (created when
// missing); later records stay as they are.
void writeClearedChampFile(Files& files);

} // namespace rw
