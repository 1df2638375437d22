/*
 * Checks a puzzle file and prints one line per problem, then a count. checkPuzzles first makes
 * sure the file exists and that its length fits whole records and the game's limit. It then reads
 * each record and gathers findings: NUL bytes, empty fields, characters that can never be revealed
 * (from judgeCharacters), and phrases repeated from earlier records. Each finding names the record
 * with its fields made readable by `shown`. The result is kToolFileError for a missing file,
 * kToolFindings if anything was reported, kToolOk otherwise.
 */
#include "puzzles/puzzle_tool.h"

#include <map>
#include <ostream>

#include "platform/cp437.h"
#include "puzzles/dat_file.h"
#include "runtime/text.h"
#include "screen/round_setup.h"

namespace rw {
namespace {

// Only capital A to Z count as callable; other hidden characters become findings in
// judgeCharacters.
bool isCallable(char ch) {
    return ch >= 'A' && ch <= 'Z';
}

// A field for a message: trailing blanks dropped, NULs made visible.
std::string shown(std::string_view field) {
    std::string out;
    // Trailing blanks are field padding, so they are dropped; a NUL becomes backslash-zero so it
    // shows in the message, and other bytes go from code page 437 to UTF-8.
    for (char ch : trimRight(field)) {
        if (ch == '\0')
            out += "\\0";
        else
            out += cp437ToUtf8(std::string_view(&ch, 1));
    }
    return out;
}

// The findings about one record's phrase that concern its characters.
void judgeCharacters(std::string_view phrase, std::vector<std::string>& findings) {
    // Each distinct character once, in order of first appearance.
    std::string small, digits, others;
    bool hidesSomething = false;
    auto note = [](std::string& list, char ch) {
        if (list.find(ch) == std::string::npos) list += ch;
    };
    // Characters the board shows and NULs need no guessing; anything else is hidden, and only
    // uppercase letters among them can be called. A phrase with 'x' twice lists x once.
    for (char ch : phrase) {
        if (isShownOnBoard(ch) || ch == '\0') continue;
        hidesSomething = true;
        if (isCallable(ch)) continue;
        if (ch >= 'a' && ch <= 'z')
            note(small, ch);
        else if (ch >= '0' && ch <= '9')
            note(digits, ch);
        else
            note(others, ch);
    }
    auto listed = [](const std::string& chars) {
        std::string text;
        for (char ch : chars) text += " " + cp437ToUtf8(std::string_view(&ch, 1));
        return text;
    };
    if (!small.empty())
        findings.push_back("small letters that can never be revealed:" + listed(small));
    if (!digits.empty()) findings.push_back("digits that can never be revealed:" + listed(digits));
    if (!others.empty())
        findings.push_back("characters that can never be revealed:" + listed(others));
    // Empty phrases and NULs get their own findings, so this one is only added for non-blank text
    // without NUL.
    if (!hidesSomething && !trimRight(phrase).empty() &&
        phrase.find('\0') == std::string_view::npos)
        findings.push_back("the phrase hides nothing to guess");
}

} // namespace

int checkPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err) {
    DatFile dat(datPath);
    if (!requireFile(dat, err)) return kToolFileError;
    int problems = 0;
    auto report = [&](const std::string& where, const std::string& what) {
        out << datPath << ": " << where << what << '\n';
        ++problems;
    };

    // The raw length is taken before the file is opened as a puzzle file, so bytes beyond whole
    // records can be reported.
    const int64_t length = dat.files.openForReading(dat.name)->length();
    if (length % kPuzzleRecordSize != 0)
        report("", "length " + std::to_string(length) + " is not a whole number of " +
                       std::to_string(kPuzzleRecordSize) + "-byte records (" +
                       std::to_string(length % kPuzzleRecordSize) + " bytes over)");
    // Past kMaxPuzzles records plus half a record, the check stops here and no record is read.
    if (length > static_cast<int64_t>(kMaxPuzzles) * kPuzzleRecordSize + kPuzzleRecordSize / 2) {
        report("", "holds more than " + std::to_string(kMaxPuzzles) +
                       " puzzles, too many for the game to count");
        return kToolFindings;
    }

    PuzzleFile file;
    file.openPuzzleFile(dat.files, dat.name, PuzzleFile::Access::Read);
    std::map<std::string, int> firstWithPhrase;
    for (int n = 1; n <= file.puzzleCount(); ++n) {
        PuzzleRecord r = file.readPuzzle(n);
        std::vector<std::string> findings;
        if (r.category.find('\0') != std::string::npos) findings.push_back("NUL bytes in category");
        if (r.phrase.find('\0') != std::string::npos) findings.push_back("NUL bytes in phrase");
        if (trimRight(r.category).empty()) findings.push_back("empty category");
        if (trimRight(r.phrase).empty()) findings.push_back("empty phrase");
        judgeCharacters(r.phrase, findings);
        // emplace keeps the first number stored for a phrase, so every later copy names the
        // earliest record; phrases compare as stored, padding included.
        auto [first, isNew] = firstWithPhrase.emplace(r.phrase, n);
        if (!isNew) findings.push_back("same phrase as puzzle " + std::to_string(first->second));

        std::string where = "puzzle " + std::to_string(n) + " (" + shown(r.category) + " / " +
                            shown(r.phrase) + "): ";
        // Each finding counts as one problem, so one record can add several.
        for (const std::string& f : findings) report(where, f);
    }
    out << datPath << ": " << file.puzzleCount() << " puzzles, " << problems
        << (problems == 1 ? " problem\n" : " problems\n");
    file.closePuzzleFile();
    return problems > 0 ? kToolFindings : kToolOk;
}

} // namespace rw
