#include "catalogue/list_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "catalogue/byte_scan.h"
#include "catalogue/catalogue_error.h"
#include "catalogue/csv.h"
#include "catalogue/entry_rules.h"
#include "catalogue/file_text.h"
#include "catalogue/import_numbers.h"
#include "catalogue/latin1.h"
#include "catalogue/records.h"
#include "catalogue/title_table.h"
#include "catalogue/utf8.h"

namespace catalogue {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 4> kColumns = {"title", "type", "discs", "information"};
constexpr std::array<std::string_view, 4> kTags = {kTitleTag, kTypeTag, kDiscsTag, kInfoTag};
constexpr std::array<const char*, 4> kFieldNames = {"title", "type", "number of discs",
                                                    "information"};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string codePoint(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// The index line naming `list` ignoring case, as the index spells it.
std::optional<std::string> listedName(std::string_view index, std::string_view list) {
    for (std::string_view line : splitLines(index)) {
        if (equalsIgnoreCase(line, list)) return std::string(line);
    }
    return std::nullopt;
}

// The list's texts as the rows are added, and what the Add button's tests need.
struct Growing {
    // Whether a title equal to `title` ignoring case was taken in; `hash` is its titleHash().
    bool seen(std::string_view title, std::uint32_t hash) const {
        const std::string_view text(entries);
        const auto same = [&](std::size_t at) {
            return equalsIgnoreCase(text.substr(at, findAnyOf<'\r'>(text, at) - at), title);
        };
        return titles.find(hash, same) != TitleTable::npos;
    }

    // Takes in the titles of the list's entry text; false when it does not hold whole entries.
    bool takeTitles() {
        const std::string_view text(entries);
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size(); ++lines) {
            const std::size_t cr = findAnyOf<'\r'>(text, at);
            if (lines % 4 == 0) {
                const std::size_t from = std::min(at + 3, cr);
                const std::string_view title = text.substr(from, cr - from);
                const std::uint32_t hash = titleHash(title);
                if (!seen(title, hash)) titles.insert(hash, from);
            }
            at = cr + 1;
            if (at < text.size() && text[at] == '\n') ++at;
        }
        count = lines / 4;
        return lines % 4 == 0;
    }

    // Adds the entry of one record, as the Add button would; why not when it cannot be added.
    std::string addRow(const CsvReader& record) {
        if (record.unclosedQuote()) return "A quoted field is not closed before the file ends.";
        // Each field as it stands in the row, or from UTF-8 when the row reads differently so.
        const std::string_view raw = record.raw();
        const bool decode = utf8 && findHighByte(raw) < raw.size();
        std::array<std::string, 4> decoded;
        std::array<std::string_view, 4> values;
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] = column[k] < record.fields().size() ? record.fields()[column[k]] : "";
            if (!decode) continue;
            char32_t outside = 0;
            std::optional<std::string> latin1 = utf8ToLatin1(values[k], &outside);
            if (!latin1) {
                return std::string("The ") + kFieldNames[k] + " holds the character " +
                       codePoint(outside) +
                       ", which the list's files cannot store (they hold Latin-1 only).";
            }
            decoded[k] = std::move(*latin1);
            values[k] = decoded[k];
        }
        // Most rows hold no line break, marker or separator that Add would refuse.
        const std::string_view title = values[0];
        std::string refusal;
        if (title.empty() || findAnyOf<'\r', '\n', '<', '#'>(raw) < raw.size()) {
            refusal = entryRefusal({std::string(title), std::string(values[1]),
                                    std::string(values[2]), std::string(values[3])});
            if (!refusal.empty()) return refusal;
        }
        const std::uint32_t hash = titleHash(title);
        if (seen(title, hash) && title != " ") return std::string(kDuplicateTitle);
        if (count >= static_cast<std::size_t>(kMaxEntries)) return std::string(kListFull);
        char number[4];
        if (!counters.handOut(title.front(), number, refusal)) return refusal;
        titles.insert(hash, entries.size() + kTitleTag.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            entries.append(kTags[k]).append(values[k]).append(kCrLf);
        }
        articles.append(title).append(kArticleSeparator).append(number, 4).append(kCrLf);
        ++count;
        return {};
    }

    // Where the title, type, discs and information stand in a record; npos for none.
    std::array<std::size_t, 4> column;
    bool utf8 = false;
    std::string entries, articles;
    import_numbers::Counters counters;
    TitleTable titles;
    std::size_t count = 0;
};

}  // namespace

ImportResult importCsv(Store& store, const std::string& list, std::string_view csvBytes) {
    ImportResult result;
    if (csvBytes.starts_with(kBom)) csvBytes.remove_prefix(kBom.size());
    CsvReader reader(csvBytes);
    if (!reader.next()) {
        result.problem = "The file holds no header row.";
        return result;
    }
    std::array<std::optional<std::size_t>, 4> column;
    for (std::size_t i = 0; i < reader.fields().size(); ++i) {
        const std::string name = trimmed(reader.fields()[i]);
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            if (!column[k] && equalsIgnoreCase(name, kColumns[k])) column[k] = i;
        }
    }
    if (!column[0]) {
        result.problem = "The header row (line " + std::to_string(reader.line()) +
                         ") names no \"title\" column.";
        return result;
    }

    // Every file the import is computed from is checked again at its commit: one that another
    // program or copy changed meanwhile is never overwritten.
    std::vector<std::pair<std::string, FileStamp>> read;
    const auto readText = [&](const std::string& name) {
        read.emplace_back(name, FileStamp{});
        return toFileText(store.readBytes(name, &read.back().second));
    };
    const std::string index = readText(kIndexFile);
    Growing g;
    for (std::size_t k = 0; k < column.size(); ++k) {
        g.column[k] = column[k].value_or(std::string_view::npos);
    }
    if (std::optional<std::string> name = listedName(index, list)) {
        result.list = *name;
        g.entries = readText(entryFile(result.list));
        if (!g.takeTitles()) {
            throw CatalogueError(entryFile(result.list), "the file ends inside an entry");
        }
        g.counters =
            import_numbers::Counters(readText(counterFile(result.list)), counterFile(result.list));
        read.emplace_back(articleFile(result.list), FileStamp{});
        g.articles = store.readTextIfExists(read.back().first, &read.back().second).value_or("");
    } else {
        const NewListCheck check = checkNewListName(store, list);
        const std::string refusal = list.size() > static_cast<std::size_t>(kMaxNameLength)
                                        ? "A list name holds at most 26 characters."
                                        : check.refusal;
        if (!refusal.empty()) {
            result.problem = "The list \"" + list + "\" cannot be created: " + refusal;
            return result;
        }
        result.list = list;
        result.created = true;
        g.counters = import_numbers::Counters({}, counterFile(list));
    }
    g.utf8 = isUtf8(csvBytes);
    // Room for every row at once: a row's lines take the bytes of its fields and twenty more.
    g.entries.reserve(g.entries.size() + csvBytes.size() * 2);
    g.articles.reserve(g.articles.size() + csvBytes.size());

    while (reader.next()) {
        std::string refusal = g.addRow(reader);
        if (refusal.empty()) {
            ++result.added;
        } else {
            result.refused.push_back({reader.line(), std::move(refusal)});
        }
    }
    if (result.added == 0) {
        if (result.created) {
            result.problem = std::string(result.refused.empty() ? "The file holds no rows"
                                                                : "No row of the file was added") +
                             ", so the list \"" + list + "\" was not created.";
        }
        result.created = false;
        return result;
    }

    Transaction t = store.begin();
    for (const auto& [name, stamp] : read) t.expect(name, stamp);
    if (result.created) {
        t.write(kIndexFile, forWriting(index) + list + "\r\n");
        t.write(flagFile(list), fileNumber(1));
    }
    t.write(entryFile(result.list), std::move(g.entries));
    t.write(articleFile(result.list), std::move(g.articles));
    t.write(counterFile(result.list), g.counters.text());
    t.commit();
    return result;
}

}  // namespace catalogue
