#include "report/report_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/byte_scan.h"
#include "catalogue/file_text.h"
#include "catalogue/records.h"
#include "report/html_page.h"
#include "report/title_index.h"

namespace exporting {

namespace {

using catalogue::kCrLf;
constexpr auto npos = std::string_view::npos;

// The fixed pieces of one of the four layouts. The strings are the report's own drawing.
struct Layout {
    std::size_t nameDashes;  // dashes after ".[name]" are this minus the name's length
    std::string_view columnMarks;
    std::string_view closingWithoutDate;
    std::size_t dateField;  // width of the dashes and the date together
    std::string_view header;
    std::string_view underline;
    std::string_view bottom;
    std::string_view counterStart;
    std::size_t counterField;  // width of the count and its trailing dashes together
    std::string_view counterColumns;
};

constexpr Layout kArticleLayout{
    30,
    "------------------.--------",
    "----------.------.",
    16,
    "|Art#|tiTLE                                        |tYPE              |dISC's|",
    ">----+---------------------------------------------+------------------+------<",
    "'----'---------------------------------------------'------------------'------'",
    "'----'-[total titles:",
    11,
    "------------------'------------------'------'"};

constexpr Layout kArticleInfoLayout{
    30,
    ".------------------.------.",
    "-----------------.",
    16,
    "|Art#|tiTLE                      |tYPE              |dISC's|iNFORMATiOn      |",
    ">----+---------------------------+------------------+------+-----------------<",
    "'----'---------------------------'------------------'------'-----------------'",
    "'----'-[total titles:",
    11,
    "'------------------'------'-----------------'"};

constexpr Layout kTitleLayout{
    44,
    "-.-",
    "------------------.--------.",
    26,
    "| tiTLE                                         | tYPE              | dISC's |",
    ">-----------------------------------------------+-------------------+--------<",
    "'-----------------------------------------------'-------------------'--------'",
    "'-[total titles:",
    12,
    "-------------------'-------------------'--------'"};

constexpr Layout kTitleInfoLayout{
    26,
    ".-------------------.--------.",
    "------------------.",
    17,
    "| tiTLE                      | tYPE              | dISC's | iNFORMATiON      |",
    ">----------------------------+-------------------+--------+------------------<",
    "'----------------------------'-------------------'--------'------------------'",
    "'-[total titles:",
    12,
    "'-------------------'--------'------------------'"};

static_assert(kArticleLayout.header.size() == 78 && kArticleInfoLayout.header.size() == 78 &&
              kTitleLayout.header.size() == 78 && kTitleInfoLayout.header.size() == 78);

const Layout& layoutFor(const ReportOptions& options) {
    if (options.articleNumbers) return options.information ? kArticleInfoLayout : kArticleLayout;
    return options.information ? kTitleInfoLayout : kTitleLayout;
}

std::string dashes(std::size_t total, std::size_t used) {
    return std::string(total > used ? total - used : 0, '-');
}

void topBorder(std::string& out, const Layout& layout, std::string_view listName,
               const ReportOptions& options, std::string_view dateText) {
    const std::string name = firstChars(listName, 26);
    out.append(".[").append(name).append("]");
    out.append(dashes(layout.nameDashes, name.size()));
    out.append(layout.columnMarks);
    if (options.date) {
        out.append(dashes(layout.dateField, dateText.size())).append(dateText).append("-.");
    } else {
        out.append(layout.closingWithoutDate);
    }
    out.append(kCrLf);
}

constexpr std::size_t kWhole = npos;

// One cell of a row: what stands before it and its text, cut to `cut` characters and padded with
// spaces to `width`.
struct Cell {
    std::string_view before, text;
    std::size_t cut, width;
};

// The cells of one row, each text already cut; returns how many there are. A text longer than
// its width (a title where titles are not cut, a discs text of up to six characters, a long
// article number) widens the row.
std::size_t cellsOf(Cell (&cells)[5], const ReportOptions& options, std::string_view title,
                    const Fields& fields, std::string_view articleNumber) {
    const bool art = options.articleNumbers;
    const bool info = options.information;
    std::size_t count = 0;
    if (art) cells[count++] = {"|", articleNumber, kWhole, 4};
    cells[count++] = {art ? "|" : "| ", title, info ? 26 : kWhole, info ? 27u : art ? 45u : 46u};
    cells[count++] = {art ? "|" : "| ", fields.type, 17, 18};
    // A discs text of up to 6 characters is shown whole.
    cells[count++] = {art ? "|  " : "|   ", fields.discs, fields.discs.size() > 6 ? 5 : kWhole,
                      art ? 4u : 5u};
    if (info) cells[count++] = {art ? "|" : "| ", fields.information, 16, 17};
    for (std::size_t i = 0; i < count; ++i) {
        cells[i].text = cells[i].text.substr(0, std::min(cells[i].cut, cells[i].text.size()));
    }
    return count;
}

// A row of the table drawn without its texts (its cells' spaces between their borders, the closing
// "|" and CR LF), then the line under it when rows are separated (escaped for a page). Each row is
// this copied whole, with each text copied over its cell's start.
class BlankRow {
  public:
    BlankRow(const ReportOptions& options, const Layout& layout) {
        Cell cells[5];
        count_ = cellsOf(cells, options, {}, {}, {});
        for (std::size_t i = 0; i < count_; ++i) {
            text_.append(cells[i].before);
            starts_[i] = text_.size();
            widths_[i] = cells[i].width;
            text_.append(widths_[i], ' ');
        }
        text_.append("|\r\n");
        rowSize_ = text_.size();
        if (options.separatorLines) {
            const std::string line = std::string(layout.underline) + std::string(kCrLf);
            appendText(text_, line, options.html);
        }
        html_ = options.html;
    }

    // Appends the row of `cells` (as cellsOf() gives them), with the line under it when `line`.
    // A text wider than its cell widens it, moving the rest of the row on; a page's row that
    // holds "&", "<" or ">" is escaped.
    void put(std::string& out, const Cell* cells, bool line) const {
        const std::size_t at = out.size();
        out.append(text_, 0, line ? text_.size() : rowSize_);
        std::size_t wider = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const std::string_view text = cells[i].text;
            const std::size_t start = at + starts_[i] + wider;
            if (text.size() > widths_[i]) {
                out.insert(start + widths_[i], text.size() - widths_[i], ' ');
                wider += text.size() - widths_[i];
            }
            if (!text.empty()) std::memcpy(out.data() + start, text.data(), text.size());
        }
        const std::string_view made = std::string_view(out).substr(at, rowSize_ + wider);
        if (html_ && catalogue::findAnyOf<'&', '<', '>'>(made) != made.size()) {
            const std::string row(made), under = out.substr(at + made.size());
            out.resize(at);
            appendEscaped(out, row);
            out.append(under);
        }
    }

  private:
    std::string text_;
    std::size_t count_ = 0, rowSize_ = 0;
    std::size_t starts_[5] = {};
    std::size_t widths_[5] = {};
    bool html_ = false;
};

void bottomLine(std::string& out, const Layout& layout, const ReportOptions& options,
                std::size_t count) {
    if (!options.counter) {
        out.append(layout.bottom).append(kCrLf);
        return;
    }
    const std::string shown = catalogue::labelNumber(static_cast<long>(count));
    out.append(layout.counterStart).append(shown).append("]");
    out.append(dashes(layout.counterField, shown.size()));
    out.append(layout.counterColumns).append(kCrLf);
}

}  // namespace

std::string firstChars(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, std::min(width, text.size())));
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string BuildReportTable(std::string_view listName, std::string_view entryText,
                             std::string_view articleText, const std::vector<std::string>& titles,
                             const ReportOptions& options, std::string_view dateText) {
    catalogue::WholeText out;
    appendReportTable(out, listName, entryText, articleText, titles, options, dateText);
    return out.finish();
}

void appendReportTable(catalogue::Pieces& pieces, std::string_view listName,
                       std::string_view entryText, std::string_view articleText, TitleList titles,
                       const ReportOptions& options, std::string_view dateText) {
    const Layout& layout = layoutFor(options);
    const EntryIndex entries(entryText, titles.size());
    const ArticleIndex articles(options.articleNumbers ? articleText : std::string_view(),
                                titles.size());
    std::string& out = pieces.text();
    std::string lines;
    topBorder(lines, layout, listName, options, dateText);
    lines.append(layout.header).append(kCrLf);
    lines.append(layout.underline).append(kCrLf);
    appendText(out, lines, options.html);
    const BlankRow blank(options, layout);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string_view title = titles[i];
        Fields fields;
        std::string_view articleNumber;
        // A title holding a CR has neither: the titles of the texts end at their line's CR.
        if (catalogue::findAnyOf<'\r'>(title) == title.size()) {
            const std::uint32_t hash = catalogue::titleHash(title);
            fields = entries.find(title, hash);
            if (options.articleNumbers) articleNumber = articles.find(title, hash);
        }
        Cell cells[5];
        cellsOf(cells, options, title, fields, articleNumber);
        blank.put(out, cells, options.separatorLines && i + 1 < titles.size());
        pieces.spill();
    }
    lines.clear();
    bottomLine(lines, layout, options, titles.size());
    appendText(out, lines, options.html);
}

}  // namespace exporting
