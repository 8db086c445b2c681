#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which column of a CSV file, or which template of columns, fills each field of the entries an
// import adds.
namespace catalogue {

// The fields an import fills, as the user names them: title, type, discs, information.
inline constexpr std::array<std::string_view, 4> kImportFields = {"title", "type", "discs",
                                                                  "information"};

// The column names each field is found by when the user chooses none, in order of preference.
inline constexpr std::array<std::array<std::string_view, 5>, 4> kFieldSynonyms = {{
    {"title", "name"},
    {"type", "format", "media", "medium"},
    {"discs", "disc count", "number of discs", "qty", "quantity"},
    {"information", "notes", "comments", "comment", "collection notes"},
}};

// The user's choice per field (title, type, discs, information), as typed in UTF-8: a column
// name, a template with {Column} placeholders ({{ and }} stand for braces), or an empty text
// for an empty field. Nothing: the field is found by its synonyms.
using FieldChoices = std::array<std::optional<std::string>, 4>;

// How one field is filled from a record.
struct FieldFill {
    enum class Kind { Empty, Column, Template };
    Kind kind = Kind::Empty;
    bool chosen = false;     // the user's choice rather than found by a synonym
    std::size_t column = 0;  // Kind::Column: the column
    std::string text;        // Kind::Template: the template as typed
    // Kind::Template: Latin-1 text, and the placeholders' columns (npos for text).
    struct Piece {
        std::string text;
        std::size_t column;
    };
    std::vector<Piece> pieces;
};

struct FieldMapping {
    std::array<FieldFill, 4> fields;
    std::vector<bool> used;  // per column: whether a field takes it
    // Why the choices cannot be used (UTF-8): a column or placeholder naming no column, a brace
    // left open or unpaired, an empty placeholder, a character Latin-1 cannot hold. Empty when
    // they can.
    std::string problem;
};

// The fills of the fields for a header of `columns` (UTF-8 names): the chosen ones as chosen, the
// others by the first of their synonyms that names a column no choice takes. Column names are
// compared ignoring letter case, spaces and tabs; where two columns compare alike, the first is
// taken.
FieldMapping mapColumns(const std::vector<std::string>& columns, const FieldChoices& choices);

// The template filled from one record into `out`: `cells` holds each column's Latin-1 value
// (empty where the record ends early). Spaces around the result are trimmed, and those that an
// empty placeholder leaves side by side are closed up.
void fillTemplate(const FieldFill& fill, const std::vector<std::string_view>& cells,
                  std::string& out);

}  // namespace catalogue
