#pragma once
// A scratch folder for tests that touch "CHAMP.DAT" on disk, and the file's bytes as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>

#include "platform/files.h"
#include "topten/champ_file.h"

namespace rw::test {

// A fresh folder and the machine's file services rooted in it.
class ChampFolder {
  public:
    ChampFolder() : dir_(makeFolder()), files(dir_.string()) {}
    ~ChampFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ChampFolder(const ChampFolder&) = delete;
    ChampFolder& operator=(const ChampFolder&) = delete;

    std::string path(const std::string& name = kChampFileName) const {
        return (dir_ / name).string();
    }
    std::string read(const std::string& name = kChampFileName) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& bytes, const std::string& name = kChampFileName) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

  private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "champ_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
        return pattern;
    }
    std::filesystem::path dir_;

  public:
    FolderFiles files;
};

// One 26-byte record: the name padded to 20, then a score text of 6.
inline std::string champRecord(const std::string& name, const std::string& score) {
    std::string n = name.substr(0, 20);
    n.resize(20, ' ');
    return n + std::string(6 - score.size(), ' ') + score;
}

// Record i of a cleared file.
inline std::string clearedChamp(int i) {
    return champRecord("PLAYER " + std::to_string(i), "0");
}

} // namespace rw::test
