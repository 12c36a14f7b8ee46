#pragma once
// Writing a whole byte string to a file descriptor, whatever signals and partial writes do.

#include <string_view>

namespace vantaborne {

// Writes every byte, retrying after interruptions and partial writes and waiting while the
// descriptor would block. Throws TerminalLost when the descriptor cannot be written.
void writeAll(int fd, std::string_view bytes);

// The same, for paths that must not throw (teardown): gives up silently on an error.
// Async-signal-safe.
bool writeAllNoThrow(int fd, std::string_view bytes) noexcept;

} // namespace vantaborne
