/*
 * The game variables are plain fields with fixed start values, and the players sit in an array so
 * that numbers 1 to 3 index it directly.
 */
#pragma once
// The game variables of one run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

struct PlayerState {
    // A name starts as ten blanks.
    std::string name = std::string(10, ' ');
    float roundScore = 0;
    float gameTotal = 0;
    int16_t freeSpins = 0;
};

struct GameState {
    int16_t playerCount = 0;
    int16_t currentPlayer = 1;
    int16_t round = 1;
    int16_t soundSetting = 1; // 1 on, -1 off
    uint8_t savedKeyboardFlags = 0;
    int16_t puzzleCount = 0;
    // Numbers of the puzzle records already dealt, in deal order; round setup drops the oldest
    // once every record is in here.
    std::vector<int> dealtPuzzles;
    std::string category;
    std::string phrase;
    std::string usedLetters;
    int16_t consonantsLeft = 0;
    int16_t vowelsLeft = 0;
    bool buyingVowel = false;
    int16_t wedgeValue = 0;
    int16_t wheelPosition = 0;
    float turnStart = 0;
    float turnElapsed = 0;
    std::string guess;
    int16_t winner = 0;
    std::string vowels = "AEIOU";
    // Players 1 to 3; index 0 is unused.
    std::array<PlayerState, 4> players{};

    // current() goes through player(), so it follows whatever currentPlayer holds.
    PlayerState& player(int p) { return players[static_cast<size_t>(p)]; }
    PlayerState& current() { return player(currentPlayer); }
    // Any value other than 1 counts as off.
    bool soundOn() const { return soundSetting == 1; }
};

} // namespace rw
