/*
 * Checks how the words of a command line become an action, a folder, a reading-mode flag or a
 * message about a mistake. Both tests pass their words through one helper, which builds an
 * argument array like the one main receives, and walk a table of cases. The folder is compared for
 * a run that plays and the message for a mistake.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

using Action = CommandLine::Action;

// Reads the arguments after the program's name as the game would.
CommandLine read(std::vector<std::string> words) {
    // The name goes in before the pointers are taken, because inserting may move the strings. The
    // vector is the helper's own copy, so the case's words stay as they were.
    words.insert(words.begin(), "vantaborne");
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr); // argv's own end, as getopt_long may look for it
    // The span leaves out the closing null: one argument gives two words, and the span covers two
    // of the three pointers.
    return readCommandLine(std::span(pointers).first(words.size()));
}

TEST(CommandLine, ReadsEachOptionAndTellsEveryMistake) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string folder;  // for kPlay: the folder named, or "" for none
        std::string mistake; // for kMistake: what the message must hold
    };
    // Words are read from left to right and the first that settles the matter wins, which is why
    // --help and --bogus give different results in the two orders. A folder option takes the next
    // word whatever it looks like.
    const std::vector<Case> cases = {
        {{}, Action::kPlay, "", ""},
        {{"--folder", "saves"}, Action::kPlay, "saves", ""},
        {{"--folder=saves"}, Action::kPlay, "saves", ""},
        {{"-f", "saves"}, Action::kPlay, "saves", ""},
        {{"-fsaves"}, Action::kPlay, "saves", ""},
        {{"--fold", "saves"}, Action::kPlay, "saves", ""}, // a long option cut short
        {{"--folder", "a", "--folder", "b"}, Action::kPlay, "b", ""},
        {{"--folder", "-h"}, Action::kPlay, "-h", ""}, // the folder's name, not an option
        {{"--help"}, Action::kHelp, "", ""},
        {{"-h"}, Action::kHelp, "", ""},
        {{"--version"}, Action::kVersion, "", ""},
        {{"-V"}, Action::kVersion, "", ""},
        {{"--help", "--bogus"}, Action::kHelp, "", ""}, // acts when reached
        {{"--bogus", "--help"}, Action::kMistake, "", "unknown option --bogus"},
        {{"-x"}, Action::kMistake, "", "unknown option -x"},
        {{"--help=yes"}, Action::kMistake, "", "unknown option --help=yes"},
        {{"--folder"}, Action::kMistake, "", "--folder needs a folder"},
        {{"-f"}, Action::kMistake, "", "-f needs a folder"},
        {{"--folder", ""}, Action::kMistake, "", "--folder needs a folder"},
        {{"stray"}, Action::kMistake, "", "unexpected argument stray"},
        {{"--folder", "saves", "stray"}, Action::kMistake, "", "unexpected argument stray"},
        {{"stray", "--folder", "saves"}, Action::kMistake, "", "unexpected argument stray"},
        {{"--", "--help"}, Action::kMistake, "", "unexpected argument --help"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) {
            // Brackets keep an empty word visible: --folder with an empty name shows as
            // [--folder][].
            shown += "[" + word + "]";
        }
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::kPlay) {
            // An empty string can stand for no folder because an empty name is itself a mistake
            // and does not get this far.
            EXPECT_EQ(line.folder.value_or(""), c.folder);
        }
        if (c.action == Action::kMistake) {
            // Looks for the expected words inside the message, so other text may stand around
            // them.
            EXPECT_NE(line.mistake.find(c.mistake), std::string::npos) << line.mistake;
        }
    }
}

TEST(CommandLine, TheReadingModeIsAskedForByItsOptionAlone) {
    struct Case {
        std::vector<std::string> words;
        bool screenReader;
        std::string folder;
    };
    // --screen is the long option cut short. In the last case -r is the folder's name, so the flag
    // stays off.
    for (const Case& c : std::vector<Case>{{{}, false, ""},
                                           {{"--screen-reader"}, true, ""},
                                           {{"-r"}, true, ""},
                                           {{"--screen"}, true, ""},
                                           {{"-r", "--folder", "saves"}, true, "saves"},
                                           {{"--folder", "-r"}, false, "-r"}}) {
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, Action::kPlay) << c.words.size();
        EXPECT_EQ(line.screenReader, c.screenReader) << c.words.size();
        EXPECT_EQ(line.folder.value_or(""), c.folder);
    }
    // The option is a plain switch, so giving it a value is a mistake even when the value is yes.
    EXPECT_EQ(read({"--screen-reader=yes"}).action, Action::kMistake);
}

} // namespace
} // namespace vantaborne::testing
