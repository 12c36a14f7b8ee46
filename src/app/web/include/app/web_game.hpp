#pragma once
// Vantaborne Trivia in a web browser: the screens on the page's canvas, the game folder in the
// browser's storage. The site carries two programs that differ only in where their questions
// come from: the smaller plays the built-in ones; the other also reads a volume of questions
// the page gives it (the site's own questions.toml, or a file the player loaded), and so
// carries the TOML reader, about a third of a program. The page fetches the one it needs.

#include "storage/folder_volume.hpp"

#include <filesystem>

namespace vantaborne {

// The questions a game in the page plays: the folder it keeps its files in, that folder's
// volume as read (none: the built-in questions), and where the pictures it lacks are read.
struct WebQuestions {
    std::filesystem::path folder;
    FolderVolume volume;
    std::filesystem::path pictureFallback;
};

// The built-in questions, in the game folder itself.
WebQuestions builtInQuestions();

// The volume the page put at kPageVolumeFile, read and checked, and played in a folder of its
// own (see openWebVolumeFolder), which is made only for a volume that passes; the built-in
// questions where the page put none.
WebQuestions pageVolumeQuestions();

// Plays the game in the page until it ends and returns its exit status: opens the game folder,
// asks `chooseQuestions` for the questions, tells the page a volume's name (its title, heading
// and the like are the page's), and hands a volume's problems to the page (nothing is played
// then). A failure outside the screens is written to the console; the page is told
// in every case that the program has ended.
int playInBrowser(WebQuestions (*chooseQuestions)());

} // namespace vantaborne
