/*
 * Runs lists of arguments through readCommandLine and compares the outcome with tables of cases.
 * read() builds an argument array like the one a program is started with, and every test goes
 * through it. The time setting takes two steps in a fixed order: the arguments are read first,
 * then takeMoreTimeVariable completes that same CommandLine from the variable's value. Actions,
 * folders and factors are compared exactly, while messages need only contain the expected part.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

using Action = CommandLine::Action;

// Reads the arguments after the program's name as the game would.
CommandLine read(std::vector<std::string> words) {
    // The words are taken by value, so the program's name can be put in front without changing the
    // caller's case. It has to be there because option reading starts after the first entry.
    words.insert(words.begin(), "vantaborne");
    // These pointers lead into the strings of words, so words must not grow or be reordered from
    // here on.
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr); // argv's own end, as getopt_long may look for it
    // The span leaves the closing null out of its length: for "-h" there are three pointers, and
    // the span covers the first two.
    return readCommandLine(std::span(pointers).first(words.size()));
}

TEST(CommandLine, ReadsEachOptionAndTellsEveryMistake) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string folder;  // for kPlay: the folder named, or "" for none
        std::string mistake; // for kMistake: what the message must hold
    };
    // Arguments are judged from left to right, and a repeated --folder takes the last value. A
    // stray word is a mistake on either side of the options, and after "--" even --help is a stray
    // word.
    const std::vector<Case> cases = {
        {{}, Action::play, "", ""},
        {{"--folder", "saves"}, Action::play, "saves", ""},
        {{"--folder=saves"}, Action::play, "saves", ""},
        {{"-f", "saves"}, Action::play, "saves", ""},
        {{"-fsaves"}, Action::play, "saves", ""},
        {{"--fold", "saves"}, Action::play, "saves", ""}, // a long option cut short
        {{"--folder", "a", "--folder", "b"}, Action::play, "b", ""},
        {{"--folder", "-h"}, Action::play, "-h", ""}, // the folder's name, not an option
        {{"--help"}, Action::help, "", ""},
        {{"-h"}, Action::help, "", ""},
        {{"--version"}, Action::version, "", ""},
        {{"-V"}, Action::version, "", ""},
        {{"--help", "--bogus"}, Action::help, "", ""}, // acts when reached
        {{"--bogus", "--help"}, Action::mistake, "", "unknown option --bogus"},
        {{"-x"}, Action::mistake, "", "unknown option -x"},
        {{"--help=yes"}, Action::mistake, "", "unknown option --help=yes"},
        {{"--folder"}, Action::mistake, "", "--folder needs a folder"},
        {{"-f"}, Action::mistake, "", "-f needs a folder"},
        {{"--folder", ""}, Action::mistake, "", "--folder needs a folder"},
        {{"stray"}, Action::mistake, "", "unexpected argument stray"},
        {{"--folder", "saves", "stray"}, Action::mistake, "", "unexpected argument stray"},
        {{"stray", "--folder", "saves"}, Action::mistake, "", "unexpected argument stray"},
        {{"--", "--help"}, Action::mistake, "", "unexpected argument --help"},
    };
    for (const Case& c : cases) {
        // The brackets show where each word begins and ends, so a failure tells "--folder=saves"
        // from "--folder" followed by "saves".
        std::string shown;
        for (const std::string& word : c.words) {
            shown += "[" + word + "]";
        }
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, c.action);
        // The folder matters only when the game is to play; for the other actions the case's field
        // is not looked at.
        if (c.action == Action::play) {
            EXPECT_EQ(line.folder.value_or(""), c.folder);
        }
        if (c.action == Action::mistake) {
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
    // "--screen" is accepted as a shortened long option. In the last case "-r" is used up as the
    // folder's name, so the reading mode stays off.
    for (const Case& c : std::vector<Case>{{{}, false, ""},
                                           {{"--screen-reader"}, true, ""},
                                           {{"-r"}, true, ""},
                                           {{"--screen"}, true, ""},
                                           {{"-r", "--folder", "saves"}, true, "saves"},
                                           {{"--folder", "-r"}, false, "-r"}}) {
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, Action::play) << c.words.size();
        EXPECT_EQ(line.screenReader, c.screenReader) << c.words.size();
        EXPECT_EQ(line.folder.value_or(""), c.folder);
    }
    // The option is a plain switch, so giving it a value is a mistake, whatever the value says.
    EXPECT_EQ(read({"--screen-reader=yes"}).action, Action::mistake);
}

TEST(CommandLine, TheTimeSettingIsAnOfferedFactorFromTheOptionOrElseTheVariable) {
    struct Case {
        std::vector<std::string> words;
        const char* variable; // VANTABORNE_MORE_TIME, nullptr: unset
        std::optional<int> factor;
        std::string mistake; // what the message must hold; "" for none
    };
    // The factors on offer are 1, 2, 4 and 10, with an optional x in front: "x4" is 4, while "4x"
    // and "3" are refused. The message names the source as the player gave it: the long option,
    // the short one or the variable.
    const std::vector<Case> cases = {
        {{}, nullptr, std::nullopt, ""},
        {{"--more-time", "2"}, nullptr, 2, ""},
        {{"--more-time=x4"}, nullptr, 4, ""},
        {{"-t", "10"}, nullptr, 10, ""},
        {{"-t1"}, nullptr, 1, ""},
        {{"--more", "4", "-r"}, nullptr, 4, ""},
        {{"-t", "2", "--folder", "saves"}, nullptr, 2, ""},
        {{}, "4", 4, ""},
        {{}, "x10", 10, ""},
        {{}, "", std::nullopt, ""},              // empty: as if unset
        {{"--more-time", "2"}, "10", 2, ""},     // the option wins
        {{"--more-time", "2"}, "bogus", 2, ""},  // and the variable is not read
        {{"--help"}, "bogus", std::nullopt, ""}, // nor where the game does not play
        {{"--more-time", "3"},
         nullptr,
         std::nullopt,
         "--more-time takes 1 (the standard time), 2, 4 or 10, not \"3\""},
        {{"-t", "4x"},
         nullptr,
         std::nullopt,
         "-t takes 1 (the standard time), 2, 4 or 10, not \"4x\""},
        {{"--more-time="}, nullptr, std::nullopt, "not \"\""},
        {{"--more-time"}, nullptr, std::nullopt, "--more-time needs a factor: 1, 2, 4 or 10"},
        {{"-t"}, nullptr, std::nullopt, "-t needs a factor"},
        {{},
         "2x",
         std::nullopt,
         "VANTABORNE_MORE_TIME takes 1 (the standard time), 2, 4 or 10, not \"2x\""},
    };
    for (const Case& c : cases) {
        std::string shown = c.variable ? std::string("VANTABORNE_MORE_TIME=") + c.variable : "";
        for (const std::string& word : c.words) {
            shown += "[" + word + "]";
        }
        SCOPED_TRACE(shown);
        // Not const, because the next call fills in the factor or turns the action into a mistake.
        // It can only let the option win if the arguments have been read already.
        CommandLine line = read(c.words);
        takeMoreTimeVariable(line, c.variable);
        // Checked for the mistakes too: a refused value must not leave a factor behind.
        EXPECT_EQ(line.timeFactor, c.factor);
        if (c.mistake.empty()) {
            // Not compared with play, because the --help case belongs to this group as well.
            EXPECT_NE(line.action, Action::mistake) << line.mistake;
        } else {
            EXPECT_EQ(line.action, Action::mistake);
            EXPECT_NE(line.mistake.find(c.mistake), std::string::npos) << line.mistake;
        }
    }
    // The folder's message stays the folder's.
    EXPECT_NE(read({"--more-time", "2", "--folder"}).mistake.find("--folder needs a folder"),
              std::string::npos);
}

} // namespace
} // namespace vantaborne::testing
