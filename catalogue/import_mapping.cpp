/*
 * Matches the user's per-field choices to a CSV header, and fills template fields from one record.
 * mapColumns first settles every chosen field, parsing each template into Latin-1 text pieces and
 * column pieces, and marks each column a field takes in used. Only afterwards does it give each
 * remaining field the first synonym column that is still free, so a synonym never takes a column a
 * choice took. Only the first problem found is kept. fillTemplate later joins a template's pieces
 * with one record's cells.
 */
#include "catalogue/import_mapping.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/latin1.h"
#include "catalogue/utf8.h"

namespace catalogue {

namespace {

constexpr std::size_t npos = std::string::npos;

// A column name as names are compared: in Latin-1 where it can be, capitals, no spaces or tabs.
std::string nameKey(std::string_view name) {
    // A name that holds a character beyond Latin-1 is compared by its UTF-8 bytes instead.
    const std::optional<std::string> latin1 = utf8ToLatin1(name);
    std::string key;
    for (const char c : latin1 ? std::string_view(*latin1) : name) {
        // Spaces and tabs are dropped wherever they stand, so "Disc Count" and "DISCCOUNT" give
        // the same key.
        if (c != ' ' && c != '\t') key.push_back(static_cast<char>(upperByte(c)));
    }
    return key;
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    // {"Title", "Year"} gives "Title", "Year", each in double quotes and separated by a comma and
    // a space.
    for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

// The template's pieces; a reason in `problem` when it cannot be used.
void parseTemplate(FieldFill& fill, const std::vector<std::string>& keys, std::string& problem) {
    const std::string& text = fill.text;
    std::string literal;
    // Flushes the text gathered since the last placeholder as one Latin-1 piece. When a character
    // cannot be converted, it returns false with problem set.
    const auto endLiteral = [&] {
        if (literal.empty()) return true;
        char32_t outside = 0;
        std::optional<std::string> latin1 = utf8ToLatin1(literal, &outside);
        if (!latin1) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(outside));
            problem = "holds the character " + std::string(code) +
                      ", which the list's files cannot store (they hold Latin-1 only).";
            return false;
        }
        fill.pieces.push_back({std::move(*latin1), npos});
        literal.clear();
        return true;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A doubled brace is one literal brace, and both characters are consumed: "a{{b" adds
        // "a{b" to the literal.
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            literal.push_back(c);
            ++at;
        } else if (c == '}') {
            problem = "has a \"}\" that closes no \"{\" (a brace itself is written {{ or }}).";
            return;
        } else if (c == '{') {
            // The first "}" after the "{" ends the placeholder, so "{a{b}" yields the name "a{b",
            // which the check below rejects.
            const std::size_t close = text.find('}', at);
            if (close == npos) {
                problem = "has a \"{\" that no \"}\" closes (a brace itself is written {{ or }}).";
                return;
            }
            if (!endLiteral()) return;
            const std::string name = text.substr(at + 1, close - at - 1);
            // The name is keyed the same way as the columns, so "{ disc count }" finds a column
            // "Disc Count".
            const std::size_t column = std::ranges::find(keys, nameKey(name)) - keys.begin();
            if (column == keys.size() || name.find('{') != npos) {
                problem = "names the column {" + name + "}, which the file does not have.";
                return;
            }
            fill.pieces.push_back({{}, column});
            // at moves to the "}", and the loop's ++at steps past it.
            at = close;
        } else {
            literal.push_back(c);
        }
    }
    // A failure of the last literal stays in problem for the caller to read.
    endLiteral();
}

}  // namespace

FieldMapping mapColumns(const std::vector<std::string>& columns, const FieldChoices& choices) {
    FieldMapping mapping;
    // One flag per column, all false until a field takes that column.
    mapping.used.assign(columns.size(), false);
    std::vector<std::string> keys;
    for (const std::string& column : columns) keys.push_back(nameKey(column));
    const auto columnOf = [&](std::string_view name) {
        const std::size_t column = std::ranges::find(keys, nameKey(name)) - keys.begin();
        return column < keys.size() ? column : npos;
    };
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (!choices[k]) continue;
        FieldFill& fill = mapping.fields[k];
        fill.chosen = true;
        const std::string& choice = *choices[k];
        std::string problem;
        // Any brace makes the choice a template, even a lone one that parseTemplate then rejects.
        if (choice.find_first_of("{}") != npos) {
            fill.kind = FieldFill::Kind::Template;
            fill.text = choice;
            parseTemplate(fill, keys, problem);
            for (const FieldFill::Piece& piece : fill.pieces) {
                if (piece.column != npos) mapping.used[piece.column] = true;
            }
        } else if (!choice.empty()) {
            fill.kind = FieldFill::Kind::Column;
            fill.column = columnOf(choice);
            if (fill.column == npos) problem = "names no column of the file.";
            if (fill.column != npos) mapping.used[fill.column] = true;
        }
        // Only the first field's problem is reported; later fields are still mapped.
        if (!problem.empty() && mapping.problem.empty()) {
            mapping.problem = "The " + std::string(kImportFields[k]) + " \"" + choice + "\" " +
                              problem + " The file's columns are " + quotedList(columns) + ".";
        }
    }
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (choices[k]) continue;
        for (const std::string_view synonym : kFieldSynonyms[k]) {
            // Empty entries pad the shorter synonym lists to five and are skipped, since an empty
            // name would match a column whose name is blank.
            const std::size_t column = synonym.empty() ? npos : columnOf(synonym);
            // A taken column is passed over for the next synonym. If information is chosen as
            // "title", the title field is then filled from a "name" column.
            if (column != npos && !mapping.used[column]) {
                mapping.fields[k].kind = FieldFill::Kind::Column;
                mapping.fields[k].column = column;
                mapping.used[column] = true;
                break;
            }
        }
    }
    return mapping;
}

void fillTemplate(const FieldFill& fill, const std::vector<std::string_view>& cells,
                  std::string& out) {
    out.clear();
    bool afterEmpty = false;
    for (const FieldFill::Piece& piece : fill.pieces) {
        if (piece.column == npos) {
            std::string_view text = piece.text;
            // After an empty cell, a literal's leading spaces are dropped when out is empty or
            // already ends in a space. With "{First} {Middle} {Last}" and Middle empty, "Ann "
            // keeps its one space and the second " " is dropped, giving "Ann Lee".
            if (afterEmpty && (out.empty() || out.back() == ' ')) {
                text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            }
            out.append(text);
            afterEmpty = false;
        } else {
            const std::string_view cell = cells[piece.column];
            out.append(cell);
            afterEmpty = cell.empty();
        }
    }
    // Trailing spaces are cut first, then leading ones; a result of only spaces becomes empty.
    const std::size_t last = out.find_last_not_of(' ');
    out.erase(last == npos ? 0 : last + 1);
    out.erase(0, out.find_first_not_of(' ') == npos ? out.size() : out.find_first_not_of(' '));
}

}  // namespace catalogue
