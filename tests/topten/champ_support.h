#pragma once
// A scratch folder for tests that touch "CHAMP.DAT" on disk, and the file's bytes as text.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/scratch_folder.h"
#include "topten/champ_file.h"

namespace rw::test {

// A fresh folder and the machine's file services rooted in it.
class ChampFolder {
  public:
    ChampFolder() : files(dir_.path().string()) {}

    std::string path(const std::string& name = kChampFileName) const { return dir_.at(name); }
    std::string read(const std::string& name = kChampFileName) const { return dir_.read(name); }
    void write(const std::string& bytes, const std::string& name = kChampFileName) const {
        dir_.write(name, bytes);
    }

  private:
    ScratchFolder dir_{"champ"};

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
