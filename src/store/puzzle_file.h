#pragma once
// The puzzle file: 60-byte records of category and phrase in code page 437,
// no header, the count taken from the file length alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace rw {

inline constexpr const char* kPuzzleFileName = "ROTAWORD.DAT";
inline constexpr int kCategoryWidth = 20;
inline constexpr int kPhraseWidth = 40;
inline constexpr int kPuzzleRecordSize = kCategoryWidth + kPhraseWidth;
// The count is a 16-bit signed number, so this is as many as a file can hold.
inline constexpr int kMaxPuzzles = 32767;

// One stored puzzle, both fields at full width (20 and 40 bytes) as read.
struct PuzzleRecord {
    std::string category;
    std::string phrase;
};

// The 60 bytes of one record as they lie in the file.
std::vector<uint8_t> encodePuzzleRecord(std::string_view category, std::string_view phrase);

class PuzzleFile {
  public:
    enum class Access { Read, ReadWrite };
    // Opens the file; for ReadWrite (the editor) it is created empty when
    // missing. Every change takes the store's lock, opens the file afresh (it
    // may have been replaced meanwhile) and counts its records again.
    void openPuzzleFile(Files& files, const std::string& name = kPuzzleFileName,
                        Access access = Access::ReadWrite);
    void closePuzzleFile();
    bool isOpen() const { return file_ != nullptr; }

    // Count = length / 60 rounded to the nearest, a half going to the even
    // neighbour. A file too long for a 16-bit count throws FatalError.
    void recountPuzzles();
    int16_t puzzleCount() const { return count_; }
    bool isFull() const { return count_ >= kMaxPuzzles; }

    // Record n (from 1) at full width; bytes beyond the end read as NUL.
    PuzzleRecord readPuzzle(int n) const;
    // Stores at record n in place, one write; the count is left alone.
    void writePuzzle(int n, std::string_view category, std::string_view phrase);
    // Adds a record after the last one, the file replaced in one step so that
    // a failure leaves it as it was. Refuses (false, nothing written) when the
    // file already holds kMaxPuzzles puzzles.
    bool appendPuzzle(std::string_view category, std::string_view phrase);
    // The lowest record whose phrase field equals `phrase` fitted to 40 bytes,
    // byte for byte; the category plays no part.
    std::optional<int> findPhrase(std::string_view phrase) const;
    // Moves the last record into n and cuts the file one record shorter, the
    // whole result replacing the file in one step.
    void removePuzzle(int n);

  private:
    static int64_t offsetOf(int n);
    RecordFile& file() const;
    // Under the lock, before a change: the file as it is now.
    void reopen();
    Files* files_ = nullptr;
    std::string name_;
    std::unique_ptr<RecordFile> file_;
    std::string where_; // the file as messages name it
    int16_t count_ = 0;
};

} // namespace rw
