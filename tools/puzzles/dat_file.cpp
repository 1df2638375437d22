#include "puzzles/dat_file.h"

namespace rw {

bool requireFile(DatFile& dat, std::ostream& err) {
    if (dat.files.exists(dat.name)) return true;
    err << "rotaword-puzzles: cannot open " << dat.files.where(dat.name) << ": no such file\n";
    return false;
}

std::vector<PuzzleRecord> readAll(PuzzleFile& file) {
    std::vector<PuzzleRecord> records;
    for (int n = 1; n <= file.puzzleCount(); ++n) records.push_back(file.readPuzzle(n));
    return records;
}

} // namespace rw
