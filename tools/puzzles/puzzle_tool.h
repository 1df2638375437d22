#pragma once
// The operations of the puzzle-file tool: moving puzzles between a text file
// (UTF-8, one "CATEGORY<TAB>PHRASE" a line) and a puzzle file, and checking
// a puzzle file for records the game cannot play well.
#include <iosfwd>
#include <string>
#include <vector>

#include "puzzles/puzzle_text.h"

namespace rw {

class Files;

inline constexpr int kToolOk = 0;
inline constexpr int kToolFindings = 1; // refused lines or problems found
inline constexpr int kToolUsage = 64;
inline constexpr int kToolFileError = 74;

// Each returns the tool's exit status; file failures give kToolFileError
// with the message on `err`.
int exportPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err);
// The same from the file `datName` of a store.
int exportPuzzles(Files& files, const std::string& datName, std::ostream& out, std::ostream& err);
// Adds the lines of `textPath` to `datPath` (created when missing). The new
// file is built in memory and replaces the old one in a single step, so a
// failure leaves it as it was. A phrase already stored is refused, as the
// editor does, unless `keepDuplicates`.
int importPuzzles(const std::string& textPath, const std::string& datPath, std::ostream& out,
                  std::ostream& err, bool keepDuplicates = false);
// The same from a text already open (`textName` for messages) into the file
// `datName` of a store; its file failures throw FatalError, so a test can
// break the import at any step of the store.
int importPuzzles(std::istream& text, const std::string& textName, Files& files,
                  const std::string& datName, std::ostream& out, std::ostream& err,
                  bool keepDuplicates = false);
// Only reads the file, so a read-only one can be checked.
int checkPuzzles(const std::string& datPath, std::ostream& out, std::ostream& err);

std::string puzzleToolUsage();
// `args` without the program name.
int runPuzzleTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace rw
