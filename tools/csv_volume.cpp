#include "csv_volume.hpp"

#include "formats/text_encoding.hpp"
#include "opentdb_import.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <span>
#include <tuple>

namespace vantaborne {

namespace {

struct CsvRow {
    int number = 0; // as a spreadsheet numbers it: the header is row 1
    std::vector<std::string> cells;
    std::vector<std::size_t> faulty; // the cells whose fault the reading told already
};

// A problem of the sheet, at a row as the spreadsheet numbers it (0: of the sheet as a whole).
struct SheetProblem {
    int row;
    std::string what;
};

struct CsvSheet {
    std::vector<CsvRow> rows;
    std::vector<SheetProblem> problems;
    bool cut = false; // a quoted cell never closed took in the rest of the file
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
// A cell's fault is told once for the cell, however often it recurs in it.
CsvSheet parseCsv(std::string_view text) {
    CsvSheet sheet;
    const char separator = separatorOf(text);
    CsvRow row{1, {}, {}};
    std::string cell;
    bool cellStarted = false; // the record has at least one cell (or a separator)
    bool atCellStart = true;  // nothing of the current cell read yet
    bool strayQuote = false;  // the current cell holds a quote it does not start with
    std::size_t i = 0;
    const auto cellProblem = [&](const std::string& what) {
        sheet.problems.push_back(
            {row.number, "cell " + std::to_string(row.cells.size() + 1) + " " + what});
        row.faulty.push_back(row.cells.size());
    };
    auto endCell = [&] {
        if (strayQuote) {
            cellProblem("holds a quote but does not start with one (a quoted cell starts and "
                        "ends with its quote, and doubles the quotes inside)");
            strayQuote = false;
        }
        row.cells.push_back(std::move(cell));
        cell.clear();
    };
    auto endRecord = [&] {
        if (cellStarted || !cell.empty()) {
            endCell();
        }
        const bool blank = std::all_of(row.cells.begin(), row.cells.end(),
                                       [](const std::string& c) { return c.empty(); });
        const int next = row.number + 1;
        if (!blank) {
            sheet.rows.push_back(std::move(row));
        }
        row = CsvRow{next, {}, {}};
        cellStarted = false;
        atCellStart = true;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && atCellStart) {
            // A quoted cell, to its closing quote.
            const int opened = row.number;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\r') {
                    cell += '\n';
                    i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
                    continue;
                }
                cell += text[i++];
            }
            if (!closed) {
                sheet.problems.push_back({opened, "a quoted cell is never closed"});
                sheet.cut = true;
                return sheet;
            }
            cellStarted = true;
            atCellStart = false;
            if (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                cellProblem("has text after its closing quote");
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
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        } else {
            strayQuote = strayQuote || c == '"';
            cell += c;
            atCellStart = false;
            ++i;
        }
    }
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

// The sheet's columns, each a value of the volume. The first six are needed; the rest may be
// left out.
enum class Column {
    category,
    question,
    rightAnswer,
    wrongAnswer1,
    wrongAnswer2,
    wrongAnswer3,
    remark,
    title,
    subject,
    name,
    highScoreName,
    highScorePoints,
};
constexpr std::size_t kColumns = 12;
constexpr std::size_t kNeededColumns = 6;

constexpr std::array<std::string_view, kColumns> kColumnNames = {
    kCsvCategory,        kCsvQuestion,
    kCsvRightAnswer,     kCsvWrongAnswers[0],
    kCsvWrongAnswers[1], kCsvWrongAnswers[2],
    kCsvRemark,          kCsvTitle,
    kCsvSubject,         kCsvName,
    kCsvHighScoreName,   kCsvHighScorePoints,
};

// Where each named column stands in the header row.
using Columns = std::array<std::optional<std::size_t>, kColumns>;

Columns columnsOf(const CsvRow& header, std::vector<SheetProblem>& problems) {
    Columns columns;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        const std::string name = lowered(header.cells[c]);
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        auto& column = columns[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (known == kColumnNames.end()) {
            problems.push_back({1, "column " + std::to_string(c + 1) + " is named \"" +
                                       shownInMessage(header.cells[c]) +
                                       "\", which is none of the known columns"});
        } else if (column) {
            problems.push_back({1, "two columns are named \"" + name + "\""});
        } else {
            column = c;
        }
    }
    for (std::size_t n = 0; n < kNeededColumns; ++n) {
        if (!columns[n]) {
            problems.push_back({1, "no column is named \"" + std::string(kColumnNames[n]) + "\""});
        }
    }
    // The two halves of a starting entry come together.
    const auto name = static_cast<std::size_t>(Column::highScoreName);
    const auto points = static_cast<std::size_t>(Column::highScorePoints);
    if (columns[name].has_value() != columns[points].has_value()) {
        problems.push_back(
            {1, "no column is named \"" + std::string(kColumnNames[columns[name] ? points : name]) +
                    "\", which goes with \"" +
                    std::string(kColumnNames[columns[name] ? name : points]) + "\""});
    }
    return columns;
}

// A cell's text made plain and in code page 437, or the reason it cannot be; a cell the export
// guarded against a spreadsheet's formulas (export-csv) loses its guard.
std::optional<std::string> cellText(std::string_view cell, std::string& why) {
    if (cell.size() >= 2 && cell[0] == '\'' &&
        std::string_view("=+-@'").find(cell[1]) != std::string_view::npos) {
        cell.remove_prefix(1);
    }
    return importedScreenText(cell, why);
}

// A question's or remark's cell as its screen lines: a line break in the cell is where the
// lines part; otherwise a text too long for one line is wrapped. Each line read or not.
struct CellLines {
    std::array<std::string, 2> text;
    std::array<bool, 2> read{};
    bool broken = false; // the cell holds its own line break
};

// Nothing, with `why` (after the cell's name) set, when the cell cannot be the two lines.
std::optional<CellLines> screenLines(std::string_view cell, const std::string& name,
                                     std::string& why) {
    CellLines lines;
    const std::size_t lineBreak = cell.find('\n');
    if (lineBreak == std::string_view::npos) {
        std::string reason;
        const auto text = cellText(cell, reason);
        if (!text) {
            why = name + " " + reason;
            return std::nullopt;
        }
        const auto wrapped = wrapImportedText(*text);
        if (!wrapped) {
            why = name + " is too long for two lines of " + std::to_string(volume_limits::kLine) +
                  " characters";
            return std::nullopt;
        }
        lines.text = *wrapped;
        lines.read = {true, true};
        return lines;
    }
    if (cell.find('\n', lineBreak + 1) != std::string_view::npos) {
        why = name + " has more than two lines";
        return std::nullopt;
    }
    lines.broken = true;
    for (std::size_t line = 0; line < 2; ++line) {
        std::string reason;
        const std::string_view part =
            line == 0 ? cell.substr(0, lineBreak) : cell.substr(lineBreak + 1);
        auto text = cellText(part, reason);
        if (!text) {
            why = name;
            why += line == 0 ? "'s first line " : "'s second line ";
            why += reason;
            return std::nullopt;
        }
        lines.text[line] = std::move(*text);
        lines.read[line] = true;
    }
    return lines;
}

// How a problem names a value of the sheet: by its column.
std::string nameOf(const VolumePart& part, bool brokenCell) {
    using Field = VolumePart::Field;
    switch (part.field) {
    case Field::category:
        return "the category";
    case Field::answer:
        return part.index == 0 ? "the right answer"
                               : "the wrong answer " + std::to_string(part.index);
    case Field::question:
    case Field::remark: {
        std::string field = part.field == Field::question ? "the question" : "the remark";
        if (part.index == VolumePart::kWhole || !brokenCell) {
            return field;
        }
        return field + (part.index == 0 ? "'s first line" : "'s second line");
    }
    case Field::title:
        return "the title";
    case Field::subject:
        return "the subject";
    case Field::name:
        return "the name";
    case Field::highScoreName:
        return "the high score name";
    case Field::highScorePoints:
        return "the high score points";
    }
    return {};
}

// Reads the rows of questions, and the volume's own values in them, telling every problem at
// its row.
class SheetReader {
public:
    SheetReader(const Columns& columns, std::size_t width, std::vector<SheetProblem>& problems)
        : columns_(columns), width_(width), problems_(problems) {}

    void read(std::span<const CsvRow> rows);
    Volume volume;

private:
    const std::string* cell(const CsvRow& row, Column column) const {
        const auto& at = columns_[static_cast<std::size_t>(column)];
        return at && *at < row.cells.size() ? &row.cells[*at] : nullptr;
    }
    // Whether the cell is the sheet's to judge: its column is there (a missing one is told
    // once, in the header) and its reading found no fault (told already: one a cell).
    bool judgeable(const CsvRow& row, Column column) const {
        const auto& at = columns_[static_cast<std::size_t>(column)];
        return at && std::find(row.faulty.begin(), row.faulty.end(), *at) == row.faulty.end();
    }
    // The cell's text; empty where the row ends before it.
    std::string_view textOf(const CsvRow& row, Column column) const {
        const std::string* text = cell(row, column);
        return text != nullptr ? std::string_view(*text) : std::string_view();
    }
    bool filled(const CsvRow& row, Column column) const { return !textOf(row, column).empty(); }
    void problem(const CsvRow& row, std::string what) {
        problems_.push_back({row.number, std::move(what)});
    }
    void readQuestion(const CsvRow& row);
    void readOwnValues(std::span<const CsvRow> rows);

    const Columns& columns_;
    std::size_t width_;
    std::vector<SheetProblem>& problems_;
};

void SheetReader::readQuestion(const CsvRow& row) {
    Question question;
    QuestionTextsRead read;
    std::optional<CellLines> questionLines;
    std::optional<CellLines> remarkLines;
    bool whole = true;
    const auto text = [&](Column column, std::string& into) {
        if (!judgeable(row, column)) {
            whole = false;
            return false;
        }
        std::string why;
        auto converted = cellText(textOf(row, column), why);
        if (!converted) {
            problem(row, "the " + std::string(kColumnNames[static_cast<std::size_t>(column)]) +
                             " " + why);
            whole = false;
            return false;
        }
        into = std::move(*converted);
        return true;
    };
    const auto lines = [&](Column column, const std::string& name) -> std::optional<CellLines> {
        if (!judgeable(row, column)) {
            whole = false;
            return std::nullopt;
        }
        std::string why;
        auto cell = screenLines(textOf(row, column), name, why);
        if (!cell) {
            problem(row, why);
            whole = false;
        }
        return cell;
    };
    read.category = text(Column::category, question.category);
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        read.answers[a] =
            text(static_cast<Column>(static_cast<std::size_t>(Column::rightAnswer) + a),
                 question.answers[a]);
    }
    questionLines = lines(Column::question, "the question");
    if (questionLines) {
        question.questionLine1 = questionLines->text[0];
        question.questionLine2 = questionLines->text[1];
        read.question = questionLines->read;
    }
    if (filled(row, Column::remark)) {
        remarkLines = lines(Column::remark, "the remark");
        if (remarkLines) {
            question.remarkLine1 = remarkLines->text[0];
            question.remarkLine2 = remarkLines->text[1];
            read.remark = remarkLines->read;
        }
    }
    for (const VolumeFault& fault : questionFaults(question, read)) {
        const auto& cell =
            fault.part.field == VolumePart::Field::question ? questionLines : remarkLines;
        const bool broken = cell.has_value() && cell->broken;
        problem(row, nameOf(fault.part, broken) + " " +
                         describeFault(fault, nameOf(fault.other, false)));
        whole = false;
    }
    if (whole) {
        volume.questions.push_back(std::move(question));
    }
}

void SheetReader::read(std::span<const CsvRow> rows) {
    for (const CsvRow& row : rows) {
        const bool extra = std::any_of(
            row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(width_, row.cells.size())),
            row.cells.end(), [](const std::string& c) { return !c.empty(); });
        if (extra) {
            problem(row, std::to_string(row.cells.size()) + " cells; the header names " +
                             std::to_string(width_));
            continue;
        }
        readQuestion(row);
    }
    readOwnValues(rows);
}

// The title, subject and name in the first question's row; the starting entries one a row
// from it on, the best first.
void SheetReader::readOwnValues(std::span<const CsvRow> rows) {
    using Field = VolumePart::Field;
    const std::array<std::tuple<Column, Field, std::string*>, 3> own = {{
        {Column::title, Field::title, &volume.title},
        {Column::subject, Field::subject, &volume.subject},
        {Column::name, Field::name, &volume.name},
    }};
    std::array<bool, 3> ownRead{};
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto& [column, field, value] = own[i];
        const std::string_view name = kColumnNames[static_cast<std::size_t>(column)];
        for (const CsvRow& row : rows) {
            if (&row != &rows.front() && filled(row, column)) {
                problem(row, "a " + std::string(name) +
                                 ", which belongs in the first question's row only");
            }
        }
        if (!rows.empty() && filled(rows.front(), column) && judgeable(rows.front(), column)) {
            std::string why;
            if (auto text = cellText(textOf(rows.front(), column), why)) {
                *value = std::move(*text);
                ownRead[i] = true;
            } else {
                problem(rows.front(), "the " + std::string(name) + " " + why);
            }
        }
    }

    // The starting entries, and the row of each.
    std::vector<const CsvRow*> entryRows;
    std::vector<std::array<bool, 2>> entryRead; // name, points
    bool ended = false;
    // Both columns or none: the header says which is missing.
    const bool entries = columns_[static_cast<std::size_t>(Column::highScoreName)] &&
                         columns_[static_cast<std::size_t>(Column::highScorePoints)];
    for (const CsvRow& row : entries ? rows : std::span<const CsvRow>()) {
        const bool any = filled(row, Column::highScoreName) || filled(row, Column::highScorePoints);
        if (!any) {
            ended = true;
            continue;
        }
        if (ended || entryRows.size() >= static_cast<std::size_t>(kHighScorePlaces)) {
            problem(row, "a high score below " +
                             std::string(ended ? "a row without one" : "the tenth") +
                             ": the starting entries stand one a row in the first rows, the "
                             "best first, at most " +
                             std::to_string(kHighScorePlaces));
            continue;
        }
        HighScoreEntry entry;
        std::array<bool, 2> read{};
        std::string why;
        if (!judgeable(row, Column::highScoreName)) {
            // told already
        } else if (auto name = cellText(textOf(row, Column::highScoreName), why)) {
            entry.name = std::move(*name);
            read[0] = true;
        } else {
            problem(row, "the high score name " + why);
        }
        const std::string_view points = textOf(row, Column::highScorePoints);
        int value = 0;
        const auto [end, error] =
            std::from_chars(points.data(), points.data() + points.size(), value);
        if (!judgeable(row, Column::highScorePoints)) {
            // told already
        } else if (points.empty() || error != std::errc() || end != points.data() + points.size()) {
            problem(row, "the high score points must be a whole number");
        } else {
            entry.points = static_cast<float>(value);
            read[1] = true;
        }
        volume.highScores.push_back(std::move(entry));
        entryRows.push_back(&row);
        entryRead.push_back(read);
    }

    const auto judged = [&](const VolumePart& part) {
        switch (part.field) {
        case Field::highScoreName:
        case Field::highScorePoints:
            return entryRead[static_cast<std::size_t>(part.index)]
                            [part.field == Field::highScoreName ? 0 : 1];
        default:
            for (std::size_t i = 0; i < own.size(); ++i) {
                if (std::get<1>(own[i]) == part.field) {
                    return ownRead[i];
                }
            }
            return false;
        }
    };
    for (const VolumeFault& fault : volumeFaults(volume, judged)) {
        const bool ofEntry =
            fault.part.field == Field::highScoreName || fault.part.field == Field::highScorePoints;
        const CsvRow& row =
            ofEntry ? *entryRows[static_cast<std::size_t>(fault.part.index)] : rows.front();
        const std::string other =
            ofEntry
                ? "those of row " +
                      std::to_string(entryRows[static_cast<std::size_t>(fault.other.index)]->number)
                : std::string();
        problem(row, nameOf(fault.part, false) + " " + describeFault(fault, other));
    }
}

// A text that a spreadsheet's CSV import would take for a formula (or a number with a sign)
// gets an apostrophe in front, as spreadsheets mark a text; so does one that already starts
// with an apostrophe before such a sign, which the import would otherwise take for a guard.
std::string guarded(std::string text) {
    const bool sign = !text.empty() && std::string_view("=+-@").find(text[0]) != std::string::npos;
    const bool looksGuarded = text.size() >= 2 && text[0] == '\'' &&
                              std::string_view("=+-@'").find(text[1]) != std::string::npos;
    return sign || looksGuarded ? "'" + text : text;
}

// A cell of UTF-8 text as it stands, quoted where it must be.
void appendAsCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",;\"\n\r") == std::string_view::npos) {
        out += text;
        return;
    }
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
    appendAsCell(out, guarded(cp437::toUtf8(codes)));
}

// One or two screen lines as one cell, a line break between them; each line guarded on its
// own, as a spreadsheet shows it.
void appendLines(std::string& out, std::string_view line1, std::string_view line2) {
    if (line2.empty()) {
        appendCell(out, line1);
        return;
    }
    appendAsCell(out, guarded(cp437::toUtf8(line1)) + '\n' + guarded(cp437::toUtf8(line2)));
}

} // namespace

CsvImport importCsv(std::string_view fileName, std::string_view text) {
    CsvImport result;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    CsvSheet sheet = parseCsv(text);
    std::vector<SheetProblem>& problems = sheet.problems;
    if (sheet.rows.empty() || sheet.rows.front().number != 1) {
        problems.insert(problems.begin(), {1, "the header row naming the columns is missing"});
    } else {
        const Columns columns = columnsOf(sheet.rows.front(), problems);
        const std::span<const CsvRow> rows(sheet.rows.begin() + 1, sheet.rows.end());
        SheetReader reader(columns, sheet.rows.front().cells.size(), problems);
        reader.read(rows);
        result.volume = std::move(reader.volume);
        if (!sheet.cut && rows.size() != static_cast<std::size_t>(kVolumeQuestions)) {
            problems.push_back({0, std::to_string(rows.size()) +
                                       " rows of questions; a volume holds exactly " +
                                       std::to_string(kVolumeQuestions)});
        }
    }
    if (!decodeUtf8(text)) {
        problems.push_back({0, "the sheet is not saved as UTF-8; save it as \"CSV UTF-8\" "
                               "(LibreOffice: \"Text CSV\" with the character set \"Unicode "
                               "(UTF-8)\")"});
    }
    // In the order of the rows, each row's in the order of its cells; the sheet's own last.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SheetProblem& a, const SheetProblem& b) {
                         return (a.row == 0 ? INT_MAX : a.row) < (b.row == 0 ? INT_MAX : b.row);
                     });
    for (const SheetProblem& problem : problems) {
        result.problems.push_back(std::string(fileName) +
                                  (problem.row > 0 ? ": row " + std::to_string(problem.row) : "") +
                                  ": " + problem.what);
    }
    if (!result.problems.empty()) {
        return result;
    }
    // The sheet's rules are the game's: what is made passes the volume file's own check.
    const VolumeReading reading = readVolume(writeVolume(result.volume));
    for (const VolumeProblem& problem : reading.problems) {
        result.problems.push_back(
            describeProblem(std::string(fileName) + " made into a volume", problem));
    }
    return result;
}

std::string exportCsv(const Volume& volume) {
    const bool withHighScores = !volume.highScores.empty();
    const std::array<std::pair<Column, const std::string*>, 3> own = {{
        {Column::title, &volume.title},
        {Column::subject, &volume.subject},
        {Column::name, &volume.name},
    }};
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t c = 0; c <= static_cast<std::size_t>(Column::remark); ++c) {
        out += std::string(c == 0 ? "" : ",") + std::string(kColumnNames[c]);
    }
    for (const auto& [column, text] : own) {
        if (!text->empty()) {
            out += "," + std::string(kColumnNames[static_cast<std::size_t>(column)]);
        }
    }
    if (withHighScores) {
        out += "," + std::string(kCsvHighScoreName) + "," + std::string(kCsvHighScorePoints);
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
        for (const auto& [column, text] : own) {
            if (!text->empty()) {
                out += ',';
                if (q == 0) {
                    appendCell(out, *text);
                }
            }
        }
        if (withHighScores) {
            out += ',';
            if (q < volume.highScores.size()) {
                appendCell(out, volume.highScores[q].name);
                out += "," + std::to_string(static_cast<long>(volume.highScores[q].points));
            } else {
                out += ',';
            }
        }
        out += "\r\n";
    }
    return out;
}

} // namespace vantaborne
