#include "csv_volume.hpp"
#include "questions/question_bank.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

constexpr std::string_view kHeader =
    "category,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3,remark\n";

// A sheet of `count` plain questions after `header`, each row made by `row(n)` (n from 1).
template <typename Row> std::string sheetOf(std::string_view header, int count, Row row) {
    std::string sheet(header);
    for (int n = 1; n <= count; ++n) {
        sheet += row(n);
    }
    return sheet;
}

std::string plainRow(int n) {
    const std::string k = std::to_string(n);
    return "HARBOUR,Question " + k + "?,Right " + k + ",Wrong " + k + "a,Wrong " + k + "b,Wrong " +
           k + "c,\n";
}

TEST(CsvVolume, ExportThenImportGivesTheSameVolumeBack) {
    // The built-in volume has what a sheet must carry through: leading blanks in categories,
    // two-line questions and remarks, quotes, commas and accented letters.
    Volume volume = builtInVolume();
    for (const std::string title : {"", "Harbour Lights, Vol.2"}) {
        volume.title = title;
        const CsvImport back = importCsv("sheet.csv", exportCsv(volume));
        EXPECT_EQ(back.problems, std::vector<std::string>{});
        EXPECT_EQ(back.volume, volume) << "title \"" << title << "\"";
    }
}

// What spreadsheets read as it is meant: a byte-order mark, so that they take the file for
// UTF-8 (without it they garble every accented letter), and a cell with a semicolon quoted
// (those of many European countries split at it, comma or no comma).
TEST(CsvVolume, TheExportReadsAlikeInEverySpreadsheet) {
    Volume volume = builtInVolume();
    volume.questions[0].answers[1] = "Salt; pepper";
    const std::string sheet = exportCsv(volume);
    EXPECT_TRUE(sheet.starts_with("\xEF\xBB\xBF"
                                  "category,question,"))
        << sheet.substr(0, 20);
    EXPECT_NE(sheet.find(",\"Salt; pepper\","), std::string::npos);
    EXPECT_EQ(importCsv("sheet.csv", sheet).volume, volume);
}

TEST(CsvVolume, ReadsWhatSpreadsheetsWrite) {
    // A byte-order mark, semicolons, CRLF, columns in another order and case, quoted cells
    // with the separator, doubled quotes and a line break, a long question without one.
    const std::string header = "\xEF\xBB\xBF"
                               "Question;Category; Right Answer ;wrong answer 1;wrong answer 2;"
                               "wrong answer 3;Remark;Title\r\n";
    const std::string sheet = sheetOf(header, 100, [](int n) {
        const std::string k = std::to_string(n);
        if (n == 1) {
            return std::string("\"Who says \"\"Mind the tide; not the clock\"\"?\";SAYINGS;"
                               "The harbour master;The lamp keeper;The ferryman;The net mender;"
                               "\"She says it to every new hand,\r\nand to no one twice.\";"
                               "Harbour Lights\r\n");
        }
        if (n == 2) {
            return std::string("Which of the lighthouses that stand along the western shore "
                               "of the harbour town is the oldest one?;PLACES;North Light;"
                               "South Light;Old Light;Caf\xC3\xA9 Light;;\r\n");
        }
        return "Question " + k + "?;HARBOUR;Right " + k + ";Wrong " + k + "a;Wrong " + k +
               "b;Wrong " + k + "c;;\r\n";
    });

    const CsvImport imported = importCsv("sheet.csv", sheet);

    ASSERT_EQ(imported.problems, std::vector<std::string>{});
    EXPECT_EQ(imported.volume.title, "Harbour Lights");
    ASSERT_EQ(imported.volume.questions.size(), 100U);
    const Question& first = imported.volume.questions[0];
    EXPECT_EQ(first.category, "SAYINGS");
    EXPECT_EQ(first.questionLine1, "Who says \"Mind the tide; not the clock\"?");
    EXPECT_EQ(first.questionLine2, "");
    EXPECT_EQ(first.answers[0], "The harbour master");
    EXPECT_EQ(first.remarkLine1, "She says it to every new hand,");
    EXPECT_EQ(first.remarkLine2, "and to no one twice.");
    const Question& second = imported.volume.questions[1];
    EXPECT_EQ(second.questionLine1, "Which of the lighthouses that stand along the");
    EXPECT_EQ(second.questionLine2, "western shore of the harbour town is the oldest one?");
    EXPECT_EQ(second.answers[3], "Caf\x82 Light"); // code page 437's e acute
    EXPECT_EQ(second.remarkLine1, "");
    EXPECT_EQ(imported.volume.questions[99].answers[1], "Wrong 100a");
    EXPECT_TRUE(readVolume(writeVolume(imported.volume)).problems.empty());
}

struct BrokenSheet {
    const char* what;
    std::string sheet;
    std::vector<std::string> problems;
};

// Replaces row `n` (from 1, the header row not counted) of a good sheet.
std::string withRow(int n, const std::string& row) {
    return sheetOf(kHeader, 100, [&](int k) { return k == n ? row : plainRow(k); });
}

class CsvVolumeProblems : public testing::TestWithParam<BrokenSheet> {};

TEST_P(CsvVolumeProblems, AreReportedByRow) {
    EXPECT_EQ(importCsv("q.csv", GetParam().sheet).problems, GetParam().problems);
}

const std::string kLong(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Sheets, CsvVolumeProblems,
    testing::Values(
        BrokenSheet{"empty", "", {"q.csv: row 1: the header row naming the columns is missing"}},
        BrokenSheet{"header lacks a column and names an unknown one",
                    sheetOf("category,question,right answer,wrong answer 1,wrong answer 2,"
                            "wrong 3\n",
                            1, plainRow),
                    {"q.csv: row 1: column 6 is named \"wrong 3\", which is none of the known "
                     "columns",
                     "q.csv: row 1: no column is named \"wrong answer 3\""}},
        BrokenSheet{"a column twice",
                    sheetOf("category,question,right answer,wrong answer 1,wrong answer 2,"
                            "wrong answer 3,Category\n",
                            1, plainRow),
                    {"q.csv: row 1: two columns are named \"category\""}},
        BrokenSheet{"too few rows",
                    sheetOf(kHeader, 99, plainRow),
                    {"q.csv: 99 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{
            "blank rows are passed over, and rows are counted as a spreadsheet does",
            sheetOf(kHeader, 100,
                    [](int k) { return k == 50 ? ",,,,,,\n\n" + plainRow(k) : plainRow(k); }) +
                "HARBOUR,Q?,A,B,B,C,\n",
            {"q.csv: 101 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{"a quoted cell never closed",
                    withRow(3, "HARBOUR,\"Question 3?,A,B,C,D,\n"),
                    {"q.csv: row 4: a quoted cell is never closed"}},
        BrokenSheet{"text after a closing quote and a stray quote",
                    withRow(5, "HARBOUR,\"Q\"x,A,B\"b,C,D,\n"),
                    {"q.csv: row 6: text after a quoted cell's closing quote",
                     "q.csv: row 6: a quote inside a cell that does not start with one"}},
        BrokenSheet{"more cells than the header names",
                    withRow(7, "HARBOUR,Q?,A,B,C,D,,extra\n"),
                    {"q.csv: row 8: 8 cells; the header names 7"}},
        BrokenSheet{"a character the screen cannot show",
                    withRow(9, "HARBOUR,Q?,A,B,C \xE2\x82\xAC,D,\n"),
                    {"q.csv: row 10: the wrong answer 2 holds U+20AC \xE2\x82\xAC, which the "
                     "screen cannot show"}},
        BrokenSheet{"a question too long and a remark of three lines",
                    withRow(10, "HARBOUR," + kLong + kLong + ",A,B,C,D,\"one\ntwo\nthree\"\n"),
                    {"q.csv: row 11: the question is too long for two lines of 77 characters",
                     "q.csv: row 11: the remark has more than two lines"}},
        BrokenSheet{"the game's own rules, told at the row",
                    withRow(12, "HARBOUR,Q?,A,B,B,D,\n"),
                    {"q.csv: row 13: question 12's answer 3 is the same as answer 2"}},
        BrokenSheet{"a title in a later row",
                    sheetOf(std::string(kHeader.substr(0, kHeader.size() - 1)) + ",title\n", 100,
                            [](int k) {
                                std::string row = plainRow(k);
                                row.insert(row.size() - 1, k == 2 ? ",Late" : ",");
                                return row;
                            }),
                    {"q.csv: row 3: a title, which belongs in the first question's row only"}}),
    [](const testing::TestParamInfo<BrokenSheet>& sheet) {
        std::string name;
        for (const char c : std::string_view(sheet.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace vantaborne
