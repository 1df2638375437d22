#pragma once
// The player's own data folder, where the interactive front ends keep the
// puzzles and the top ten when no --data-dir names another, and the starter
// puzzles the program carries.
#include <optional>
#include <string>

namespace rw {

class Files;

// $XDG_DATA_HOME/rotaword, or ~/.local/share/rotaword when XDG_DATA_HOME is
// unset, empty or relative (the XDG rules ignore a relative one). Nothing
// when neither that nor HOME gives an absolute path. The arguments are the
// values of the two variables (null when unset).
std::optional<std::string> playerDataFolder(const char* xdgDataHome, const char* home);

// The starter puzzle file for the program at `exePath`: the installed one
// (`dataFromBin`, relative to the program's folder, then ROTAWORD.DAT), or
// else the one beside the program in a build folder. Nothing when neither
// exists.
std::optional<std::string> starterPuzzles(const std::string& exePath,
                                          const std::string& dataFromBin);

// The running program's own path (/proc/self/exe); empty when unknown.
std::string ownExecutable();

// Gives `files` a copy of the file `starter` as ROTAWORD.DAT when it has none,
// under the file's lock and in one replacement: the copy appears whole or not
// at all, and a ROTAWORD.DAT that is there (even a link to nothing) is never
// touched. A failure throws FatalError.
void copyStarterPuzzles(Files& files, const std::string& starter);

// Makes `folder` (and its parents) when missing and copies `starter` into it
// as above. Returns an error message, empty on success.
std::string prepareDataFolder(const std::string& folder, const std::optional<std::string>& starter);

} // namespace rw
