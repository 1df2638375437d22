// The puzzle file: any bytes as ROTAWORD.DAT are counted, read, searched,
// added to and deleted from as the game and its editor do, and every change
// leaves whole records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/memory_files.h"
#include "store/puzzle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    rw::MemoryFiles files;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    files.put(rw::kPuzzleFileName, bytes);
    rw::PuzzleFile file;
    try {
        file.openPuzzleFile(files);
    } catch (const rw::FatalError&) {
        return 0; // too many records to count: refused with a message
    }
    const int count = file.puzzleCount();
    if (count < 0 || count > rw::kMaxPuzzles) std::abort();
    for (int n = 1; n <= count; ++n) {
        rw::PuzzleRecord r = file.readPuzzle(n);
        if (r.category.size() != rw::kCategoryWidth || r.phrase.size() != rw::kPhraseWidth)
            std::abort();
    }
    if (count > 0) {
        if (!file.findPhrase(file.readPuzzle(count).phrase)) std::abort();
        file.removePuzzle(1 + data[0] % count);
        if (file.puzzleCount() != count - 1) std::abort();
    }
    if (file.appendPuzzle("CATEGORY", "A NEW PHRASE") &&
        files.bytes(rw::kPuzzleFileName).size() % rw::kPuzzleRecordSize != 0 &&
        bytes.size() % rw::kPuzzleRecordSize == 0)
        std::abort();
    return 0;
}
