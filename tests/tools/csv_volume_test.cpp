/*
 * Takes question volumes out to CSV text and back, and checks the exact messages for sheets that
 * cannot be read. Sheets are put together from a header and 100 generated rows, so a case spells
 * out just the rows it is about. Messages count rows as a spreadsheet does, the header being row
 * 1, so the question row that a helper calls n is reported as row n + 1. The table of broken
 * sheets compares whole lists of messages, so their order counts and an extra message fails the
 * case as much as a lacking one.
 */
#include "csv_volume.hpp"
#include "questions/question_bank.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// The cells of plainRow follow this order of seven columns. The line break at the end belongs to
// the text: code that adds a column has to cut it off first and put it back after the new names.
constexpr std::string_view kHeader =
    "category,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3,remark\n";

// A sheet of `count` plain questions after `header`, each row made by `row(n)` (n from 1).
template <typename Row> std::string sheetOf(std::string_view header, int count, Row row) {
    // Nothing is put between the rows, so each text that `row` returns must bring its own line
    // break. It may hold more than one line, which is how blank rows get into a sheet.
    std::string sheet(header);
    for (int n = 1; n <= count; ++n) {
        sheet += row(n);
    }
    return sheet;
}

// The number in each text makes the rows differ, and the letters a, b and c keep the four answers
// of a row apart, since two equal answers are a problem of their own. The last comma leaves the
// seventh cell, the remark, empty.
std::string plainRow(int n) {
    const std::string k = std::to_string(n);
    return "HARBOUR,Question " + k + "?,Right " + k + ",Wrong " + k + "a,Wrong " + k + "b,Wrong " +
           k + "c,\n";
}

TEST(CsvVolume, ExportThenImportGivesTheSameVolumeBack) {
    // The built-in volume has what a sheet must carry through: leading blanks in categories,
    // two-line questions and remarks, quotes, commas and accented letters.
    Volume volume = builtInVolume();
    // The empty title stands for a volume without one; the other has a comma, which would split
    // the cell if it went out unquoted.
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
    // Answer 0 is the right one, so this is wrong answer 1, a cell with neighbours on both sides.
    volume.questions[0].answers[1] = "Salt; pepper";
    const std::string sheet = exportCsv(volume);
    // The literal is in two pieces because a hexadecimal escape takes in all the hexadecimal
    // digits after it: written in one, the c and a of "category" would become part of the last
    // escape.
    EXPECT_TRUE(sheet.starts_with("\xEF\xBB\xBF"
                                  "category,question,"))
        << sheet.substr(0, 20);
    // The commas outside the quotes show that the cell is quoted as a whole. The comma is the
    // separator of this sheet, so the semicolon alone has to bring about the quoting.
    EXPECT_NE(sheet.find(",\"Salt; pepper\","), std::string::npos);
    EXPECT_EQ(importCsv("sheet.csv", sheet).volume, volume);
}

TEST(CsvVolume, ReadsWhatSpreadsheetsWrite) {
    // A byte-order mark, semicolons, CRLF, columns in another order and case, quoted cells
    // with the separator, doubled quotes and a line break, a long question without one.
    const std::string header = "\xEF\xBB\xBF"
                               "Question;Category; Right Answer ;wrong answer 1;wrong answer 2;"
                               "wrong answer 3;Remark;Title\r\n";
    // Rows 1 and 2 hold the unusual cells; rows 3 to 100 only fill the sheet up to the number of
    // questions a volume must have.
    const std::string sheet = sheetOf(header, 100, [](int n) {
        const std::string k = std::to_string(n);
        // The title stands in this row because it is accepted in the first question's row only;
        // the other rows leave that cell empty.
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

    // The checks below index into the questions, so a failed import has to stop the test here, and
    // so does a wrong count two lines on.
    ASSERT_EQ(imported.problems, std::vector<std::string>{});
    EXPECT_EQ(imported.volume.title, "Harbour Lights");
    ASSERT_EQ(imported.volume.questions.size(), 100U);
    const Question& first = imported.volume.questions[0];
    EXPECT_EQ(first.category, "SAYINGS");
    // The semicolon inside the quotes did not end the cell, and each doubled quote became a single
    // one.
    EXPECT_EQ(first.questionLine1, "Who says \"Mind the tide; not the clock\"?");
    EXPECT_EQ(first.questionLine2, "");
    EXPECT_EQ(first.answers[0], "The harbour master");
    // The line break inside the quoted cell divides the remark into its two lines, and the
    // carriage return before it is left in neither.
    EXPECT_EQ(first.remarkLine1, "She says it to every new hand,");
    EXPECT_EQ(first.remarkLine2, "and to no one twice.");
    const Question& second = imported.volume.questions[1];
    // The question is 98 characters long and a line takes 77, so the import breaks it itself, at a
    // blank that is dropped: 45 characters here and 52 on the second line.
    EXPECT_EQ(second.questionLine1, "Which of the lighthouses that stand along the");
    EXPECT_EQ(second.questionLine2, "western shore of the harbour town is the oldest one?");
    EXPECT_EQ(second.answers[3], "Caf\x82 Light"); // code page 437's e acute
    EXPECT_EQ(second.remarkLine1, "");
    // The last row, to show that the special rows before it shifted nothing; answer 1 comes from
    // the column "wrong answer 1".
    EXPECT_EQ(imported.volume.questions[99].answers[1], "Wrong 100a");
    // What the import accepts must also satisfy the volume reader, so the volume is written in its
    // own format and read again.
    EXPECT_TRUE(readVolume(writeVolume(imported.volume)).problems.empty());
}

// One case of the table: `what` describes it and also becomes the test's name, `sheet` is the
// whole text of the file, and `problems` is the complete list expected, in order.
struct BrokenSheet {
    const char* what;
    std::string sheet;
    std::vector<std::string> problems;
};

// Replaces row `n` (from 1, the header row not counted) of a good sheet.
std::string withRow(int n, const std::string& row) {
    // The row replaces the plain one as it stands, so it needs its own line break at the end. With
    // n = 3 the messages speak of row 4.
    return sheetOf(kHeader, 100, [&](int k) { return k == n ? row : plainRow(k); });
}

// Replaces several rows of a good sheet.
std::string withRows(const std::map<int, std::string>& rows) {
    return sheetOf(kHeader, 100, [&](int k) {
        const auto found = rows.find(k);
        return found != rows.end() ? found->second : plainRow(k);
    });
}

// A sheet with the volume's own columns after the question's, each row's own cells given.
std::string withOwnColumns(const std::string& columns, const std::map<int, std::string>& cells) {
    // The header loses its final line break, gets the new names after "remark", and then its line
    // break again.
    return sheetOf(std::string(kHeader.substr(0, kHeader.size() - 1)) + "," + columns + "\n", 100,
                   [&](int k) {
                       std::string row = plainRow(k);
                       const auto found = cells.find(k);
                       // The names have one comma fewer than there are columns, so a row without
                       // cells of its own gets that count plus one: four columns have three
                       // commas, and four commas add four empty cells. Cells given for a row need
                       // their separating commas, as in ",,Mate,950", where the first two are
                       // empty.
                       const auto commas = std::count(columns.begin(), columns.end(), ',');
                       // Inserting before the last character keeps the line break at the end of
                       // the row, with the new cells after the remark.
                       row.insert(row.size() - 1,
                                  found != cells.end()
                                      ? "," + found->second
                                      : std::string(static_cast<std::size_t>(commas) + 1, ','));
                       return row;
                   });
}

class CsvVolumeProblems : public testing::TestWithParam<BrokenSheet> {};

TEST_P(CsvVolumeProblems, AreReportedByRow) {
    EXPECT_EQ(importCsv("q.csv", GetParam().sheet).problems, GetParam().problems);
}

// There is no blank to break at, and two of these in a row make 160 characters, more than the 154
// that two lines of 77 hold.
const std::string kLong(80, 'x');

// Blank rows count for the row numbers but not as questions: the case with two of them has the
// header, 101 questions and 2 blank rows, so its last row is 104 while the count says 101. A
// quoted cell that is never closed gives a single message, with none about the number of rows. For
// high scores, 950 in row 3 is refused because row 2 has 900, and the entry in row 6 because row 5
// has none.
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
                     "q.csv: row 1: no column is named \"wrong answer 3\"",
                     "q.csv: 1 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{"a column twice",
                    sheetOf("category,question,right answer,wrong answer 1,wrong answer 2,"
                            "wrong answer 3,Category\n",
                            1, plainRow),
                    {"q.csv: row 1: two columns are named \"category\"",
                     "q.csv: 1 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{"too few rows",
                    sheetOf(kHeader, 99, plainRow),
                    {"q.csv: 99 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{
            "blank rows are passed over, and rows are counted as a spreadsheet does",
            sheetOf(kHeader, 100,
                    [](int k) { return k == 50 ? ",,,,,,\n\n" + plainRow(k) : plainRow(k); }) +
                "HARBOUR,Q?,A,B,B,C,\n",
            {"q.csv: row 104: the wrong answer 2 is the same as the wrong answer 1",
             "q.csv: 101 rows of questions; a volume holds exactly 100"}},
        BrokenSheet{"a quoted cell never closed",
                    withRow(3, "HARBOUR,\"Question 3?,A,B,C,D,\n"),
                    {"q.csv: row 4: a quoted cell is never closed"}},
        BrokenSheet{"text after a closing quote and a stray quote",
                    withRow(5, "HARBOUR,\"Q\"x,A,B\"b,C,D,\n"),
                    {"q.csv: row 6: cell 2 has text after its closing quote",
                     "q.csv: row 6: cell 4 holds a quote but does not start with one (a quoted "
                     "cell starts and ends with its quote, and doubles the quotes inside)"}},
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
                    {"q.csv: row 13: the wrong answer 2 is the same as the wrong answer 1"}},
        BrokenSheet{"every problem in one pass, each named by its column",
                    withRows({{3, "HARBOUR,Q?,A \xE2\x82\xAC,B,C,D,\n"},
                              {50, ",Q?,A,B,C,D,\n"},
                              {70, "HARBOUR,Q?,A,A,C ,D,\n"},
                              {80, "HARBOUR,\"Q?\n" + std::string(78, 'x') + "\",A,B,C,D,x\n"}}),
                    {"q.csv: row 4: the right answer holds U+20AC \xE2\x82\xAC, which the screen "
                     "cannot show",
                     "q.csv: row 51: the category is empty",
                     "q.csv: row 71: the wrong answer 2 ends with a blank",
                     "q.csv: row 71: the wrong answer 1 is the same as the right answer",
                     "q.csv: row 81: the question's second line is 78 characters long; at most 77 "
                     "fit on the screen"}},
        BrokenSheet{"a sheet saved in another character set, with the way to save it",
                    withRows({{9, "HARBOUR,Q?,Caf\xE9,B,C,D,\n"}, {20, "CAF\xC9,Q?,A,B,C,D,\n"}}),
                    {"q.csv: row 10: the right answer is not valid UTF-8",
                     "q.csv: row 21: the category is not valid UTF-8",
                     "q.csv: the sheet is not saved as UTF-8; save it as \"CSV UTF-8\" "
                     "(LibreOffice: \"Text CSV\" with the character set \"Unicode (UTF-8)\")"}},
        BrokenSheet{
            "a header cell holding an escape sequence, shown without it",
            sheetOf(std::string(kHeader.substr(0, kHeader.size() - 1)) + ",\x1B[31mred\x07\n", 100,
                    plainRow),
            {"q.csv: row 1: column 8 is named \"U+001B[31mredU+0007\", which is none of "
             "the known columns"}},
        BrokenSheet{"a thousand stray quotes in a cell: one problem",
                    withRow(30, "HARBOUR,Q?,A" + std::string(1000, '"') + ",B,C,D,\n"),
                    {"q.csv: row 31: cell 3 holds a quote but does not start with one (a quoted "
                     "cell starts and ends with its quote, and doubles the quotes inside)"}},
        BrokenSheet{"the volume's own values, each where it belongs",
                    withOwnColumns("subject,name,high score name,high score points",
                                   {{1, std::string(37, 's') + ",Quiz,Keeper,900"},
                                    {2, ",,Mate,950"},
                                    {3, ",,Cook,9.5"},
                                    {5, "Late,,Boy,5"},
                                    {6, ",,,"}}),
                    {"q.csv: row 2: the subject is 37 characters long; at most 36 fit on the "
                     "screen",
                     "q.csv: row 3: the high score points are more than those of row 2: the "
                     "table lists the best first",
                     "q.csv: row 4: the high score points must be a whole number",
                     "q.csv: row 6: a subject, which belongs in the first question's row only",
                     "q.csv: row 6: a high score below a row without one: the starting entries "
                     "stand one a row in the first rows, the best first, at most 10"}},
        BrokenSheet{"a high score name without its points column",
                    withOwnColumns("high score name", {{1, "Keeper"}}),
                    {"q.csv: row 1: no column is named \"high score points\", which goes with "
                     "\"high score name\""}},
        BrokenSheet{"a title in a later row",
                    sheetOf(std::string(kHeader.substr(0, kHeader.size() - 1)) + ",title\n", 100,
                            [](int k) {
                                std::string row = plainRow(k);
                                // Each row gets a cell for the added title column, empty except in
                                // question 2, which is row 3 of the sheet.
                                row.insert(row.size() - 1, k == 2 ? ",Late" : ",");
                                return row;
                            }),
                    {"q.csv: row 3: a title, which belongs in the first question's row only"}}),
    [](const testing::TestParamInfo<BrokenSheet>& sheet) {
        // GoogleTest takes only letters, digits and underscores in these names and needs them to
        // be unique, so "a column twice" becomes "a_column_twice". Two descriptions that differ
        // only in punctuation would clash.
        std::string name;
        for (const char c : std::string_view(sheet.param.what)) {
            // std::isalnum is undefined for negative values, which a plain char may have, hence
            // the cast.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A text that a spreadsheet would take for a formula (or a signed number) is marked as a text
// the way spreadsheets mark one, with an apostrophe before it, and comes back exactly; a text
// with an apostrophe of its own keeps it.
TEST(CsvVolume, CellsASpreadsheetWouldEvaluateAreGuardedAndComeBackExactly) {
    Volume volume = builtInVolume();
    volume.questions[0].answers = {"=1+1", "+44 20", "-5", "@home"};
    // The first of these goes out unchanged, the second and third with one more apostrophe in
    // front. Without it the import would take the text's own apostrophe in "'=not a guard" for the
    // mark and drop it.
    volume.questions[1].answers = {"'Tis the season", "'=not a guard", "''", "A"};
    volume.questions[2].questionLine1 = "=HYPERLINK(\"x\")";
    // Both lines share one cell, and the mark counts only at the start of a cell, so this minus
    // sign goes out bare.
    volume.questions[2].questionLine2 = "-and a second line";
    // The entries stand best first, as the import demands.
    volume.highScores = {{"=cmd", 900}, {"@Mate", 0}};
    const std::string sheet = exportCsv(volume);
    // The pieces include the neighbouring separators, so an unwanted quote or apostrophe at the
    // edge of a cell is noticed too. Those of the high scores end with the line break, since the
    // points are the last cell of the row.
    for (const char* cell :
         {",'=1+1,'+44 20,'-5,'@home,", ",'Tis the season,''=not a guard,''',A,",
          "\"'=HYPERLINK(\"\"x\"\")\n'-and a second line\"", ",'=cmd,900\r\n", ",'@Mate,0\r\n"}) {
        EXPECT_NE(sheet.find(cell), std::string::npos) << cell;
    }
    const CsvImport back = importCsv("sheet.csv", sheet);
    ASSERT_EQ(back.problems, std::vector<std::string>{});
    EXPECT_EQ(back.volume, volume);
    // A sheet written by hand: an apostrophe before such a sign is the spreadsheet's mark, any
    // other is the text's own.
    const CsvImport byHand = importCsv("q.csv", withRows({{1, "HARBOUR,Q?,'=A,'Tis,'-,B,\n"}}));
    ASSERT_EQ(byHand.problems, std::vector<std::string>{});
    EXPECT_EQ(byHand.volume.questions[0].answers,
              (std::array<std::string, 4>{"=A", "'Tis", "-", "B"}));
}

} // namespace
} // namespace vantaborne
