/*
 * Plans bringing a CSV file's rows into a list without writing anything, then commits the plan in
 * one transaction. planImport decodes the text and maps the header's columns; only when those can
 * be used does it call readTarget for the list's index, entry, article and counter texts and their
 * stamps. Growing runs each row through Add's tests: entry rules, case-blind duplicates through a
 * TitleTable of offsets, the entry limit and article numbers from Counters. It appends each
 * accepted row to its copies of the entry and article texts. commitImport expects every stamp that
 * was read, then writes those texts, plus an index line and a flag file for a new list.
 */
#include "catalogue/list_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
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

// Order of an entry's four lines, which matches mapping.fields and `values` in addRow.
constexpr std::array<std::string_view, 4> kTags = {kTitleTag, kTypeTag, kDiscsTag, kInfoTag};
// Field names for refusal words, in the same order as kTags.
constexpr std::array<const char*, 4> kFieldNames = {"title", "type", "number of discs",
                                                    "information"};
constexpr std::size_t npos = std::string_view::npos;

std::string codePoint(char32_t code) {
    char text[16];
    // Hexadecimal with at least four digits: 0xE9 gives "U+00E9", 0x1F600 gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// The index line naming `list` ignoring case, as the index spells it.
std::optional<std::string> listedName(std::string_view index, std::string_view list) {
    // The first matching line wins, and its own spelling is returned.
    for (std::string_view line : splitLines(index)) {
        if (equalsIgnoreCase(line, list)) return std::string(line);
    }
    return std::nullopt;
}

// The list's texts as the rows are added, and what the Add button's tests need.
struct Growing {
    // The offset of a title equal to `title` ignoring case that was taken in, or npos; `hash` is
    // its titleHash().
    std::size_t seen(std::string_view title, std::uint32_t hash) const {
        // Titles in `entries` end at their CR, so each candidate offset is compared up to there;
        // the hash alone may match different titles.
        const std::string_view text(entries);
        const auto same = [&](std::size_t at) {
            return equalsIgnoreCase(text.substr(at, findAnyOf<'\r'>(text, at) - at), title);
        };
        return titles.find(hash, same);
    }

    // Takes in the titles of the list's entry text, which holds whole entries.
    void takeTitles() {
        const std::string_view text(entries);
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size(); ++lines) {
            const std::size_t cr = findAnyOf<'\r'>(text, at);
            if (lines % 4 == 0) {
                // Skips the three tag bytes but never passes the CR, so a short line yields an
                // empty title.
                const std::size_t from = std::min(at + 3, cr);
                const std::string_view title = text.substr(from, cr - from);
                const std::uint32_t hash = titleHash(title);
                // Only the first of titles equal ignoring case is stored, so seen() reports the
                // earliest offset.
                if (seen(title, hash) == npos) titles.insert(hash, from);
            }
            at = cr + 1;
            // A CR with no LF after it still ends a line.
            if (at < text.size() && text[at] == '\n') ++at;
        }
        // Offsets below listEnd belong to the list's own entries and offsets from it on belong to
        // added rows.
        count = lines / 4;
        listEnd = entries.size();
    }

    // The columns' Latin-1 values that field `k` takes from the record; false and the reason in
    // `v` when one holds a character the list cannot store.
    bool takeCells(const CsvReader& record, std::size_t k, RowVerdict& v) {
        const FieldFill& fill = mapping.fields[k];
        // Runs at least once: a plain column fill has no pieces and uses fill.column.
        for (std::size_t piece = 0; piece < std::max<std::size_t>(1, fill.pieces.size()); ++piece) {
            const std::size_t c = fill.pieces.empty() ? fill.column : fill.pieces[piece].column;
            // Skips an unmapped column, and one already taken for this row, so a column used by
            // two fields is converted once.
            if (c == npos || cellLine[c] == v.line) continue;
            cellLine[c] = v.line;
            // A record shorter than the header gives its missing columns empty text.
            cells[c] = c < record.fields().size() ? record.fields()[c] : std::string_view();
            // A row of ASCII bytes only keeps its cells as they stand.
            if (!decode) continue;
            char32_t outside = 0;
            std::optional<std::string_view> latin1 =
                fieldLatin1(cells[c], windows1252, decoded[c], outside);
            if (!latin1) {
                v.reason = std::string("The ") + kFieldNames[k] + " holds the character " +
                           codePoint(outside) +
                           ", which the list's files cannot store (they hold Latin-1 only).";
                return false;
            }
            // The Latin-1 view may rest on decoded[c], which is why each column has its own
            // string.
            cells[c] = *latin1;
        }
        return true;
    }

    // Adds the entry of one record, as the Add button would; `v` says how it went.
    void addRow(const CsvReader& record, RowVerdict& v) {
        // Starts as refused, so each early return below leaves the row refused.
        v.kind = RowVerdict::Kind::Refused;
        if (record.unclosedQuote()) {
            v.reason = "A quoted field is not closed before the file ends.";
            return;
        }
        const std::string_view raw = record.raw();
        decode = findHighByte(raw) < raw.size();
        std::array<std::string_view, 4> values;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const FieldFill& fill = mapping.fields[k];
            if (fill.kind == FieldFill::Kind::Empty) continue;
            if (!takeCells(record, k, v)) return;
            if (fill.kind == FieldFill::Kind::Column) {
                values[k] = cells[fill.column];
            } else {
                // A template field is assembled into filled[k]; the view into it holds until the
                // next row refills it.
                fillTemplate(fill, cells, filled[k]);
                values[k] = filled[k];
            }
        }
        // Most rows hold no line break, marker or separator that Add would refuse.
        const std::string_view title = values[0];
        // entryRefusal runs only when the cheap tests cannot rule a refusal out: an empty title,
        // template text with such bytes, or a raw row holding CR, LF, '<' or '#'.
        if (title.empty() || marksInTemplates ||
            findAnyOf<'\r', '\n', '<', '#'>(raw) < raw.size()) {
            v.reason = entryRefusal({std::string(title), std::string(values[1]),
                                     std::string(values[2]), std::string(values[3])});
            if (!v.reason.empty()) return;
        }
        const std::uint32_t hash = titleHash(title);
        // A title of a single space is never counted as a duplicate.
        if (const std::size_t first = seen(title, hash); first != npos && title != " ") {
            v.kind = RowVerdict::Kind::Duplicate;
            v.reason = kDuplicateTitle;
            // Offsets in addedTitles grow row by row, so upper_bound minus one finds the row whose
            // title starts at `first`: addedTitles {500, 620} with first 620 gives index 1. A
            // duplicate of the list's own title leaves duplicateOf at 0.
            if (first >= listEnd) {
                v.duplicateOf = addedLines[static_cast<std::size_t>(
                    std::ranges::upper_bound(addedTitles, first) - addedTitles.begin() - 1)];
            }
            return;
        }
        if (count >= static_cast<std::size_t>(kMaxEntries)) {
            v.reason = kListFull;
            return;
        }
        // The number is handed out by the title's first byte; on failure handOut's words are the
        // refusal.
        if (!counters.handOut(title.front(), v.article, v.reason)) return;
        v.kind = RowVerdict::Kind::Added;
        // Offset where this title's text will start once its tag is appended, which is what seen()
        // compares against.
        const std::size_t at = entries.size() + kTitleTag.size();
        titles.insert(hash, at);
        addedTitles.push_back(at);
        addedLines.push_back(v.line);
        for (std::size_t k = 0; k < values.size(); ++k) {
            entries.append(kTags[k]).append(values[k]).append(kCrLf);
        }
        // Writes the title, the separator, the four bytes of the number and a line end.
        articles.append(title).append(kArticleSeparator).append(v.article, 4).append(kCrLf);
        ++count;
    }

    FieldMapping mapping;
    bool windows1252 = false;
    bool marksInTemplates = false;  // whether a template's own text holds a byte Add may refuse
    bool decode = false;            // whether the row holds bytes beyond ASCII
    // Each column's value in the row of cellLine, as it stands or converted into `decoded`.
    std::vector<std::string_view> cells;
    // The row line each cell was last filled for; starting at 0, it matches no row.
    std::vector<long> cellLine;
    std::vector<std::string> decoded;
    // Storage for template-built values, one per field.
    std::array<std::string, 4> filled;
    std::string entries, articles;
    import_numbers::Counters counters;
    // Maps title hashes to title offsets in `entries`.
    TitleTable titles;
    std::size_t count = 0;
    std::size_t listEnd = 0;  // where the list's own entries end in `entries`
    // The added rows' titles' offsets in `entries`, and their lines.
    std::vector<std::size_t> addedTitles;
    std::vector<long> addedLines;
};

}  // namespace

ImportTarget readImportTarget(Store& store, const std::string& list) {
    ImportTarget target;
    auto& read = target.read;
    const auto readText = [&](const std::string& name) {
        // The name is pushed before reading so readBytes fills that entry's stamp in place.
        read.emplace_back(name, FileStamp{});
        return toFileText(store.readBytes(name, &read.back().second));
    };
    target.index = readText(kIndexFile);
    if (std::optional<std::string> name = listedName(target.index, list)) {
        target.list = *name;
        target.entries = readText(entryFile(target.list));
        // A file text ends every line with CR LF; an entry is four lines.
        if (countOf<'\r'>(target.entries, 0, target.entries.size()) % 4 != 0) {
            throw CatalogueError(entryFile(target.list), "the file ends inside an entry");
        }
        target.counters = readText(counterFile(target.list));
        // The article file is recorded whether or not it exists; when missing it reads as empty
        // text.
        read.emplace_back(articleFile(target.list), FileStamp{});
        target.articles =
            store.readTextIfExists(read.back().first, &read.back().second).value_or("");
        return target;
    }
    // A name the index lacks is tried as for a new list.
    const NewListCheck check = checkNewListName(store, list);
    const std::string refusal = list.size() > static_cast<std::size_t>(kMaxNameLength)
                                    ? "A list name holds at most 26 characters."
                                    : check.refusal;
    if (!refusal.empty()) {
        target.problem = "The list \"" + list + "\" cannot be created: " + refusal;
        return target;
    }
    target.list = list;
    // A new list starts from empty entry, article and counter texts.
    target.created = true;
    return target;
}

std::string verdictText(const RowVerdict& row) {
    // The number is four bytes with no terminator, so its length is given.
    if (row.kind == RowVerdict::Kind::Added) return "added as " + std::string(row.article, 4);
    if (row.kind == RowVerdict::Kind::Refused) return "refused: " + row.reason;
    return row.duplicateOf > 0 ? "duplicate of line " + std::to_string(row.duplicateOf)
                               : std::string("duplicate of a title already in the list");
}

ImportResult planImport(std::string_view csvBytes, const ImportOptions& options,
                        const std::function<const ImportTarget&()>& readTarget) {
    ImportResult result;
    const CsvText text(csvBytes, options.encoding);
    result.encoding = text.encoding();
    result.byteOrderMark = text.byteOrderMark();
    result.delimiter = options.delimiter.value_or(findDelimiter(text.text()));
    // Encoding, mark and delimiter are set first, so they are reported even when decoding failed.
    if (!text.problem().empty()) {
        result.problem = text.problem();
        return result;
    }
    CsvReader reader(text.text(), result.delimiter);
    if (!reader.next()) {
        result.problem = "The file holds no header row.";
        return result;
    }
    for (const std::string_view name : reader.fields()) {
        std::string utf8 = fieldUtf8(name, text.windows1252());
        const std::size_t first = utf8.find_first_not_of(" \t");
        utf8.erase(0, std::min(first, utf8.size()));
        // An all-blank name gives npos, and npos + 1 wraps to 0, which erases all of it.
        utf8.erase(utf8.find_last_not_of(" \t") + 1);
        result.columns.push_back(std::move(utf8));
    }
    Growing g;
    g.mapping = mapColumns(result.columns, options.fields);
    result.mapping = g.mapping;
    if (!g.mapping.problem.empty()) return result;
    if (g.mapping.fields[0].kind == FieldFill::Kind::Empty && !g.mapping.fields[0].chosen) {
        result.noTitleColumn = true;
        result.problem = "The header row (line " + std::to_string(reader.line()) +
                         ") names no \"title\" column.";
        return result;
    }
    for (const FieldFill& fill : g.mapping.fields) {
        for (const FieldFill::Piece& piece : fill.pieces) {
            // One template byte that Add may refuse sends every row through entryRefusal.
            g.marksInTemplates |= piece.text.find_first_of("\r\n<#") != npos;
        }
    }

    // The list is read only now, after the header and mapping have proved usable.
    const ImportTarget& target = readTarget();
    if (!target.problem.empty()) {
        result.problem = target.problem;
        return result;
    }
    result.list = target.list;
    result.created = target.created;
    result.index = target.index;
    result.read = target.read;
    g.entries = target.entries;
    g.takeTitles();
    g.counters = import_numbers::Counters(target.counters, counterFile(target.list));
    g.articles = target.articles;
    g.windows1252 = text.windows1252();
    // The cells are sized to the header's columns plus one, with every cellLine starting at 0.
    g.cells.resize(result.columns.size() + 1);
    g.cellLine.assign(g.cells.size(), 0);
    g.decoded.resize(g.cells.size());
    // Room for every row at once: a row's lines take the bytes of its fields and twenty more.
    g.entries.reserve(g.entries.size() + text.text().size() * 2);
    g.articles.reserve(g.articles.size() + text.text().size());

    result.rows.reserve(countOf<'\n'>(text.text(), 0, text.text().size()));
    while (reader.next()) {
        RowVerdict& v = result.rows.emplace_back();
        v.line = reader.line();
        g.addRow(reader, v);
        if (v.kind == RowVerdict::Kind::Added) ++result.added;
    }
    // An existing list with no row added gets the rows' verdicts and no problem; a new list gets a
    // problem.
    if (result.added == 0) {
        if (result.created) {
            result.problem = std::string(result.rows.empty() ? "The file holds no rows"
                                                             : "No row of the file was added") +
                             ", so the list \"" + result.list + "\" was not created.";
        }
        result.created = false;
        return result;
    }
    // The texts to write are handed over only when a row was added.
    result.entries = std::move(g.entries);
    result.articles = std::move(g.articles);
    result.counters = g.counters.text();
    return result;
}

ImportResult planImport(Store& store, const std::string& list, std::string_view csvBytes,
                        const ImportOptions& options) {
    ImportTarget target;
    // The target lives in this frame, so the reference the lambda returns outlives planImport's
    // use of it.
    return planImport(csvBytes, options, [&]() -> const ImportTarget& {
        target = readImportTarget(store, list);
        return target;
    });
}

void commitImport(Store& store, ImportResult& plan) {
    // Writes nothing when nothing was added or any problem was found.
    if (plan.added == 0 || !plan.problem.empty() || !plan.mapping.problem.empty()) return;
    Transaction t = store.begin();
    // Every file the plan read is expected at the stamp it was read with.
    for (const auto& [name, stamp] : plan.read) t.expect(name, stamp);
    if (plan.created) {
        // A new list's name joins the index text that was read, and its flag file gets 1.
        t.write(kIndexFile, forWriting(plan.index) + plan.list + "\r\n");
        t.write(flagFile(plan.list), fileNumber(1));
    }
    t.write(entryFile(plan.list), std::move(plan.entries));
    t.write(articleFile(plan.list), std::move(plan.articles));
    t.write(counterFile(plan.list), std::move(plan.counters));
    t.commit();
}

ImportResult importCsv(Store& store, const std::string& list, std::string_view csvBytes,
                       const ImportOptions& options) {
    ImportResult result = planImport(store, list, csvBytes, options);
    commitImport(store, result);
    return result;
}

}  // namespace catalogue
