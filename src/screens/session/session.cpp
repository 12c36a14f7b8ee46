#include "session/session.hpp"

#include <system_error>

namespace vantaborne {

std::filesystem::path Session::picture(std::string_view name) const {
    std::filesystem::path own = gameFolder / std::filesystem::path(name);
    if (pictureFallback.empty()) {
        return own;
    }
    // Only an entry that is not there at all is taken from the fallback: a picture the
    // player's folder holds, broken or unreadable, is read (and fails) as it stands.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(own, error);
    if (status.type() != std::filesystem::file_type::not_found) {
        return own;
    }
    return pictureFallback / std::filesystem::path(name);
}

} // namespace vantaborne
