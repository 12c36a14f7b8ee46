#pragma once
// A volume as a spreadsheet: CSV (RFC 4180) with a header row that names the columns, one row
// a question. Spreadsheets write it in UTF-8 with or without a byte-order mark, and with a comma
// or, where the comma is the decimal sign, a semicolon between the cells.

#include "formats/volume.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// The header row's column names, matched without regard to case or surrounding blanks, in any
// order. `remark` and the volume's own values may be left out: the title, the subject and the
// name, if any, stand in the first question's row; the starting entries of the high-score
// table one a row from there on, the best first, a name and its points.
inline constexpr std::string_view kCsvCategory = "category";
inline constexpr std::string_view kCsvQuestion = "question";
inline constexpr std::string_view kCsvRightAnswer = "right answer";
inline constexpr std::string_view kCsvWrongAnswers[3] = {"wrong answer 1", "wrong answer 2",
                                                         "wrong answer 3"};
inline constexpr std::string_view kCsvRemark = "remark";
inline constexpr std::string_view kCsvTitle = "title";
inline constexpr std::string_view kCsvSubject = "subject";
inline constexpr std::string_view kCsvName = "name";
inline constexpr std::string_view kCsvHighScoreName = "high score name";
inline constexpr std::string_view kCsvHighScorePoints = "high score points";

struct CsvImport {
    Volume volume;                     // usable only when `problems` is empty
    std::vector<std::string> problems; // "FILE: row N: what is wrong", in the rows' order
};

// Reads a sheet into a volume. Each cell is taken as written, blanks included, typographic
// quotes and dashes made plain, in code page 437; an apostrophe that export-csv put before a
// text a spreadsheet would take for a formula ('=, '+, '-, '@, '') is dropped. A question or
// remark cell holding a line break gives its two lines as written; one without a break that
// is too long for a line is wrapped at the blank that gives two lines nearest in length (the
// earlier of two equal ones), as the Open Trivia DB import does. Rows are counted as a
// spreadsheet numbers them (the header is row 1); rows with every cell empty are passed over.
// Every problem of the sheet is reported in one pass, at most one for a cell, each named by its
// column at its row, and the volume made also passes the game's own check.
CsvImport importCsv(std::string_view fileName, std::string_view text);

// The volume as a sheet that importCsv reads back to the same volume: UTF-8 with a byte-order
// mark (which spreadsheets need to take the file as UTF-8), commas, CRLF line ends, cells
// quoted where they hold a comma, a semicolon, a quote or a line break; a two-line text is one
// cell with its line break. A text starting with =, +, - or @, which a spreadsheet would take
// for a formula, gets an apostrophe in front, the mark of a text in a spreadsheet.
std::string exportCsv(const Volume& volume);

} // namespace vantaborne
