#include "frontends/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace rw {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPuzzleFile = "ROTAWORD.DAT";

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// Copies `from` to `to` through a temporary file in the same folder: the
// file appears complete or not at all, and link() refuses to replace one
// that another start made meanwhile.
std::string copyWhole(const std::string& from, const std::string& to) {
    std::string temp = to + ".new" + std::to_string(::getpid());
    std::error_code ec;
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy " + from + " to " + temp + ": " + ec.message();
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::string error;
    if (::link(temp.c_str(), to.c_str()) != 0 && errno != EEXIST)
        error = "cannot make " + to + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return error;
}

} // namespace

std::optional<std::string> playerDataFolder(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return (fs::path(xdgDataHome) / "rotaword").string();
    if (isAbsolute(home)) return (fs::path(home) / ".local/share/rotaword").string();
    return std::nullopt;
}

std::optional<std::string> starterPuzzles(const std::string& exePath,
                                          const std::string& dataFromBin) {
    if (exePath.empty()) return std::nullopt;
    fs::path bin = fs::path(exePath).parent_path();
    std::error_code ec;
    for (const fs::path& candidate : {bin / dataFromBin / kPuzzleFile, bin / kPuzzleFile}) {
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

std::string ownExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string prepareDataFolder(const std::string& folder,
                              const std::optional<std::string>& starter) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder + ": " + ec.message();
    std::string puzzles = (fs::path(folder) / kPuzzleFile).string();
    if (fs::exists(fs::symlink_status(puzzles, ec)) || !starter) return "";
    return copyWhole(*starter, puzzles);
}

} // namespace rw
