/*
 * Finds and fills the player's data folder: playerDataFolder picks the folder from the environment
 * values passed in, ownExecutable and starterPuzzles locate the puzzle file carried with the
 * program, and prepareDataFolder creates the folder and calls copyStarterPuzzles when ROTAWORD.DAT
 * is absent. The filesystem checks use error codes rather than exceptions; a failed copy throws
 * FatalError, which prepareDataFolder turns into its returned message.
 */
#include "frontends/data_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace rw {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPuzzleFile = "ROTAWORD.DAT";

bool isAbsolute(const char* path) {
    // Null (unset), empty and relative values all count as not absolute.
    return path && path[0] == '/';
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
    // The installed place is tried before the build folder; an error from the check counts as not
    // found.
    for (const fs::path& candidate : {bin / dataFromBin / kPuzzleFile, bin / kPuzzleFile}) {
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

std::string ownExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Any failure to read the link, as where /proc is absent, gives the empty path.
    return ec ? std::string() : self.string();
}

void copyStarterPuzzles(Files& files, const std::string& starter) {
    std::ifstream in(starter, std::ios::binary);
    if (!in) throw FatalError("cannot copy " + starter + ": " + std::strerror(errno));
    // The whole file is read before the lock is taken, so the lock covers only the check and the
    // replacement.
    std::vector<uint8_t> content{std::istreambuf_iterator<char>(in), {}};
    // Looked at again under the lock: another first start or the editor may
    // have made the file meanwhile, and then it is kept.
    Files::Lock lock(files, kPuzzleFile);
    if (files.kind(kPuzzleFile) != FileKind::Missing) return;
    files.replace(kPuzzleFile, content);
}

std::string prepareDataFolder(const std::string& folder,
                              const std::optional<std::string>& starter) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder + ": " + ec.message();
    std::string puzzles = (fs::path(folder) / kPuzzleFile).string();
    // symlink_status makes even a dangling link count as present; with no starter there is nothing
    // to copy, which is success.
    if (fs::exists(fs::symlink_status(puzzles, ec)) || !starter) return "";
    FolderFiles files(folder);
    try {
        copyStarterPuzzles(files, *starter);
    } catch (const FatalError& e) {
        return e.what();
    }
    return "";
}

} // namespace rw
