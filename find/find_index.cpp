#include "find/find_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "catalogue/byte_scan.h"
#include "catalogue/catalogue_error.h"
#include "catalogue/entry_rules.h"
#include "catalogue/file_text.h"
#include "catalogue/latin1.h"
#include "catalogue/records.h"
#include "catalogue/title_table.h"
#include "list_order/list_order.h"

namespace finding {

namespace {

constexpr auto npos = std::string_view::npos;

const std::array<unsigned char, 256> kAccentTable = [] {
    // The base letter of each small letter from à (0xE0) to ÿ (0xFF); æ ð þ and ÷ stay.
    constexpr std::string_view kBases =
        "aaaaaa\xE6"
        "ceeeeiiii\xF0nooooo\xF7ouuuuy\xFEy";
    static_assert(kBases.size() == 32);
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const unsigned char small = list_order::foldByte(static_cast<unsigned char>(c));
        table[c] = small >= 0xE0 ? static_cast<unsigned char>(kBases[small - 0xE0]) : small;
    }
    return table;
}();

// Each byte as it is, for a search that matches letter case and accents exactly.
const std::array<unsigned char, 256> kSameTable = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<unsigned char>(c);
    return table;
}();

// The fields of a row in the order the index keeps them, and where each field of a query is.
constexpr std::size_t kFieldCount = 5;
constexpr std::ptrdiff_t kFieldPlace[] = {-1, 0, 1, 3, 4};  // by Field; discs is 2

// A query's text standing in more places of a list than this has that list indexed whole.
constexpr std::size_t kFewPlaces = 32;

// An article line's title and number, as views into the article file.
struct ArticleLine {
    std::string_view title, number;
};

// Where `needle` (folded by foldAccent unless `exact`) stands in `bytes`, in order; nothing
// when it stands in more than `most` places.
std::optional<std::vector<std::size_t>> placesOf(std::string_view bytes, std::string_view needle,
                                                 bool exact, std::size_t most) {
    const auto key = [exact](char c) {
        const auto b = static_cast<unsigned char>(c);
        return exact ? b : kAccentTable[b];
    };
    // One of the needle's bytes is searched for with memchr, each of its spellings in turn, and
    // every place it stands is compared whole. The byte is the one that costs least: a pass
    // over the bytes for each spelling, and a comparison for each place, reckoned from how often
    // it stands in the first 16 KB.
    std::array<std::size_t, 256> spellings{}, seen{};
    for (std::size_t c = 0; c < 256; ++c) ++spellings[key(static_cast<char>(c))];
    for (const char c : bytes.substr(0, 16384)) ++seen[key(c)];
    const auto cost = [&](std::size_t i) {
        const unsigned char k = key(needle[i]);
        return (exact ? 1 : spellings[k]) * 80 + seen[k];
    };
    std::size_t anchor = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        if (cost(i) < cost(anchor)) anchor = i;
    }
    const auto holds = [&](std::size_t at) {
        for (std::size_t i = 0; i < needle.size(); ++i) {
            if (key(bytes[at + i]) != static_cast<unsigned char>(needle[i])) return false;
        }
        return true;
    };
    std::vector<std::size_t> places;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (std::size_t c = 0; c < 256; ++c) {
        const bool spelling = exact ? static_cast<char>(c) == needle[anchor]
                                    : kAccentTable[c] == static_cast<unsigned char>(needle[anchor]);
        if (!spelling) continue;
        for (const char* hit = begin; hit < end; ++hit) {
            hit = static_cast<const char*>(
                std::memchr(hit, static_cast<int>(c), static_cast<std::size_t>(end - hit)));
            if (hit == nullptr) break;
            const auto at = static_cast<std::size_t>(hit - begin);
            if (at < anchor || at - anchor + needle.size() > bytes.size() || !holds(at - anchor)) {
                continue;
            }
            if (places.size() == most) return std::nullopt;
            places.push_back(at - anchor);
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

// How many lines `bytes` holds by the line rule.
std::size_t lineCount(std::string_view bytes) {
    std::size_t lines = catalogue::countOf<'\r'>(bytes, 0, bytes.size());
    std::size_t end = bytes.rfind('\r');
    end = end == npos ? 0 : end + 1;
    if (end < bytes.size() && bytes[end] == '\n' && end > 0) ++end;
    return lines + (end < bytes.size() ? 1 : 0);
}

// The title's article number as the index takes it: from the first article line whose text
// before its first separator is the title ignoring case. The title holds no separator.
std::string_view numberOf(std::string_view articles, std::string_view title) {
    const std::string needle = std::string(title) + std::string(catalogue::kArticleSeparator);
    for (std::size_t at = catalogue::findIgnoreCase(articles, needle); at != npos;
         at = catalogue::findIgnoreCase(articles, needle, at + 1)) {
        if (!catalogue::startsLine(articles, at)) continue;
        return catalogue::lineAt(articles, at).text.substr(needle.size()).substr(0, 4);
    }
    return {};
}

}  // namespace

unsigned char foldAccent(unsigned char c) {
    return kAccentTable[c];
}

FindIndex::FindIndex(catalogue::Store& store) {
    for (std::string& name : store.readLines(catalogue::kIndexFile)) {
        lists_.push_back({std::move(name), {}, {}});
    }
    for (ListIndex& list : lists_) readList(store, list);
}

FindIndex::FindIndex(catalogue::Store& store, const Query& only) {
    for (std::string& name : store.readLines(catalogue::kIndexFile)) {
        lists_.push_back({std::move(name), {}, {}});
    }
    for (ListIndex& list : lists_) readList(store, list, &only);
}

void FindIndex::readList(catalogue::Store& store, ListIndex& list, const Query* only) {
    bool information = true;
    std::string bytes;
    const std::string entryFile = catalogue::entryFile(list.name);
    try {
        // Lists made by older copies have no flag file: the main window shows them with the
        // information column, and only a flag of 1 keeps it otherwise.
        const std::string flag = catalogue::flagFile(list.name);
        information = !store.exists(flag) || store.readNumber(flag) == 1;
        bytes = store.readBytes(entryFile);
    } catch (const catalogue::CatalogueError& e) {
        problems_.push_back({e.file(), e.reason(), list.name, false});
        return;
    }
    // Every fourth line starts an entry: its title is the text from its fourth byte on, as the
    // main window takes it, and the entry's other fields follow on the next three lines.
    std::vector<list_order::Items::Place> titlePlaces;
    const auto takeTitle = [&](std::size_t at) {
        const catalogue::Line line = catalogue::lineAt(bytes, at);
        const std::size_t skip = std::min<std::size_t>(3, line.text.size());
        titlePlaces.push_back({at + skip, line.text.size() - skip});
        return line.next;
    };
    const auto takeEveryTitle = [&] {
        std::size_t lines = 0;
        for (std::size_t at = 0; at < bytes.size(); ++lines) {
            at = lines % 4 == 0 ? takeTitle(at) : catalogue::lineAt(bytes, at).next;
        }
        return lines;
    };
    // With a query, only the entries where its text stands somewhere are indexed, when they
    // are few: the line of each place is counted by the CRs before it.
    std::string needle;
    std::optional<std::vector<std::size_t>> found;
    if (only != nullptr && !only->text.empty() && only->text.find('\r') == npos) {
        needle = only->text;
        if (!only->exact) {
            for (char& c : needle) c = static_cast<char>(foldAccent(static_cast<unsigned char>(c)));
        }
        found = placesOf(bytes, needle, only->exact, kFewPlaces);
    }
    std::size_t lines = 0;
    if (found) {
        lines = lineCount(bytes);
        std::size_t counted = 0, crs = 0, lastEntry = npos;
        for (const std::size_t at : *found) {
            crs += catalogue::countOf<'\r'>(bytes, counted, at);
            counted = at;
            const std::size_t entry = crs / 4;
            if (entry == lastEntry || entry * 4 >= lines) continue;
            lastEntry = entry;
            // The entry's title line starts after its line's CR (and LF) before it.
            std::size_t start = at;
            for (std::size_t back = crs - entry * 4 + 1; back > 0 && entry > 0; --back) {
                start = std::string_view(bytes).rfind('\r', start - 1);
            }
            if (entry > 0) start += start + 1 < bytes.size() && bytes[start + 1] == '\n' ? 2 : 1;
            takeTitle(entry > 0 ? start : 0);
        }
    } else {
        lines = takeEveryTitle();
    }
    // Offsets are kept in 32 bits; no list's file comes near.
    if (lines % 4 != 0 || bytes.size() > (std::size_t{1} << 30)) {
        problems_.push_back(
            {entryFile,
             lines % 4 != 0 ? "the file ends inside an entry" : "it holds more than 1 GiB",
             list.name, false});
        return;
    }

    std::string articleText;
    try {
        articleText = store.readBytes(catalogue::articleFile(list.name));
    } catch (const catalogue::CatalogueError& e) {
        problems_.push_back({e.file(), e.reason(), list.name, true});
    }
    // The few entries are indexed alone when each title stands once as a title and holds no
    // separator, and no article number may hold the text; otherwise every entry is.
    bool few = found.has_value();
    for (std::size_t i = 0; few && i < titlePlaces.size(); ++i) {
        const std::string title =
            bytes.substr(titlePlaces[i].at, titlePlaces[i].size) + std::string(1, '\r');
        std::size_t titles = 2;  // a title standing in more than four places counts as twins
        if (const auto places = placesOf(bytes, title, true, 4)) {
            titles = 0;
            for (const std::size_t at : *places) {
                titles += at >= 3 && catalogue::startsLine(bytes, at - 3) ? 1 : 0;
            }
        }
        few = title.size() > 1 && titles == 1 && title.find(catalogue::kArticleSeparator) == npos;
    }
    if (few && (only->field == Field::Any || only->field == Field::Article) && needle.size() <= 4) {
        const auto inArticles = placesOf(articleText, needle, only->exact, 0);
        few = inArticles && inArticles->empty();
    }
    if (found && !few) {
        titlePlaces.clear();
        takeEveryTitle();
    }
    // The first line of each title ignoring case, as the lookups of the catalogue find it.
    std::vector<ArticleLine> articles;
    catalogue::TitleTable firstArticle(few ? 0 : titlePlaces.size());
    for (std::size_t at = 0; !few && at < articleText.size();) {
        const catalogue::Line line = catalogue::lineAt(articleText, at);
        at = line.next;
        const std::size_t separator = line.text.find(catalogue::kArticleSeparator);
        if (separator == npos) continue;
        const ArticleLine article{line.text.substr(0, separator),
                                  line.text.substr(separator + 3).substr(0, 4)};
        const std::uint32_t hash = catalogue::titleHash(article.title);
        const auto same = [&](std::size_t k) {
            return catalogue::equalsIgnoreCase(articles[k].title, article.title);
        };
        if (firstArticle.find(hash, same) == npos) firstArticle.insert(hash, articles.size());
        articles.push_back(article);
    }

    // The list's own order, the one the main window shows, its titles where they stand in
    // `bytes`. Equal titles are put in the order of the file, so that each takes its own entry.
    const list_order::Items order(bytes, std::move(titlePlaces));
    std::vector<std::size_t> places(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) places[i] = order.place(i).at;
    // A title that stands more than once takes the article lines of exactly that title in turn,
    // as the CSV export gives them; past the last of them, the first line ignoring case.
    std::unordered_map<std::string_view, std::vector<std::string_view>> twins;
    for (std::size_t i = 1, run = 0; i <= order.size(); ++i) {
        if (i < order.size() && order[i] == order[run]) continue;
        if (i - run > 1) {
            std::sort(places.begin() + static_cast<std::ptrdiff_t>(run),
                      places.begin() + static_cast<std::ptrdiff_t>(i));
            twins[order[run]];
        }
        run = i;
    }
    if (!twins.empty()) {
        for (const ArticleLine& article : articles) {
            if (auto found = twins.find(article.title); found != twins.end()) {
                found->second.push_back(article.number);
            }
        }
    }

    list.text.reserve(bytes.size() + 16);
    list.rows.reserve(order.size());
    for (std::size_t i = 0, turn = 0; i < order.size(); ++i) {
        const std::string_view title = order[i];
        turn = i > 0 && title == order[i - 1] ? turn + 1 : 0;
        std::string_view number;
        const auto twin = twins.empty() ? twins.end() : twins.find(title);
        if (twin != twins.end() && turn < twin->second.size()) {
            number = twin->second[turn];
        } else if (few) {
            number = numberOf(articleText, title);
        } else {
            const auto same = [&](std::size_t k) {
                return catalogue::equalsIgnoreCase(articles[k].title, title);
            };
            const std::size_t k = firstArticle.find(catalogue::titleHash(title), same);
            if (k != npos) number = articles[k].number;
        }
        list.rows.push_back(static_cast<std::uint32_t>(list.text.size()));
        list.text.append(title).push_back('\r');
        // The type, discs and information lines after the title's.
        std::size_t at = catalogue::lineAt(bytes, places[i]).next;
        for (int field = 1; field < 4; ++field) {
            const catalogue::Line line = catalogue::lineAt(bytes, at);
            at = line.next;
            if (field < 3 || information) {
                list.text.append(line.text.substr(std::min<std::size_t>(3, line.text.size())));
            }
            list.text.push_back('\r');
        }
        list.text.append(number).push_back('\r');
    }
}

void FindIndex::reloadList(catalogue::Store& store, std::string_view name) {
    std::vector<std::string> names = store.readLines(catalogue::kIndexFile);
    std::vector<ListIndex> before = std::exchange(lists_, {});
    std::vector<Problem> problemsBefore = std::exchange(problems_, {});
    std::vector<bool> taken(before.size());
    for (std::string& listName : names) {
        std::size_t old = 0;
        while (old < before.size() && (taken[old] || before[old].name != listName)) ++old;
        if (old == before.size() || listName == name) {
            lists_.push_back({std::move(listName), {}, {}});
            readList(store, lists_.back());
            continue;
        }
        taken[old] = true;
        for (Problem& problem : problemsBefore) {
            if (problem.list == listName) problems_.push_back(std::move(problem));
        }
        lists_.push_back(std::move(before[old]));
    }
}

std::vector<std::string> FindIndex::lists() const {
    std::vector<std::string> names;
    for (const ListIndex& list : lists_) names.push_back(list.name);
    return names;
}

std::optional<std::size_t> FindIndex::listNamed(std::string_view name) const {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if (catalogue::equalsIgnoreCase(lists_[i].name, name)) return i;
    }
    return std::nullopt;
}

std::size_t FindIndex::titleCount(std::optional<std::size_t> list) const {
    if (list) return *list < lists_.size() ? lists_[*list].rows.size() : 0;
    std::size_t count = 0;
    for (const ListIndex& each : lists_) count += each.rows.size();
    return count;
}

std::vector<Hit> FindIndex::find(const Query& query, const std::vector<Hit>* among) const {
    std::vector<Hit> hits;
    // A CR ends every field in the index, so a text holding one is in none.
    if (query.text.empty() || query.text.find('\r') != npos) return hits;
    std::string needle = query.text;
    if (!query.exact) {
        for (char& c : needle) c = static_cast<char>(foldAccent(static_cast<unsigned char>(c)));
    }
    const std::ptrdiff_t wanted = kFieldPlace[static_cast<std::size_t>(query.field)];
    if (among != nullptr) {
        for (const Hit hit : *among) {
            if (query.list && *query.list != hit.list) continue;
            if (rowHolds(lists_.at(hit.list), hit.row, needle, wanted, query.exact)) {
                hits.push_back(hit);
            }
        }
        return hits;
    }
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        if (query.list && *query.list != l) continue;
        const ListIndex& list = lists_[l];
        const std::string_view text = list.text;
        const auto& fold = query.exact ? kSameTable : kAccentTable;
        std::size_t row = 0;
        for (std::size_t at = catalogue::findFolded(text, needle, fold); at != npos;
             at = catalogue::findFolded(text, needle, fold, at)) {
            while (row + 1 < list.rows.size() && list.rows[row + 1] <= at) ++row;
            const std::ptrdiff_t field =
                std::count(text.begin() + list.rows[row], text.begin() + at, '\r');
            if (wanted < 0 || field == wanted) {
                hits.push_back({static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(row)});
                at = row + 1 < list.rows.size() ? list.rows[row + 1] : text.size();
            } else {
                at = text.find('\r', at) + 1;  // on to the next field
            }
        }
    }
    return hits;
}

bool FindIndex::rowHolds(const ListIndex& list, std::size_t row, std::string_view needle,
                         std::ptrdiff_t wanted, bool exact) const {
    const std::size_t end = row + 1 < list.rows.size() ? list.rows[row + 1] : list.text.size();
    std::string_view text =
        std::string_view(list.text).substr(list.rows.at(row), end - list.rows[row]);
    if (wanted >= 0) {
        for (std::ptrdiff_t field = 0; field < wanted; ++field)
            text.remove_prefix(text.find('\r') + 1);
        text = text.substr(0, text.find('\r'));
    }
    return catalogue::findFolded(text, needle, exact ? kSameTable : kAccentTable) != npos;
}

std::string_view FindIndex::field(Hit hit, std::size_t place) const {
    const ListIndex& list = lists_.at(hit.list);
    std::string_view rest = std::string_view(list.text).substr(list.rows.at(hit.row));
    for (; place > 0; --place) rest.remove_prefix(rest.find('\r') + 1);
    return rest.substr(0, rest.find('\r'));
}

std::vector<Hit> FindIndex::inIndexOrder(const std::vector<Hit>& hits) const {
    std::vector<std::size_t> first(lists_.size() + 1);
    for (std::size_t l = 0; l < lists_.size(); ++l) first[l + 1] = first[l] + lists_[l].rows.size();
    std::vector<unsigned char> held(first.back());
    for (const Hit hit : hits) held.at(first.at(hit.list) + hit.row) = 1;
    std::vector<Hit> ordered;
    ordered.reserve(hits.size());
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        for (std::size_t row = 0; row < lists_[l].rows.size(); ++row) {
            if (held[first[l] + row] != 0)
                ordered.push_back({static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(row)});
        }
    }
    return ordered;
}

FoundEntry FindIndex::entry(Hit hit) const {
    const ListIndex& list = lists_.at(hit.list);
    std::string_view rest = std::string_view(list.text).substr(list.rows.at(hit.row));
    std::string_view fields[kFieldCount];
    for (std::string_view& field : fields) {
        const std::size_t cr = rest.find('\r');
        field = rest.substr(0, cr);
        rest.remove_prefix(cr + 1);
    }
    return {list.name, fields[4], fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace finding
