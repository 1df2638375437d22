// The top-ten file: any bytes as CHAMP.DAT take a winner and give a table of
// ten whole entries, ranked, with everything after record 11 kept.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory_files.h"
#include "topten/top_ten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t total = 0;
    std::memcpy(&total, data, 4);
    total %= 1000000;
    const std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);
    rw::MemoryFiles files;
    files.put(rw::kChampFileName, bytes);
    rw::ChampionTable table = rw::offerWinner(files, "FUZZ", total);
    for (const rw::ChampionRecord& r : table)
        if (r.championName.size() != rw::kChampNameWidth ||
            r.championScore.size() != rw::kChampScoreWidth)
            std::abort();
    const std::string after = files.bytes(rw::kChampFileName);
    const size_t ranked = static_cast<size_t>(rw::kLastWinnerRecord) * rw::kChampRecordSize;
    if (after.size() < ranked) std::abort();
    if (bytes.size() > ranked && after.substr(ranked) != bytes.substr(ranked)) std::abort();
    rw::writeClearedChampFile(files);
    if (files.bytes(rw::kChampFileName).size() != after.size()) std::abort();
    return 0;
}
