/*
 * Turns CSV text into a volume and a volume back into CSV text. On import the text is split into
 * numbered rows, the header row is matched to the known columns, and each later row becomes a
 * question. The finished volume is then written out and read again, so that the volume reader
 * judges it too. The stages add to one list of problems, and the import stops early where a later
 * stage would rest on faulty input. Export goes straight through the questions and writes their
 * cells.
 */
#include "csv_volume.hpp"

#include "formats/text_encoding.hpp"
#include "opentdb_import.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace vantaborne {

namespace {

// Carries its own number because blank records are left out of the sheet: with row 3 blank, the
// rows kept are 1, 2 and 4.
struct CsvRow {
    int number = 0; // as a spreadsheet numbers it: the header is row 1
    std::vector<std::string> cells;
};

// Rows may be present even when there are problems, so a caller looks at `problems` before relying
// on them.
struct CsvSheet {
    std::vector<CsvRow> rows;
    std::vector<std::string> problems;
};

// The cell separator the sheet was written with: the more frequent of comma and semicolon
// outside quotes in the header row (a comma when neither is there).
char separatorOf(std::string_view text) {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote flips the state twice and so leaves it as it was.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == ';') {
            ++semicolons;
        }
    }
    return semicolons > commas ? ';' : ',';
}

// RFC 4180 records: cells between separators, a quoted cell may hold separators, line breaks
// and doubled quotes; CRLF, LF or CR end a record. A line break inside a cell is kept as LF.
CsvSheet parseCsv(std::string_view fileName, std::string_view text) {
    CsvSheet sheet;
    const char separator = separatorOf(text);
    const std::string where = std::string(fileName) + ": row ";
    CsvRow row{1, {}};
    std::string cell;
    bool cellStarted = false; // the record has at least one cell (or a separator)
    bool atCellStart = true;  // nothing of the current cell read yet
    std::size_t i = 0;
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        // A moved-from string has no specified content, so the clear is what makes the next cell
        // start empty.
        cell.clear();
    };
    // Closes the last cell, which has no separator after it. The record `a,` gives two cells,
    // since the separator set cellStarted; an empty line gives none.
    auto endRecord = [&] {
        if (cellStarted || !cell.empty()) {
            endCell();
        }
        const bool blank = std::all_of(row.cells.begin(), row.cells.end(),
                                       [](const std::string& c) { return c.empty(); });
        if (!blank) {
            sheet.rows.push_back(std::move(row));
        }
        // The move took the cells but left the number, a plain int, to count on from. Blank
        // records are counted too, which keeps later numbers in step with the spreadsheet.
        row = CsvRow{row.number + 1, {}};
        cellStarted = false;
        atCellStart = true;
    };
    while (i < text.size()) {
        const char c = text[i];
        // A quote opens a quoted cell only as its very first character. After a leading blank it
        // is plain text and is reported further down.
        if (c == '"' && atCellStart) {
            // A quoted cell, to its closing quote.
            const int opened = row.number;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // This test comes before the closing one: in `"a""b"` the pair adds one quote
                    // and reading goes on, while a single quote ends the cell.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // CRLF and CR both become one LF, so screenLines has a single kind of break to
                // look for. The row number stays, as the record goes on.
                if (text[i] == '\r') {
                    cell += '\n';
                    i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
                    continue;
                }
                cell += text[i++];
            }
            // The open quote has taken in everything to the end of the text. Its own record is not
            // added to the sheet; the rows before it are.
            if (!closed) {
                sheet.problems.push_back(where + std::to_string(opened) +
                                         ": a quoted cell is never closed");
                return sheet;
            }
            cellStarted = true;
            atCellStart = false;
            // Stray text is skipped up to the next separator or line end, so that reading goes on
            // and later faults are found in the same run: `"a"b,c` gives the cells a and c.
            if (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                sheet.problems.push_back(where + std::to_string(row.number) +
                                         ": text after a quoted cell's closing quote");
                while (i < text.size() && text[i] != separator && text[i] != '\n' &&
                       text[i] != '\r') {
                    ++i;
                }
            }
            continue;
        }
        if (c == separator) {
            endCell();
            cellStarted = true;
            atCellStart = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
            // CRLF is one line end; taken as two it would add a blank record and put every later
            // row number out.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        } else {
            if (c == '"') {
                sheet.problems.push_back(where + std::to_string(row.number) +
                                         ": a quote inside a cell that does not start with one");
            }
            cell += c;
            atCellStart = false;
            ++i;
        }
    }
    // The last record may lack a line end. After a final line end this finds only an empty record,
    // which is dropped as blank.
    endRecord();
    return sheet;
}

// Gives a header name the form the kCsv names are spelled in: lower case, no blanks or tabs around
// it. A name of blanks alone becomes empty and matches none of them.
std::string lowered(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    std::string out(name);
    for (char& c : out) {
        // std::tolower is undefined for negative values other than EOF, and bytes of UTF-8 text
        // can be negative as char, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Where each named column stands in the header row.
struct Columns {
    std::optional<std::size_t> category, question, remark, title;
    std::array<std::optional<std::size_t>, 4> answers;
};

// Each known name is paired with a pointer to its slot in `columns`, so finding the name also
// finds where to store the index. Indexes count from 0, the column numbers in messages from 1.
Columns columnsOf(const CsvRow& header, const std::string& where,
                  std::vector<std::string>& problems) {
    Columns columns;
    // The order matters: the first six entries are required and checked by the loop at the end, so
    // an optional column has to stand after them.
    std::array<std::pair<std::string_view, std::optional<std::size_t>*>, 8> named = {{
        {kCsvCategory, &columns.category},
        {kCsvQuestion, &columns.question},
        {kCsvRightAnswer, &columns.answers[0]},
        {kCsvWrongAnswers[0], &columns.answers[1]},
        {kCsvWrongAnswers[1], &columns.answers[2]},
        {kCsvWrongAnswers[2], &columns.answers[3]},
        {kCsvRemark, &columns.remark},
        {kCsvTitle, &columns.title},
    }};
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        const std::string name = lowered(header.cells[c]);
        const auto known = std::find_if(named.begin(), named.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        // An empty header cell is unknown too, so a separator at the end of the header row is
        // reported.
        if (known == named.end()) {
            problems.push_back(where + "1: column " + std::to_string(c + 1) + " is named \"" +
                               header.cells[c] + "\", which is none of the known columns");
        } else if (*known->second) {
            problems.push_back(where + "1: two columns are named \"" + name + "\"");
        } else {
            *known->second = c;
        }
    }
    for (std::size_t n = 0; n < 6; ++n) {
        if (!*named[n].second) {
            problems.push_back(where + "1: no column is named \"" + std::string(named[n].first) +
                               "\"");
        }
    }
    return columns;
}

// A cell's one or two screen lines in code page 437: a line break in the cell is where the
// lines part; otherwise a text too long for one line is wrapped.
std::optional<std::array<std::string, 2>> screenLines(const std::string& cell, std::string& why) {
    const std::size_t lineBreak = cell.find('\n');
    if (lineBreak == std::string::npos) {
        const auto text = importedScreenText(cell, why);
        if (!text) {
            return std::nullopt;
        }
        if (auto lines = wrapImportedText(*text)) {
            return lines;
        }
        why =
            "is too long for two lines of " + std::to_string(volume_limits::kLine) + " characters";
        return std::nullopt;
    }
    if (cell.find('\n', lineBreak + 1) != std::string::npos) {
        why = "has more than two lines";
        return std::nullopt;
    }
    // A break written in the cell is final: neither half is wrapped again.
    const auto first = importedScreenText(cell.substr(0, lineBreak), why);
    const auto second = importedScreenText(cell.substr(lineBreak + 1), why);
    if (!first || !second) {
        return std::nullopt;
    }
    return std::array<std::string, 2>{*first, *second};
}

// The question of one row, or nothing with the row's problems added.
std::optional<Question> questionOf(const CsvRow& row, const Columns& columns,
                                   const std::string& where, std::vector<std::string>& problems) {
    // The list may already hold faults of other rows, so this row is judged by whether the list
    // grows, not by whether it is empty.
    const std::size_t before = problems.size();
    // An absent column or a row shorter than the header gives an empty text and no problem here. A
    // failed conversion also gives an empty text, but its problem makes the row fail at the end.
    auto text = [&](std::optional<std::size_t> column, std::string_view name) -> std::string {
        if (!column || *column >= row.cells.size()) {
            return {};
        }
        std::string why;
        if (auto converted = importedScreenText(row.cells[*column], why)) {
            return *converted;
        }
        problems.push_back(where + std::to_string(row.number) + ": the " + std::string(name) + " " +
                           why);
        return {};
    };
    Question question;
    question.category = text(columns.category, kCsvCategory);
    // Answer 0 is the right one; answers 1 to 3 take the names of wrong answers 0 to 2, hence a -
    // 1.
    for (std::size_t a = 0; a < 4; ++a) {
        question.answers[a] =
            text(columns.answers[a], a == 0 ? kCsvRightAnswer : kCsvWrongAnswers[a - 1]);
    }
    auto lines = [&](std::optional<std::size_t> column, std::string_view name) {
        std::string why;
        const std::string empty;
        const std::string& cell = column && *column < row.cells.size() ? row.cells[*column] : empty;
        if (auto both = screenLines(cell, why)) {
            return *both;
        }
        problems.push_back(where + std::to_string(row.number) + ": the " + std::string(name) + " " +
                           why);
        return std::array<std::string, 2>{};
    };
    const auto questionLines = lines(columns.question, kCsvQuestion);
    question.questionLine1 = questionLines[0];
    question.questionLine2 = questionLines[1];
    const auto remarkLines = lines(columns.remark, kCsvRemark);
    question.remarkLine1 = remarkLines[0];
    question.remarkLine2 = remarkLines[1];
    // Tested only after all the cells, so a row with two bad cells reports both.
    if (problems.size() != before) {
        return std::nullopt;
    }
    return question;
}

// The index of the question whose table holds `line` of writeVolume's text (or -1 for a line
// before the first, the title's).
int questionAtLine(std::string_view written, int line) {
    int question = -1;
    int current = 1;
    std::size_t start = 0;
    while (current < line && start < written.size()) {
        const std::size_t end = written.find('\n', start);
        const std::string_view text =
            written.substr(start, end == std::string_view::npos ? written.npos : end - start);
        if (text == "[[question]]") {
            ++question;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++current;
    }
    // The loop stops short of the wanted line, so a problem on a [[question]] line itself is
    // assigned here to the question it opens.
    const std::size_t end = written.find('\n', start);
    if (written.substr(start, end == std::string_view::npos ? written.npos : end - start) ==
        "[[question]]") {
        ++question;
    }
    return question;
}

// A cell of UTF-8 text, quoted where it must be.
void appendQuoted(std::string& out, const std::string& text) {
    // A semicolon brings quotes as well, although exportCsv separates with commas; parseCsv reads
    // the cell the same either way.
    if (text.find_first_of(",;\"\n\r") == std::string::npos) {
        out += text;
        return;
    }
    // For example, `say "hi"` becomes `"say ""hi"""`.
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void appendCell(std::string& out, std::string_view codes) {
    appendQuoted(out, cp437::toUtf8(codes));
}

// One or two screen lines as one cell, a line break between them.
void appendLines(std::string& out, std::string_view line1, std::string_view line2) {
    appendQuoted(out, line2.empty() ? cp437::toUtf8(line1)
                                    : cp437::toUtf8(line1) + '\n' + cp437::toUtf8(line2));
}

} // namespace

CsvImport importCsv(std::string_view fileName, std::string_view text) {
    CsvImport result;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first column's name, and a quote after it
    // would no longer stand at the cell's start.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    CsvSheet sheet = parseCsv(fileName, text);
    result.problems = std::move(sheet.problems);
    const std::string where = std::string(fileName) + ": row ";
    // A blank row 1 was dropped by parseCsv, so the first row kept then has a higher number and
    // must not pass for the header. The message goes in front because it concerns the earliest
    // row.
    if (sheet.rows.empty() || sheet.rows.front().number != 1) {
        result.problems.insert(result.problems.begin(),
                               where + "1: the header row naming the columns is missing");
        return result;
    }
    const Columns columns = columnsOf(sheet.rows.front(), where, result.problems);
    if (!result.problems.empty()) {
        return result;
    }
    const std::size_t width = sheet.rows.front().cells.size();
    // A view into sheet.rows, valid only while that vector is left unchanged; empty when the sheet
    // has just a header.
    const std::span<const CsvRow> rows(sheet.rows.begin() + 1, sheet.rows.end());
    for (const CsvRow& row : rows) {
        // Empty cells beyond the header's width are let through. The std::min keeps the start
        // within a row shorter than the header.
        const bool extra = std::any_of(
            row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(width, row.cells.size())),
            row.cells.end(), [](const std::string& cell) { return !cell.empty(); });
        // An unquoted separator in a text shifts the cells after it, so a row with surplus text is
        // not read any further.
        if (extra) {
            result.problems.push_back(where + std::to_string(row.number) + ": " +
                                      std::to_string(row.cells.size()) +
                                      " cells; the header names " + std::to_string(width));
            continue;
        }
        // The first question's row is told by its address, since it need not be row 2: blank rows
        // may come before it.
        if (columns.title && &row != &rows.front() && *columns.title < row.cells.size() &&
            !row.cells[*columns.title].empty()) {
            result.problems.push_back(where + std::to_string(row.number) +
                                      ": a title, which belongs in the first question's row only");
        }
        if (auto question = questionOf(row, columns, where, result.problems)) {
            result.volume.questions.push_back(std::move(*question));
        }
    }
    if (!rows.empty() && columns.title && *columns.title < rows.front().cells.size()) {
        std::string why;
        if (auto title = importedScreenText(rows.front().cells[*columns.title], why)) {
            result.volume.title = *title;
        } else {
            result.problems.push_back(where + std::to_string(rows.front().number) + ": the title " +
                                      why);
        }
    }
    // Counts the rows, not the questions made, so a row refused above does not also cause a wrong
    // count here.
    if (rows.size() != static_cast<std::size_t>(kVolumeQuestions)) {
        result.problems.push_back(std::string(fileName) + ": " + std::to_string(rows.size()) +
                                  " rows of questions; a volume holds exactly " +
                                  std::to_string(kVolumeQuestions));
    }
    // Past this point each row has given one question, so questions[i] came from rows[i]; the row
    // lookup below depends on it.
    if (!result.problems.empty()) {
        return result;
    }
    // The game's own rules, each problem told at the row it comes from.
    const std::string written = writeVolume(result.volume);
    const VolumeReading reading = readVolume(written);
    for (const VolumeProblem& problem : reading.problems) {
        const int question = questionAtLine(written, problem.line);
        // With row 4 blank the rows kept are 2, 3 and 5, so question index 2 is reported at row 5.
        // A problem before the first question goes to the row that holds the title.
        const int row =
            question < 0 ? rows.front().number : rows[static_cast<std::size_t>(question)].number;
        result.problems.push_back(where + std::to_string(row) + ": " + problem.message);
    }
    return result;
}

std::string exportCsv(const Volume& volume) {
    const bool withTitle = !volume.title.empty();
    std::string out = "\xEF\xBB\xBF";
    out += std::string(kCsvCategory) + ',' + std::string(kCsvQuestion) + ',' +
           std::string(kCsvRightAnswer);
    for (const std::string_view wrong : kCsvWrongAnswers) {
        out += ',' + std::string(wrong);
    }
    out += ',' + std::string(kCsvRemark);
    if (withTitle) {
        out += ',' + std::string(kCsvTitle);
    }
    out += "\r\n";
    for (std::size_t q = 0; q < volume.questions.size(); ++q) {
        const Question& question = volume.questions[q];
        appendCell(out, question.category);
        out += ',';
        appendLines(out, question.questionLine1, question.questionLine2);
        for (const std::string& answer : question.answers) {
            out += ',';
            appendCell(out, answer);
        }
        out += ',';
        appendLines(out, question.remarkLine1, question.remarkLine2);
        // Each row gets the separator, to match the header's cell count, but only the first gets
        // the text: importCsv reports a title in a later row.
        if (withTitle) {
            out += ',';
            if (q == 0) {
                appendCell(out, volume.title);
            }
        }
        out += "\r\n";
    }
    return out;
}

} // namespace vantaborne
