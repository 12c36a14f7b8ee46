#pragma once
// Replacing a small file so that a reader always finds the old file or the new one, never a
// part of either: the new bytes go to a fresh file in the same folder, are flushed to disk,
// and that file is renamed over the old one.

#include "highscores/file_system.hpp"

#include <filesystem>
#include <string_view>

namespace vantaborne {

// Puts `bytes` in the file at `path` (the file a symbolic link there leads to), keeping the
// old file's permissions. On any failure the new file is removed, the old one is left as it
// was, and GameError carries the code that the failure means (a full disk, a read-only
// folder, a failing device, ...).
void replaceFile(const std::filesystem::path& path, std::string_view bytes, FileSystem& files);

} // namespace vantaborne
