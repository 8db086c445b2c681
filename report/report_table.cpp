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

// One row of the table: each cell's text cut to its cell and padded with spaces to its width. A
// text longer than its width (a title where titles are not cut, a discs text of up to six
// characters, a long article number) widens the row.
void row(std::string& out, const ReportOptions& options, std::string_view title,
         const Fields& fields, std::string_view articleNumber) {
    const bool art = options.articleNumbers;
    const bool info = options.information;
    struct Cell {
        std::string_view before, text;
        std::size_t cut, width;
    };
    Cell cells[5];
    std::size_t count = 0;
    if (art) cells[count++] = {"|", articleNumber, kWhole, 4};
    cells[count++] = {art ? "|" : "| ", title, info ? 26 : kWhole, info ? 27u : art ? 45u : 46u};
    cells[count++] = {art ? "|" : "| ", fields.type, 17, 18};
    // A discs text of up to 6 characters is shown whole.
    cells[count++] = {art ? "|  " : "|   ", fields.discs, fields.discs.size() > 6 ? 5 : kWhole,
                      art ? 4u : 5u};
    if (info) cells[count++] = {art ? "|" : "| ", fields.information, 16, 17};
    std::size_t size = 3;  // the closing "|" and CR LF
    for (std::size_t i = 0; i < count; ++i) {
        Cell& cell = cells[i];
        cell.text = cell.text.substr(0, std::min(cell.cut, cell.text.size()));
        size += cell.before.size() + std::max(cell.text.size(), cell.width);
    }
    // The row is made of spaces first, and each text is then copied over its cell's start.
    const std::size_t at = out.size();
    out.append(size, ' ');
    char* to = out.data() + at;
    const auto put = [&to](std::string_view text) {
        if (!text.empty()) std::memcpy(to, text.data(), text.size());
        to += text.size();
    };
    for (std::size_t i = 0; i < count; ++i) {
        put(cells[i].before);
        put(cells[i].text);
        if (cells[i].text.size() < cells[i].width) to += cells[i].width - cells[i].text.size();
    }
    put("|\r\n");
}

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
    // Every row's cells are looked up before any row is written: lookups that do not wait for
    // one another wait for memory together.
    struct Cells {
        Fields fields;
        std::string_view articleNumber;
    };
    std::vector<Cells> cells(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string_view title = titles[i];
        // A title holding a CR has neither: the titles of the texts end at their line's CR.
        if (catalogue::findAnyOf<'\r'>(title) != title.size()) continue;
        const std::uint32_t hash = catalogue::titleHash(title);
        cells[i].fields = entries.find(title, hash);
        if (options.articleNumbers) cells[i].articleNumber = articles.find(title, hash);
    }
    // A text report's rows go straight into the report; a page's are escaped on their way.
    std::string& rows = options.html ? lines : out;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        lines.clear();
        row(rows, options, titles[i], cells[i].fields, cells[i].articleNumber);
        if (options.separatorLines && i + 1 < titles.size()) {
            rows.append(layout.underline).append(kCrLf);
        }
        if (options.html) appendEscaped(out, lines);
        pieces.spill();
    }
    lines.clear();
    bottomLine(lines, layout, options, titles.size());
    appendText(out, lines, options.html);
}

}  // namespace exporting
