#pragma once
// `vantaborne-volume site`: a copy of the web version's site that plays a volume, made so that
// no file is ever destroyed on the way.
//
// The site is built whole in a fresh folder beside the one asked for and renamed into place
// once every file is written and flushed: a failure (a full disk among them) leaves nothing
// behind and changes nothing. Nothing is ever written through a symbolic link. A folder that is
// there is taken only when empty, or with `force`: the new site's files then take the place of
// theirs, everything else in it stays, and the high scores and display setting of a game
// folder in it (game/highscor.sys, game/monitor.dat) stay the player's.

#include "formats/volume.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantaborne {

// A site that cannot be made, with the reason in words for the author.
class SiteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SiteRequest {
    std::filesystem::path volumeFile; // the volume's questions.toml, checked before
    std::string volumeText;           // its text
    Volume volume;                    // as read
    std::filesystem::path out;        // where the site goes
    std::filesystem::path from;       // the site to copy
    bool force = false;
};

// Makes the site; throws SiteError saying why it cannot.
void makeSite(const SiteRequest& request);

// The page's index.html and web app manifest named for the volume: `name` (UTF-8) as the page's
// title, heading and description, and the web app's name. Throws SiteError where the page
// is not one of the game's.
std::string namedPage(std::string_view indexHtml, std::string_view name);
std::string namedManifest(std::string_view manifest, std::string_view name);

} // namespace vantaborne
