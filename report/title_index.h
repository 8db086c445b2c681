#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/title_table.h"

// Lookups of many titles in one entry text or article text, each text indexed once, so that a
// report of the largest list costs linear time. They find what the catalogue's one-title lookups
// find on the same texts.
namespace exporting {

// The three fields of an entry besides its title, as views into the entry text.
struct Fields {
    std::string_view type;
    std::string_view discs;
    std::string_view information;
};

// Every title line of an entry text, looked up by its exact title; the first one wins, as a
// search from the start of the text would find it. The other fields follow from the first of
// their markers after the title, which in a file the program wrote start the next lines.
class EntryIndex {
  public:
    // `expected`: about how many titles the text holds (the table grows past it).
    EntryIndex(std::string_view text, std::size_t expected);

    // Empty fields for a title that has no entry.
    Fields find(std::string_view title) const;
    // The same for a title without a CR, whose titleHash() is `hash`.
    Fields find(std::string_view title, std::uint32_t hash) const;

  private:
    bool indexPlainEntries();
    void indexMarkedTitles();
    void putFirst(std::string_view title, std::size_t marker);
    std::string_view fieldAfter(std::string_view tag, std::size_t kind, std::size_t& from) const;
    const std::vector<std::size_t>& markers(std::size_t kind, std::string_view tag) const;

    std::string_view text_;
    bool plain_ = false;            // every entry is four plain lines
    catalogue::TitleTable titles_;  // the offsets of the title markers
    mutable std::optional<std::vector<std::size_t>> markers_[3];  // type, discs, info
};

// Every article line of an article text by its title ignoring case; the first line wins. A line
// is "title#*\number"; each "#*\" of a line could end the title, as the line-by-line search of
// the catalogue would allow.
class ArticleIndex {
  public:
    // `expected`: about how many lines the text holds (the table grows past it).
    ArticleIndex(std::string_view text, std::size_t expected);

    // The article number of `title`; empty when it has none.
    std::string_view find(std::string_view title) const;
    // The same for a title without a CR, whose titleHash() is `hash`.
    std::string_view find(std::string_view title, std::uint32_t hash) const;

  private:
    std::string_view text_;
    catalogue::TitleTable numbers_;  // the offsets of the separators
};

}  // namespace exporting
