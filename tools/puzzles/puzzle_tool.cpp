#include "puzzles/puzzle_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>

#include "platform/cp437.h"
#include "platform/utf8.h"
#include "runtime/text.h"
#include "runtime/version.h"
#include "screen/round_setup.h"
#include "store/puzzle_file.h"

namespace rw {
namespace {

bool isCallable(char ch) {
    return ch >= 'A' && ch <= 'Z';
}

std::string hexCode(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Strict UTF-8 to code page 437; on failure `reason` says why.
std::optional<std::string> decodeField(std::string_view utf8, std::string& reason) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<char32_t> decoded = decodeUtf8(utf8, i);
        if (!decoded) {
            reason = "not valid UTF-8";
            return std::nullopt;
        }
        const char32_t cp = *decoded;
        if (cp == U'\\') {
            // \\ and \xHH give any byte, so every stored field can be written down.
            auto hex = [&](size_t k) -> int {
                if (k >= utf8.size()) return -1;
                char h = utf8[k];
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                return -1;
            };
            if (i < utf8.size() && utf8[i] == '\\') {
                out += '\\';
                i += 1;
            } else if (i < utf8.size() && utf8[i] == 'x' && hex(i + 1) >= 0 && hex(i + 2) >= 0) {
                out += static_cast<char>(hex(i + 1) * 16 + hex(i + 2));
                i += 3;
            } else {
                reason = "a backslash must start \\\\ or \\xHH";
                return std::nullopt;
            }
            continue;
        }
        if (cp == U'\t') {
            reason = "more than one TAB";
            return std::nullopt;
        }
        if (cp < 0x20 || cp == 0x7F) {
            reason = "control character " + hexCode(cp);
            return std::nullopt;
        }
        std::optional<uint8_t> ch = unicodeToCp437(cp);
        if (!ch) {
            reason = "character " + hexCode(cp) + " is not in code page 437";
            return std::nullopt;
        }
        out += static_cast<char>(*ch);
    }
    return out;
}

// Decodes and checks one field; empty optional with `refusal` set on failure.
std::optional<std::string> takeField(std::string_view utf8, const char* name, size_t width,
                                     std::optional<std::string>& refusal) {
    // Blanks written as they are around a field are dropped; an escaped one is kept.
    std::string reason;
    std::optional<std::string> bytes = decodeField(trim(utf8), reason);
    if (!bytes) {
        refusal = std::string(name) + ": " + reason;
        return std::nullopt;
    }
    std::string text = std::move(*bytes);
    if (text.empty()) {
        refusal = std::string("empty ") + name;
        return std::nullopt;
    }
    if (text.size() > width) {
        refusal = std::string(name) + " has " + std::to_string(text.size()) +
                  " characters, at most " + std::to_string(width) + " allowed";
        return std::nullopt;
    }
    return text;
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A field for a message: trailing blanks dropped, NULs made visible.
std::string shown(std::string_view field) {
    std::string out;
    for (char ch : trimRight(field)) {
        if (ch == '\0')
            out += "\\0";
        else
            out += cp437ToUtf8(std::string_view(&ch, 1));
    }
    return out;
}

// One field as the import reads it back to the same bytes once fitted: trailing
// blanks are padding; a leading blank, an all-blank field, a backslash, control
// bytes and (for the category, first on the line) a leading '#' are escaped.
std::string exportedField(std::string_view field, bool lineStart) {
    std::string_view text = trimRight(field);
    if (text.empty()) return "\\x20";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        if (ch < 0x20 || ch == 0x7F || (i == 0 && (ch == ' ' || (lineStart && ch == '#')))) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(ch));
            out += buf;
        } else if (ch == '\\') {
            out += "\\\\";
        } else {
            out += cp437ToUtf8(text.substr(i, 1));
        }
    }
    return out;
}

std::vector<PuzzleRecord> readAll(PuzzleFile& file) {
    std::vector<PuzzleRecord> records;
    for (int n = 1; n <= file.puzzleCount(); ++n) records.push_back(file.readPuzzle(n));
    return records;
}

// The puzzle file a command names, as a file of the folder it lies in.
struct DatFile {
    explicit DatFile(const std::string& path)
        : files(path.substr(0, path.rfind('/') + 1)), name(path.substr(path.rfind('/') + 1)) {}
    FolderFiles files;
    std::string name;
};

bool requireFile(DatFile& dat, std::ostream& err) {
    if (dat.files.exists(dat.name)) return true;
    err << "rotaword-puzzles: cannot open " << dat.files.where(dat.name) << ": no such file\n";
    return false;
}

// The findings about one record's phrase that concern its characters.
void judgeCharacters(std::string_view phrase, std::vector<std::string>& findings) {
    // Each distinct character once, in order of first appearance.
    std::string small, digits, others;
    bool hidesSomething = false;
    auto note = [](std::string& list, char ch) {
        if (list.find(ch) == std::string::npos) list += ch;
    };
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
    if (!hidesSomething && !trimRight(phrase).empty() &&
        phrase.find('\0') == std::string_view::npos)
        findings.push_back("the phrase hides nothing to guess");
}

} // namespace

PuzzleLine parsePuzzleLine(std::string_view line) {
    PuzzleLine result;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        result.refusal = "no TAB between category and phrase";
        return result;
    }
    auto category = takeField(line.substr(0, tab), "category", kCategoryWidth, result.refusal);
    if (!category) return result;
    auto phrase = takeField(line.substr(tab + 1), "phrase", kPhraseWidth, result.refusal);
    if (!phrase) return result;
    result.category = std::move(*category);
    result.phrase = std::move(*phrase);
    return result;
}

int exportPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err) {
    DatFile dat(datPath);
    if (!requireFile(dat, err)) return kToolFileError;
    PuzzleFile file;
    file.openPuzzleFile(dat.files, dat.name, PuzzleFile::Access::Read);
    for (const PuzzleRecord& r : readAll(file)) {
        out << exportedField(r.category, true) << '\t' << exportedField(r.phrase, false) << '\n';
    }
    file.closePuzzleFile();
    out.flush();
    if (!out) {
        err << "rotaword-puzzles: cannot write the exported puzzles\n";
        return kToolFileError;
    }
    return kToolOk;
}

int importPuzzles(const std::string& textPath, const std::string& datPath, std::ostream& out,
                  std::ostream& err, bool keepDuplicates) {
    DatFile dat(datPath);
    return importPuzzles(textPath, dat.files, dat.name, out, err, keepDuplicates);
}

int importPuzzles(const std::string& textPath, Files& files, const std::string& datName,
                  std::ostream& out, std::ostream& err, bool keepDuplicates) {
    std::ifstream text(textPath, std::ios::binary);
    if (!text) {
        err << "rotaword-puzzles: cannot read " << textPath << ": " << std::strerror(errno) << '\n';
        return kToolFileError;
    }
    // Held from the read to the replacement: a puzzle added meanwhile by the
    // game's editor or another import is never lost.
    Files::Lock lock(files, datName);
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
    for (size_t i = 0; i < records.size(); ++i)
        stored.emplace(records[i].phrase, static_cast<int>(i) + 1);
    size_t before = records.size();

    int refused = 0;
    std::string line;
    for (int lineNo = 1; std::getline(text, line); ++lineNo) {
        std::string_view view = line;
        if (lineNo == 1 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
        if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
        if (isBlankLine(view) || view.front() == '#') continue;

        PuzzleLine parsed = parsePuzzleLine(view);
        if (!parsed.refusal) {
            std::string key = fitToWidth(parsed.phrase, kPhraseWidth);
            if (auto found = stored.find(key); found != stored.end() && !keepDuplicates)
                parsed.refusal = "phrase already stored as puzzle " + std::to_string(found->second);
            else if (records.size() >= static_cast<size_t>(kMaxPuzzles))
                parsed.refusal = "the file is full (" + std::to_string(kMaxPuzzles) + " puzzles)";
        }
        if (parsed.refusal) {
            err << textPath << ':' << lineNo << ": " << *parsed.refusal << '\n';
            ++refused;
            continue;
        }
        records.push_back(
            {fitToWidth(parsed.category, kCategoryWidth), fitToWidth(parsed.phrase, kPhraseWidth)});
        stored.emplace(records.back().phrase, static_cast<int>(records.size()));
    }
    if (text.bad()) {
        err << "rotaword-puzzles: cannot read " << textPath << '\n';
        return kToolFileError;
    }

    size_t added = records.size() - before;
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
    return refused > 0 ? kToolFindings : kToolOk;
}

int checkPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err) {
    DatFile dat(datPath);
    if (!requireFile(dat, err)) return kToolFileError;
    int problems = 0;
    auto report = [&](const std::string& where, const std::string& what) {
        out << datPath << ": " << where << what << '\n';
        ++problems;
    };

    const int64_t length = dat.files.openForReading(dat.name)->length();
    if (length % kPuzzleRecordSize != 0)
        report("", "length " + std::to_string(length) + " is not a whole number of " +
                       std::to_string(kPuzzleRecordSize) + "-byte records (" +
                       std::to_string(length % kPuzzleRecordSize) + " bytes over)");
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
        auto [first, isNew] = firstWithPhrase.emplace(r.phrase, n);
        if (!isNew) findings.push_back("same phrase as puzzle " + std::to_string(first->second));

        std::string where = "puzzle " + std::to_string(n) + " (" + shown(r.category) + " / " +
                            shown(r.phrase) + "): ";
        for (const std::string& f : findings) report(where, f);
    }
    out << datPath << ": " << file.puzzleCount() << " puzzles, " << problems
        << (problems == 1 ? " problem\n" : " problems\n");
    file.closePuzzleFile();
    return problems > 0 ? kToolFindings : kToolOk;
}

std::string puzzleToolUsage() {
    return "Usage: rotaword-puzzles COMMAND ARGUMENTS\n"
           "  export FILE.DAT       print every puzzle as CATEGORY<TAB>PHRASE in UTF-8\n"
           "  import [--keep-duplicates] TEXT FILE.DAT\n"
           "                        add the puzzles of TEXT (one CATEGORY<TAB>PHRASE a\n"
           "                        line; blank lines and lines starting with # are\n"
           "                        skipped) to FILE.DAT, creating it when missing;\n"
           "                        --keep-duplicates stores a phrase already stored\n"
           "                        too, to restore an exported file as it was\n"
           "In TEXT, \\\\ is a backslash and \\xHH the byte HH of code page 437 (export\n"
           "writes control bytes, a leading blank and a leading # so).\n"
           "  check FILE.DAT        report puzzles the game cannot play well\n"
           "  --help                show this text\n"
           "  --version             show the version\n"
           "Exit status: 0 done, 1 lines refused or problems found, 64 bad usage,\n"
           "74 a file could not be read or written.\n";
}

int runPuzzleTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& why) {
        err << "rotaword-puzzles: " << why << '\n' << puzzleToolUsage();
        return kToolUsage;
    };
    if (args.empty()) return usage("no command given");
    const std::string& command = args[0];
    size_t operands = args.size() - 1;
    try {
        if ((command == "--help" || command == "-h") && operands == 0) {
            out << puzzleToolUsage();
            return kToolOk;
        }
        if (command == "--version" && operands == 0) {
            out << "rotaword-puzzles " ROTAWORD_VERSION_TAG "\n";
            return kToolOk;
        }
        if (command == "export" && operands == 1) return exportPuzzles(args[1], out, err);
        if (command == "import" && operands == 2)
            return importPuzzles(args[1], args[2], out, err, false);
        if (command == "import" && operands == 3 && args[1] == "--keep-duplicates")
            return importPuzzles(args[2], args[3], out, err, true);
        if (command == "check" && operands == 1) return checkPuzzles(args[1], out, err);
    } catch (const FatalError& e) {
        err << "rotaword-puzzles: " << e.what() << '\n';
        return kToolFileError;
    } catch (const std::exception& e) {
        err << "rotaword-puzzles: " << e.what() << '\n';
        return kToolFileError;
    }
    if (command == "export" || command == "import" || command == "check" || command == "--help" ||
        command == "--version")
        return usage("wrong number of arguments for " + command);
    return usage("unknown command " + command);
}

} // namespace rw
