#pragma once
// A fresh folder of a test's own for real files, removed with it: under
// ROTAWORD_TEST_TMP when ctest names one (in the build folder), else in the
// system's temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace rw::test {

class ScratchFolder {
  public:
    // `prefix` starts the folder's name, to tell whose it is.
    explicit ScratchFolder(const std::string& prefix) {
        const char* base = std::getenv("ROTAWORD_TEST_TMP");
        const std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / (prefix + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no scratch folder in " + root.string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full name of a file in the folder.
    std::string at(const std::string& name) const { return (path_ / name).string(); }
    // A whole file, byte for byte ("" when it cannot be read).
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(at(name), std::ios::binary | std::ios::trunc) << bytes;
    }

  private:
    std::filesystem::path path_;
};

} // namespace rw::test
