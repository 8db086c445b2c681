#include "report/list_report.h"

#include <map>

#include "catalogue/catalogue_error.h"
#include "catalogue/csv.h"
#include "catalogue/file_names.h"
#include "catalogue/file_text.h"
#include "catalogue/latin1.h"
#include "catalogue/records.h"
#include "report/html_page.h"
#include "report/last_added.h"
#include "report/report_table.h"
#include "report/title_index.h"

namespace exporting {

list_order::Items listTitles(catalogue::Store& store, const std::string& list) {
    const std::string file = catalogue::entryFile(list);
    std::optional<list_order::Items> titles = catalogue::entryTitles(store.readBytes(file));
    if (!titles) throw catalogue::CatalogueError(file, "the file ends inside an entry");
    return std::move(*titles);
}

ListReport buildListReport(catalogue::Store& store, const std::string& list, TitleList titles,
                           const ReportOptions& choices, std::string_view date,
                           catalogue::Pieces& report) {
    ListReport result;
    // Lists made by older copies may have no flag file; the main window shows them with the
    // information column, and so does the report.
    const std::string flagFile = catalogue::flagFile(list);
    result.flag = store.exists(flagFile) ? store.readNumber(flagFile) : std::optional<long>(1);
    result.information = result.flag == 1 || (result.flag != 0 && choices.information);

    const std::string entries = store.readText(catalogue::entryFile(list));
    const std::string articles =
        choices.articleNumbers ? store.readText(catalogue::articleFile(list)) : std::string();

    ReportOptions options = choices;
    options.information = result.information;

    LastAddedRequest request;
    request.include = choices.lastAdded;
    request.amountText = choices.amountText;
    request.position = choices.position;
    request.information = options.information;
    request.titleCount = titles.size();
    const std::optional<std::string> section =
        lastAddedFor(entries, request, result.lastAddedRefused);
    const bool sectionFirst = section && choices.position == "Top";

    // The top text is optional: a file that is missing or cannot be read is simply left out.
    std::string top;
    try {
        top = store.readTextIfExists(catalogue::fileSystemName(list) + ".top").value_or("");
    } catch (const catalogue::CatalogueError&) {
    }

    // In the report's order: the section placed on top (and an empty line), the top text, the
    // table, the section placed below, the credit line and the file's end; a page around them
    // all, escaped as they are written.
    std::string& out = report.text();
    const bool html = choices.html;
    if (html) appendPageStart(out, list);
    std::string pieces;
    if (sectionFirst) pieces.append(*section).append(catalogue::kCrLf);
    pieces.append(top);
    appendText(out, pieces, html);
    appendReportTable(report, list, entries, articles, titles, options,
                      choices.date ? date : std::string_view());
    pieces.clear();
    if (section && !sectionFirst) pieces.append(*section);
    pieces.append(36, ' ').append(kCreditText).append(catalogue::kCrLf);
    appendText(out, pieces, html);
    html ? appendPageEnd(out) : void(out.append(catalogue::kCrLf));
    return result;
}

namespace {

// Where the entries and article lines of titles that stand more than once begin, in file order.
struct Twins {
    std::vector<std::size_t> entries, articles;
};

// Titles that a list holds more than once (the title of one space may stand again and again,
// and a change can repeat any other): equal titles stand together in the list's order.
std::map<std::string_view, Twins> twinsOf(const list_order::Items& titles,
                                          std::string_view entryText,
                                          std::string_view articleText) {
    std::map<std::string_view, Twins> twins;
    for (std::size_t i = 1; i < titles.size(); ++i) {
        if (titles[i] == titles[i - 1]) twins[titles[i]];
    }
    if (twins.empty()) return twins;
    const auto at = [](std::string_view text, std::string_view line) {
        return static_cast<std::size_t>(line.data() - text.data());
    };
    std::size_t lines = 0;
    for (const std::string_view line : catalogue::splitLines(entryText)) {
        const auto found = lines++ % 4 == 0
                               ? twins.find(line.substr(std::min<std::size_t>(3, line.size())))
                               : twins.end();
        if (found != twins.end()) found->second.entries.push_back(at(entryText, line));
    }
    for (const std::string_view line : catalogue::splitLines(articleText)) {
        const std::size_t separator = line.find(catalogue::kArticleSeparator);
        const auto found = twins.find(line.substr(0, separator));
        if (separator != line.npos && found != twins.end()) {
            found->second.articles.push_back(at(articleText, line));
        }
    }
    return twins;
}

}  // namespace

std::string listCsv(catalogue::Store& store, const std::string& list) {
    const list_order::Items titles = listTitles(store, list);
    const std::string entryText = store.readText(catalogue::entryFile(list));
    const std::string articleText = store.readText(catalogue::articleFile(list));
    const EntryIndex entries(entryText, titles.size());
    const ArticleIndex articles(articleText, titles.size());
    // The CSV carries the list out as it is stored: a title that stands more than once is
    // written with each of its entries and article lines in turn, where a lookup finds the first.
    const std::map<std::string_view, Twins> twins = twinsOf(titles, entryText, articleText);
    std::string csv =
        catalogue::csvRow({"title", "type", "discs", "information", "article number"});
    csv.reserve(entryText.size() + articleText.size());
    std::size_t turn = 0;  // how many equal titles went before this one
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string_view title = titles[i];
        turn = i > 0 && title == titles[i - 1] ? turn + 1 : 0;
        const Fields fields = entries.find(title);
        std::vector<std::string> row = {std::string(title), std::string(fields.type),
                                        std::string(fields.discs), std::string(fields.information),
                                        std::string(articles.find(title))};
        if (const auto found = twins.find(title); found != twins.end()) {
            const Twins& places = found->second;
            const std::string_view entryFrom = std::string_view(entryText).substr(
                turn < places.entries.size() ? places.entries[turn] : entryText.size());
            if (auto entry = catalogue::findEntry(entryFrom, title)) {
                row = {std::string(title), std::move(entry->type), std::move(entry->discs),
                       std::move(entry->information), std::move(row[4])};
            }
            const std::string_view articleFrom =
                std::string_view(articleText)
                    .substr(turn < places.articles.size() ? places.articles[turn]
                                                          : articleText.size());
            if (auto number = catalogue::findArticleNumber(articleFrom, title)) row[4] = *number;
        }
        csv += catalogue::latin1ToUtf8(catalogue::csvRow(row));
    }
    return csv;
}

}  // namespace exporting
