/*
 * Implements the command-line puzzle tool. runPuzzleTool matches the command and its operand
 * count, then calls export, import or check. Export by path opens a DatFile and passes its store
 * and name to the store-based overload, which writes one CATEGORY<TAB>PHRASE line per record.
 * Exceptions thrown inside a command become status 74. Commands it does not recognise become usage
 * status 64.
 */
#include "puzzles/puzzle_tool.h"

#include <ostream>

#include "puzzles/dat_file.h"
#include "puzzles/puzzle_text.h"
#include "runtime/version.h"

namespace rw {

int exportPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err) {
    DatFile dat(datPath);
    // The DatFile stays alive for the whole call, so its store and name remain valid while the
    // overload reads them.
    return exportPuzzles(dat.files, dat.name, out, err);
}

int exportPuzzles(Files& files, const std::string& datName, std::ostream& out, std::ostream& err) {
    // A missing file returns before anything is opened, so closePuzzleFile is only reached after a
    // successful open.
    if (!requireFile(files, datName, err)) return kToolFileError;
    PuzzleFile file;
    file.openPuzzleFile(files, datName, PuzzleFile::Access::Read);
    for (const PuzzleRecord& r : readAll(file)) {
        out << exportedField(r.category, true) << '\t' << exportedField(r.phrase, false) << '\n';
    }
    file.closePuzzleFile();
    // Flushing before testing the stream makes buffered write failures show up as status 74
    // instead of passing unnoticed.
    out.flush();
    if (!out) {
        err << "rotaword-puzzles: cannot write the exported puzzles\n";
        return kToolFileError;
    }
    return kToolOk;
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
        // Help and version take no operands; "--help x" falls through to the wrong-count message
        // below.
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
        // --keep-duplicates is accepted only as the first operand; "import TEXT --keep-duplicates
        // DAT" ends as a wrong-count usage error.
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
    // Only exact command names reach this message, so "-h x" is reported as unknown command -h.
    if (command == "export" || command == "import" || command == "check" || command == "--help" ||
        command == "--version")
        return usage("wrong number of arguments for " + command);
    return usage("unknown command " + command);
}

} // namespace rw
