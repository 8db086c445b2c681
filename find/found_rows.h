#pragma once

#include <string_view>
#include <vector>

#include "catalogue/atomic_file.h"
#include "find/find_index.h"

// The entries found, as rows of a table: their columns, their order by any column, and the CSV
// they are saved as.
namespace finding {

enum class Column { List, Article, Title, Type, Discs, Information };
inline constexpr std::string_view kColumnHeadings[] = {"List", "Art #",   "Title",
                                                       "Type", "Disc(s)", "Information"};

// One column's text of an entry.
std::string_view cellText(const FoundEntry& entry, Column column);

// Sorts `hits` by a column: text in the list boxes' order, the discs as numbers (those that are
// no number after them, as text). Rows that are equal in the column stand as find() gives them:
// lists as listed, titles in their list's order.
void sortHits(const FindIndex& index, std::vector<Hit>& hits, Column column, bool ascending);

// Writes the entries in this order as `pemla find --csv` does: the export's CSV in UTF-8 with the
// list as its first column, after a header row. Throws what `out` throws.
void writeFoundCsv(const FindIndex& index, const std::vector<Hit>& hits, catalogue::Pieces& out);

}  // namespace finding
