#pragma once
// Replacing a small file so that a reader always finds the old file or the new one, never a
// part of either: the new bytes go to a file of a fixed name beside it (".NAME.new"), are
// flushed to disk, and that file is renamed over the old one. Only one replacement of a file
// may run at a time (the high-score save holds a lock around it), which is what lets the
// temporary name be fixed: one that a killed replacement left behind is removed by the next.

#include "storage/file_system.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace vantaborne {

// The temporary file beside `path` that a replacement writes first.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

// Puts `bytes` in the file at `path`, keeping the old file's permissions. A symbolic link at
// `path` is not followed: it is no plain file (code 75), and nothing is written (a caller that
// follows a link resolves it first and gives the file it leads to). On any failure the new file is
// removed, the old one is left as it was, and GameError carries the code that the failure means (a
// full disk, a read-only folder, a failing device, ...).
//
// One fallback: when the new file cannot be made for lack of permission or of space (EACCES,
// EPERM, ENOSPC, EDQUOT before the rename) and the old file exists, the old file is rewritten
// in place instead (its space claimed first, then written, cut to length and flushed). That
// saves where the folder is closed to the player but the file is not, and where the disk has
// no room but the old file's own; but a kill or a failing device in the middle of it leaves
// the file part written.
void replaceFile(const std::filesystem::path& path, std::string_view bytes, FileSystem& files);

} // namespace vantaborne
