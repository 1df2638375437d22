#pragma once
// The puzzle file a command of the puzzle tool works on: where it lies,
// whether it is there, its records.
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/puzzle_file.h"

namespace rw {

// The puzzle file a command names, as a file of the folder it lies in.
struct DatFile {
    explicit DatFile(const std::string& path)
        : files(path.substr(0, path.rfind('/') + 1)), name(path.substr(path.rfind('/') + 1)) {}
    FolderFiles files;
    std::string name;
};

// True when the file is there; otherwise says so on `err`.
bool requireFile(Files& files, const std::string& name, std::ostream& err);
inline bool requireFile(DatFile& dat, std::ostream& err) {
    return requireFile(dat.files, dat.name, err);
}
// Every record of an open puzzle file, in order.
std::vector<PuzzleRecord> readAll(PuzzleFile& file);

} // namespace rw
