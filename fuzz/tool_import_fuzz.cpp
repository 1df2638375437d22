// The puzzle tool's import: any text is taken line by line or refused line by
// line; what it stores exports to a text that imports back to the same file.
// Files in memory: nothing is left on disk, and nothing waits for it.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/memory_files.h"
#include "puzzles/puzzle_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rw::MemoryFiles files;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    int status = rw::importPuzzles(text, "in.txt", files, "A.DAT", out, err);
    if (status != rw::kToolOk && status != rw::kToolFindings) std::abort();

    std::ostringstream exported, err2;
    if (rw::exportPuzzles(files, "A.DAT", exported, err2) != rw::kToolOk) std::abort();
    std::istringstream again(exported.str());
    std::ostringstream out3, err3;
    if (rw::importPuzzles(again, "out.txt", files, "B.DAT", out3, err3, true) != rw::kToolOk)
        std::abort();
    if (files.bytes("A.DAT") != files.bytes("B.DAT")) std::abort();
    return 0;
}
