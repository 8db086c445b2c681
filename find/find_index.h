#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/store.h"

// Finding titles in every list of the catalogue at once. The lists are read once into an index
// that holds every entry's fields in the list's own order; each search is then one scan over that
// text, each byte folded by foldAccent as it is compared. Nothing here writes a file.
namespace finding {

// The base small letter of a Latin-1 byte, so that a search ignores letter case and accents:
// A-Z and a-z as a-z; À-Å à-å as a, Ç ç as c, È-Ë è-ë as e, Ì-Ï ì-ï as i, Ñ ñ as n, Ò-Ö ò-ö Ø ø
// as o, Ù-Ü ù-ü as u, Ý ý ÿ as y. Æ, Ð and Þ become æ, ð and þ, letters of their own; ß stays ß
// (so "ss" does not find it), and every other byte stays as it is.
unsigned char foldAccent(unsigned char c);

// Which fields of an entry a search looks at; kFieldNames spells them in this order.
enum class Field { Any, Title, Type, Information, Article };
inline constexpr std::string_view kFieldNames[] = {"any", "title", "type", "information",
                                                   "article"};

struct Query {
    std::string text = {};  // Latin-1; an empty text finds nothing
    Field field = Field::Any;
    std::optional<std::size_t> list = {};  // one list (an index into lists()), or every list
    bool exact = false;                    // letter case and accents as typed
};

// One entry found: the list and the row within the list's own order.
struct Hit {
    std::uint32_t list;
    std::uint32_t row;
};

// An entry's fields, as views into the index. The information is empty for a list without the
// information column; the article number is empty when the list has none for the title.
struct FoundEntry {
    std::string_view list, article, title, type, discs, information;
};

// A file that could not be read or used. `listSearched` is false when the list was left out;
// when it is true only the list's article numbers are missing.
struct Problem {
    std::string file;  // the file system's name
    std::string reason;
    std::string list;  // Latin-1
    bool listSearched = false;
};

class FindIndex {
  public:
    // Reads every list named in the list of lists: its flag, entry and article files. A list
    // whose entry or flag file cannot be read, or whose entry file does not hold whole entries,
    // is left out; an article file that cannot be read leaves the article numbers out. Both are
    // recorded in problems(). Throws CatalogueError when the list of lists cannot be read.
    explicit FindIndex(catalogue::Store& store);
    // The same lists, of which only the entries that `only` may find are indexed where that is
    // quicker: find(only) then finds what it finds in the whole index, and lists, problems and
    // the other entries' absence are all that differ.
    FindIndex(catalogue::Store& store, const Query& only);

    // The lists in the order of the list of lists (Latin-1), those left out too.
    std::vector<std::string> lists() const;
    // The first list named `name` ignoring case; nothing when there is none.
    std::optional<std::size_t> listNamed(std::string_view name) const;
    // The titles indexed, of every list or of one.
    std::size_t titleCount(std::optional<std::size_t> list = {}) const;
    const std::vector<Problem>& problems() const { return problems_; }

    // Reads the list of lists again and, of the lists, only `name` and those not read before;
    // the others keep what was read of them, and lists no longer named are dropped. What was
    // found before refers to the index as it was. Throws CatalogueError, changing nothing, when
    // the list of lists cannot be read; a list's own files fail as in the constructor.
    void reloadList(catalogue::Store& store, std::string_view name);

    // The entries that hold the query's text in the chosen fields: lists in the order of the list
    // of lists, entries in each list's own order. With `among`, only those of these entries, in
    // their order: a longer text holding the text they were found by is found among them.
    std::vector<Hit> find(const Query& query, const std::vector<Hit>* among = nullptr) const;
    // `hits` in the order find() gives them.
    std::vector<Hit> inIndexOrder(const std::vector<Hit>& hits) const;
    FoundEntry entry(Hit hit) const;
    // One field of entry(hit): 0 title, 1 type, 2 discs, 3 information, 4 article number.
    std::string_view field(Hit hit, std::size_t place) const;

  private:
    struct ListIndex {
        std::string name;
        // Each row's title, type, discs, information and article number, each ended by a CR
        // (which no field holds), rows one after another.
        std::string text;
        std::vector<std::uint32_t> rows;  // where each row starts in text
    };

    void readList(catalogue::Store& store, ListIndex& list, const Query* only = nullptr);
    // Whether the row holds `needle` (folded unless exact) in the field at `wanted` (-1: any).
    bool rowHolds(const ListIndex& list, std::size_t row, std::string_view needle,
                  std::ptrdiff_t wanted, bool exact) const;

    std::vector<ListIndex> lists_;
    std::vector<Problem> problems_;
};

}  // namespace finding
