// The puzzle tool's import: any text is taken line by line or refused line by
// line; what it stores exports to a text that imports back to the same file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "puzzles/puzzle_tool.h"

namespace {

// A folder of this run's own, in memory where the system offers one.
const std::string& workFolder() {
    static const std::string folder = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        pattern += "/rotaword-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = workFolder();
    const std::string text = dir + "/in.txt", first = dir + "/A.DAT", again = dir + "/B.DAT",
                      exported = dir + "/out.txt";
    std::ofstream(text, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    unlink(first.c_str());
    unlink(again.c_str());
    std::ostringstream out, err;
    int status = rw::runPuzzleTool({"import", text, first}, out, err);
    if (status != rw::kToolOk && status != rw::kToolFindings) std::abort();

    std::ostringstream text2, err2;
    if (rw::runPuzzleTool({"export", first}, text2, err2) != rw::kToolOk) std::abort();
    std::ofstream(exported, std::ios::binary) << text2.str();
    std::ostringstream out3, err3;
    if (rw::runPuzzleTool({"import", "--keep-duplicates", exported, again}, out3, err3) !=
        rw::kToolOk)
        std::abort();
    if (slurp(first) != slurp(again)) std::abort();
    return 0;
}
