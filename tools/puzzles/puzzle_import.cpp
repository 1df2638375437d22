/*
 * Adds puzzles from a UTF-8 text file to a puzzle file. The path overload opens the text and
 * splits the puzzle path into folder and name; the stream overload does the work under a lock on
 * the puzzle file. It reads the existing records, parses each line with parsePuzzleLine, refuses
 * duplicates (unless kept) and lines beyond the file's capacity, then rewrites the whole file with
 * the old and new records. Refused lines are reported with their line number.
 */
#include "puzzles/puzzle_tool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>

#include "puzzles/dat_file.h"
#include "runtime/text.h"

namespace rw {
namespace {

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

int importPuzzles(const std::string& textPath, const std::string& datPath, std::ostream& out,
                  std::ostream& err, bool keepDuplicates) {
    std::ifstream text(textPath, std::ios::binary);
    if (!text) {
        err << "rotaword-puzzles: cannot read " << textPath << ": " << std::strerror(errno) << '\n';
        return kToolFileError;
    }
    DatFile dat(datPath);
    return importPuzzles(text, textPath, dat.files, dat.name, out, err, keepDuplicates);
}

int importPuzzles(std::istream& text, const std::string& textName, Files& files,
                  const std::string& datName, std::ostream& out, std::ostream& err,
                  bool keepDuplicates) {
    // Held from the read to the replacement: a puzzle added meanwhile by the
    // game's editor or another import is never lost.
    Files::Lock lock(files, datName);
    // A missing file counts as empty and is created below even when no line is added.
    bool existed = files.exists(datName);
    std::vector<PuzzleRecord> records;
    if (existed) {
        PuzzleFile file;
        file.openPuzzleFile(files, datName, PuzzleFile::Access::Read);
        records = readAll(file);
        file.closePuzzleFile();
    }
    // Phrase field -> lowest record number holding it, as the file's own
    // duplicate search would answer.
    std::map<std::string, int> stored;
    // emplace never overwrites, so a phrase stored twice keeps the lowest record number.
    for (size_t i = 0; i < records.size(); ++i)
        stored.emplace(records[i].phrase, static_cast<int>(i) + 1);
    size_t before = records.size();

    int refused = 0;
    std::string line;
    for (int lineNo = 1; std::getline(text, line); ++lineNo) {
        std::string_view view = line;
        // A UTF-8 byte order mark can only open the first line; a trailing CR is removed so CRLF
        // text reads like LF text.
        if (lineNo == 1 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
        if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
        // Lines of only spaces and TABs, and lines starting with '#', are skipped but still
        // counted for line numbers.
        if (isBlankLine(view) || view.front() == '#') continue;

        PuzzleLine parsed = parsePuzzleLine(view);
        if (!parsed.refusal) {
            // Stored phrases are padded to the field width, so the parsed phrase is fitted the
            // same way before the lookup.
            std::string key = fitToWidth(parsed.phrase, kPhraseWidth);
            // With keepDuplicates a repeated phrase passes here but is still refused when the file
            // is full.
            if (auto found = stored.find(key); found != stored.end() && !keepDuplicates)
                parsed.refusal = "phrase already stored as puzzle " + std::to_string(found->second);
            else if (records.size() >= static_cast<size_t>(kMaxPuzzles))
                parsed.refusal = "the file is full (" + std::to_string(kMaxPuzzles) + " puzzles)";
        }
        if (parsed.refusal) {
            err << textName << ':' << lineNo << ": " << *parsed.refusal << '\n';
            ++refused;
            continue;
        }
        records.push_back(
            {fitToWidth(parsed.category, kCategoryWidth), fitToWidth(parsed.phrase, kPhraseWidth)});
        // Lines added earlier in the same import are entered too, so a repeat within the text
        // names that new record's number.
        stored.emplace(records.back().phrase, static_cast<int>(records.size()));
    }
    // A read failure returns before writing, leaving the puzzle file as it was.
    if (text.bad()) {
        err << "rotaword-puzzles: cannot read " << textName << '\n';
        return kToolFileError;
    }

    size_t added = records.size() - before;
    // The whole file is rebuilt from all records and replaced at once, old records first in their
    // order, new ones after.
    if (added > 0 || !existed) {
        std::vector<uint8_t> content;
        content.reserve(records.size() * kPuzzleRecordSize);
        for (const PuzzleRecord& r : records) {
            std::vector<uint8_t> bytes = encodePuzzleRecord(r.category, r.phrase);
            content.insert(content.end(), bytes.begin(), bytes.end());
        }
        files.replace(datName, content);
    }
    out << files.where(datName) << ": " << added << " puzzles added, " << refused
        << " lines refused, " << records.size() << " puzzles in all\n";
    // Refused lines make the result kToolFindings even though the accepted lines were written.
    return refused > 0 ? kToolFindings : kToolOk;
}

} // namespace rw
