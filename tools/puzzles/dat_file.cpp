/*
 * Checks that a puzzle file exists, reporting where it was sought on `err` otherwise, and reads
 * every record of an open puzzle file.
 */
#include "puzzles/dat_file.h"

namespace rw {

bool requireFile(Files& files, const std::string& name, std::ostream& err) {
    if (files.exists(name)) return true;
    err << "rotaword-puzzles: cannot open " << files.where(name) << ": no such file\n";
    return false;
}

std::vector<PuzzleRecord> readAll(PuzzleFile& file) {
    std::vector<PuzzleRecord> records;
    for (int n = 1; n <= file.puzzleCount(); ++n) records.push_back(file.readPuzzle(n));
    return records;
}

} // namespace rw
