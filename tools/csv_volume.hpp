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
// order. `remark` and `title` may be left out; the title, if any, stands in the first row.
inline constexpr std::string_view kCsvCategory = "category";
inline constexpr std::string_view kCsvQuestion = "question";
inline constexpr std::string_view kCsvRightAnswer = "right answer";
inline constexpr std::string_view kCsvWrongAnswers[3] = {"wrong answer 1", "wrong answer 2",
                                                         "wrong answer 3"};
inline constexpr std::string_view kCsvRemark = "remark";
inline constexpr std::string_view kCsvTitle = "title";

struct CsvImport {
    Volume volume;                     // usable only when `problems` is empty
    std::vector<std::string> problems; // "FILE: row N: what is wrong", in the rows' order
};

// Reads a sheet into a volume. Each cell is trimmed of surrounding blanks, typographic quotes
// and dashes are made plain, and the texts are turned into code page 437. A question or
// remark cell holding a line break gives its two lines as written; one without a break that
// is too long for a line is wrapped at the blank that gives two lines nearest in length (the
// earlier of two equal ones), as the Open Trivia DB import does. Rows are counted as a
// spreadsheet numbers them (the header is row 1); rows with every cell empty are passed over.
// Every problem is reported, not only the first, and the volume made also passes the game's
// own check.
CsvImport importCsv(std::string_view fileName, std::string_view text);

// The volume as a sheet that importCsv reads back to the same volume: UTF-8 with a byte-order
// mark (which spreadsheets need to take the file as UTF-8), commas, CRLF line ends, cells
// quoted where they hold a comma, a quote or a line break; a two-line text is one cell with
// its line break.
std::string exportCsv(const Volume& volume);

} // namespace vantaborne
