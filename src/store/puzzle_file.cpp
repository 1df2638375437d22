#include "store/puzzle_file.h"

#include "runtime/text.h"

namespace rw {

std::vector<uint8_t> encodePuzzleRecord(std::string_view category, std::string_view phrase) {
    std::string bytes = fitToWidth(category, kCategoryWidth) + fitToWidth(phrase, kPhraseWidth);
    return {bytes.begin(), bytes.end()};
}

void PuzzleFile::openPuzzleFile(Files& files, const std::string& name) {
    closePuzzleFile();
    file_ = files.open(name);
    where_ = files.where(name);
    try {
        recountPuzzles();
    } catch (const FatalError&) {
        closePuzzleFile();
        throw;
    }
}

void PuzzleFile::closePuzzleFile() {
    file_.reset();
    count_ = 0;
}

void PuzzleFile::recountPuzzles() {
    int64_t length = file().length();
    int64_t count = length / kPuzzleRecordSize;
    int64_t rest = length % kPuzzleRecordSize;
    if (rest * 2 > kPuzzleRecordSize || (rest * 2 == kPuzzleRecordSize && count % 2 == 1)) ++count;
    if (count > kMaxPuzzles)
        throw FatalError(where_ + " holds more than " + std::to_string(kMaxPuzzles) + " puzzles");
    count_ = static_cast<int16_t>(count);
}

RecordFile& PuzzleFile::file() const {
    if (!file_) throw FatalError("the puzzle file is not open");
    return *file_;
}

int64_t PuzzleFile::offsetOf(int n) {
    if (n < 1) throw FatalError("puzzle number " + std::to_string(n) + " is below 1");
    return static_cast<int64_t>(n - 1) * kPuzzleRecordSize;
}

PuzzleRecord PuzzleFile::readPuzzle(int n) const {
    std::vector<uint8_t> bytes = file().read(offsetOf(n), kPuzzleRecordSize);
    auto at = [&](size_t i) { return reinterpret_cast<const char*>(bytes.data()) + i; };
    return {std::string(at(0), kCategoryWidth), std::string(at(kCategoryWidth), kPhraseWidth)};
}

void PuzzleFile::writePuzzle(int n, std::string_view category, std::string_view phrase) {
    file().write(offsetOf(n), encodePuzzleRecord(category, phrase));
}

bool PuzzleFile::appendPuzzle(std::string_view category, std::string_view phrase) {
    if (isFull()) return false;
    int n = count_ + 1;
    // Write first so that a failed write leaves the count matching the file.
    writePuzzle(n, category, phrase);
    count_ = static_cast<int16_t>(n);
    return true;
}

std::optional<int> PuzzleFile::findPhrase(std::string_view phrase) const {
    std::string key = fitToWidth(phrase, kPhraseWidth);
    for (int n = 1; n <= count_; ++n) {
        if (readPuzzle(n).phrase == key) return n;
    }
    return std::nullopt;
}

void PuzzleFile::removePuzzle(int n) {
    int last = count_;
    if (n < 1 || n > last)
        throw FatalError("no puzzle " + std::to_string(n) + " to remove from " + where_);
    // Raw bytes, so the moved record is copied exactly, NULs included.
    file().write(offsetOf(n), file().read(offsetOf(last), kPuzzleRecordSize));
    file().truncate(offsetOf(last));
    recountPuzzles();
}

} // namespace rw
