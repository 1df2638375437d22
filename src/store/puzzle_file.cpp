/*
 * Keeps the puzzle file as a run of fixed-size records. offsetOf maps a record number from 1 to
 * its byte offset, and readPuzzle splits one record into category and phrase. Each change takes
 * the store's lock, reopens the file and recounts before it writes. Whole-file changes build the
 * new contents in memory, hand them to Files::replace, then reopen again so that file_ and count_
 * describe the new file.
 */
#include "store/puzzle_file.h"

#include <algorithm>

#include "runtime/text.h"

namespace rw {

std::vector<uint8_t> encodePuzzleRecord(std::string_view category, std::string_view phrase) {
    std::string bytes = fitToWidth(category, kCategoryWidth) + fitToWidth(phrase, kPhraseWidth);
    return {bytes.begin(), bytes.end()};
}

void PuzzleFile::openPuzzleFile(Files& files, const std::string& name, Access access) {
    closePuzzleFile();
    files_ = &files;
    name_ = name;
    file_ = access == Access::Read ? files.openForReading(name) : files.open(name);
    where_ = files.where(name);
    // If the count fails, the file is closed again before rethrowing, so a failed open leaves the
    // object closed.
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
    // Rounds half to even. 150 bytes give 2 remainder 30, an exact half with an even count, so 2;
    // 210 bytes give 3 remainder 30, so 4; 100 bytes give 1 remainder 40, so 2.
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

void PuzzleFile::reopen() {
    if (!files_) throw FatalError("the puzzle file is not open");
    file_ = files_->open(name_);
    recountPuzzles();
}

void PuzzleFile::writePuzzle(int n, std::string_view category, std::string_view phrase) {
    Files::Lock lock(*files_, name_);
    reopen();
    file().write(offsetOf(n), encodePuzzleRecord(category, phrase));
}

bool PuzzleFile::appendPuzzle(std::string_view category, std::string_view phrase) {
    Files::Lock lock(*files_, name_);
    reopen(); // another program may have added puzzles meanwhile
    if (isFull()) return false;
    // Whole records only: bytes past the last whole record are not kept.
    std::vector<uint8_t> content = file().read(0, offsetOf(count_ + 1));
    std::vector<uint8_t> record = encodePuzzleRecord(category, phrase);
    content.insert(content.end(), record.begin(), record.end());
    files_->replace(name_, content);
    // Reopening after the replace points file_ at the new file and raises count_ by one.
    reopen();
    return true;
}

std::optional<int> PuzzleFile::findPhrase(std::string_view phrase) const {
    std::string key = fitToWidth(phrase, kPhraseWidth);
    // Each record is read separately, so the search costs one read for every puzzle up to the
    // match.
    for (int n = 1; n <= count_; ++n) {
        if (readPuzzle(n).phrase == key) return n;
    }
    return std::nullopt;
}

void PuzzleFile::removePuzzle(int n) {
    Files::Lock lock(*files_, name_);
    reopen();
    int last = count_;
    if (n < 1 || n > last)
        throw FatalError("no puzzle " + std::to_string(n) + " to remove from " + where_);
    // Raw bytes, so the moved record is copied exactly, NULs included.
    std::vector<uint8_t> content = file().read(0, offsetOf(last));
    if (n < last) {
        std::vector<uint8_t> moved = file().read(offsetOf(last), kPuzzleRecordSize);
        std::copy(moved.begin(), moved.end(), content.begin() + offsetOf(n));
    }
    files_->replace(name_, content);
    reopen();
}

} // namespace rw
