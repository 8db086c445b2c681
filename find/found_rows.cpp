#include "find/found_rows.h"

#include <algorithm>
#include <string>

#include "catalogue/csv.h"
#include "list_order/list_order.h"

namespace finding {

std::string_view cellText(const FoundEntry& entry, Column column) {
    switch (column) {
        case Column::List:
            return entry.list;
        case Column::Article:
            return entry.article;
        case Column::Title:
            return entry.title;
        case Column::Type:
            return entry.type;
        case Column::Discs:
            return entry.discs;
        case Column::Information:
            return entry.information;
    }
    return {};
}

namespace {

// A text that orders discs as numbers: a number as its digits after a 1 and its length (so that
// 9 comes before 10), anything else after a 2, so after every number.
std::string discsKey(std::string_view discs) {
    const bool number = !discs.empty() && discs.size() < 10 &&
                        discs.find_first_not_of("0123456789") == std::string_view::npos;
    if (!number) return "2" + std::string(discs);
    const std::size_t zeros = std::min(discs.find_first_not_of('0'), discs.size() - 1);
    discs.remove_prefix(zeros);
    return "1" + std::to_string(discs.size()) + std::string(discs);
}

}  // namespace

void sortHits(const FindIndex& index, std::vector<Hit>& hits, Column column, bool ascending) {
    std::vector<std::string> keys;
    std::vector<std::string_view> texts;
    texts.reserve(hits.size());
    if (column == Column::Discs) {
        keys.reserve(hits.size());
        for (const Hit hit : hits) keys.push_back(discsKey(index.field(hit, 2)));
        texts.assign(keys.begin(), keys.end());
    } else if (column == Column::List) {
        for (const Hit hit : hits) texts.push_back(index.entry(hit).list);
    } else {
        // The index keeps title, type, discs, information and article number in this order.
        constexpr std::size_t kPlace[] = {0, 4, 0, 1, 2, 3};
        const std::size_t place = kPlace[static_cast<std::size_t>(column)];
        for (const Hit hit : hits) texts.push_back(index.field(hit, place));
    }
    std::vector<std::size_t> order = list_order::sortedOrder(texts);
    if (!ascending) {
        // Reversed, but rows equal in the column still in the order they had.
        std::reverse(order.begin(), order.end());
        for (auto run = order.begin(); run != order.end();) {
            const auto end = std::find_if(run + 1, order.end(),
                                          [&](std::size_t i) { return texts[i] != texts[*run]; });
            std::reverse(run, end);
            run = end;
        }
    }
    std::vector<Hit> sorted;
    sorted.reserve(hits.size());
    for (const std::size_t i : order) sorted.push_back(hits[i]);
    hits = std::move(sorted);
}

void writeFoundCsv(const FindIndex& index, const std::vector<Hit>& hits, catalogue::Pieces& out) {
    out.text() +=
        catalogue::csvRow({"list", "title", "type", "discs", "information", "article number"});
    for (const Hit hit : hits) {
        const FoundEntry e = index.entry(hit);
        out.text() += catalogue::latin1ToUtf8(catalogue::csvRow(
            {std::string(e.list), std::string(e.title), std::string(e.type), std::string(e.discs),
             std::string(e.information), std::string(e.article)}));
        out.spill();
    }
}

}  // namespace finding
