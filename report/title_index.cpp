#include "report/title_index.h"

#include <algorithm>

#include "catalogue/byte_scan.h"
#include "catalogue/file_text.h"
#include "catalogue/latin1.h"
#include "catalogue/records.h"

namespace exporting {

namespace {

constexpr auto npos = std::string_view::npos;

// Whether the three bytes of a marker or separator stand at `at`.
bool hasAt(std::string_view text, std::size_t at, std::string_view tag) {
    return text.size() - at >= 3 && text.compare(at, 3, tag) == 0;
}

// Where the line from `at` ends, at its CR. Npos unless the line ends in CR LF and holds no
// marker of its own: then its entry is not a plain one.
std::size_t plainLineEnd(std::string_view text, std::size_t at) {
    for (;;) {
        at = catalogue::findAnyOf<'\r', '<'>(text, at);
        if (at + 1 >= text.size()) return npos;
        if (text[at] == '\r') return text[at + 1] == '\n' ? at : npos;
        // Every marker is "<|" and one of four bytes; a "<" of anything else is only text.
        if (text[at + 1] == '|' && at + 2 < text.size() &&
            std::string_view("?'|*").find(text[at + 2]) != npos) {
            return npos;
        }
        ++at;
    }
}

// The title after the marker at `marker`, up to its line's CR.
std::string_view titleAt(std::string_view text, std::size_t marker) {
    const std::size_t start = marker + 3;
    return text.substr(start, catalogue::findAnyOf<'\r'>(text, start) - start);
}

// Whether `title` (without a CR) is the title after the marker at `marker`.
bool titleIs(std::string_view text, std::size_t marker, std::string_view title) {
    const std::size_t start = marker + 3;
    return text.size() - start > title.size() && text[start + title.size()] == '\r' &&
           text.compare(start, title.size(), title) == 0;
}

// Whether `title` (without a CR) stands before the separator at `separator` from the start of
// its line, ignoring case.
bool titleBefore(std::string_view text, std::size_t separator, std::string_view title) {
    if (separator < title.size() || !catalogue::startsLine(text, separator - title.size())) {
        return false;
    }
    const std::string_view there = text.substr(separator - title.size(), title.size());
    return there == title || catalogue::equalsIgnoreCase(there, title);
}

}  // namespace

EntryIndex::EntryIndex(std::string_view text, std::size_t expected)
    : text_(text), titles_(expected) {
    plain_ = indexPlainEntries();
    if (!plain_) {
        titles_ = catalogue::TitleTable(expected);
        indexMarkedTitles();
    }
}

void EntryIndex::putFirst(std::string_view title, std::size_t marker) {
    const std::uint32_t hash = catalogue::titleHash(title);
    const auto same = [&](std::size_t other) { return titleIs(text_, other, title); };
    if (titles_.find(hash, same) == npos) titles_.insert(hash, marker);
}

// A text of plain entries (the program writes no other) is indexed in one walk: each entry is
// four lines, each line starts with its marker, ends in CR LF and holds no other marker. There
// every title line is a line starting an entry, and each field is the line after the one
// before, which is what the search for the markers finds. False for any other text.
bool EntryIndex::indexPlainEntries() {
    const std::string_view tags[] = {catalogue::kTitleTag, catalogue::kTypeTag,
                                     catalogue::kDiscsTag, catalogue::kInfoTag};
    for (std::size_t at = 0; at < text_.size();) {
        const std::size_t marker = at;
        std::size_t titleEnd = 0;
        for (const std::string_view tag : tags) {
            if (!hasAt(text_, at, tag)) return false;
            const std::size_t end = plainLineEnd(text_, at + 3);
            if (end == npos) return false;
            if (tag == catalogue::kTitleTag) titleEnd = end;
            at = end + 2;
        }
        putFirst(text_.substr(marker + 3, titleEnd - marker - 3), marker);
    }
    return true;
}

// Any other text: every title marker starts a title up to its CR; the fields are searched for
// when the title is looked up.
void EntryIndex::indexMarkedTitles() {
    for (std::size_t at = text_.find(catalogue::kTitleTag); at != npos;
         at = text_.find(catalogue::kTitleTag, at + 1)) {
        if (text_.find('\r', at + 3) == npos) break;  // a title line needs its CR
        putFirst(titleAt(text_, at), at);
    }
}

Fields EntryIndex::find(std::string_view title) const {
    // A title holding a CR has no entry: the titles of the text end at their line's CR.
    if (title.find('\r') != npos) return {};
    return find(title, catalogue::titleHash(title));
}

Fields EntryIndex::find(std::string_view title, std::uint32_t hash) const {
    const auto same = [&](std::size_t marker) { return titleIs(text_, marker, title); };
    const std::size_t marker = titles_.find(hash, same);
    if (marker == npos) return {};
    if (plain_) {
        // Each field line follows the one before, after its CR LF and its marker.
        std::string_view lines[3];
        std::size_t start = marker + 3 + title.size() + 2;
        for (std::string_view& line : lines) {
            const std::size_t cr = catalogue::findAnyOf<'\r'>(text_, start + 3);
            line = text_.substr(start + 3, cr - start - 3);
            start = cr + 2;
        }
        return {lines[0], lines[1], lines[2]};
    }
    std::size_t from = marker + 1;  // past the title's own marker, which is none of the others
    Fields fields;
    fields.type = fieldAfter(catalogue::kTypeTag, 0, from);
    fields.discs = fieldAfter(catalogue::kDiscsTag, 1, from);
    fields.information = fieldAfter(catalogue::kInfoTag, 2, from);
    return fields;
}

// The text after the first `tag` at or after `from`, up to the next CR; `from` moves to that
// CR. Empty when no such marker follows.
std::string_view EntryIndex::fieldAfter(std::string_view tag, std::size_t kind,
                                        std::size_t& from) const {
    // Every marker starts with "<": when the first "<" from here starts this one, it is the
    // first. Otherwise the marker's offsets are searched.
    std::size_t at = text_.find('<', from);
    if (at == npos) return {};
    if (text_.compare(at, tag.size(), tag) != 0) {
        const std::vector<std::size_t>& offsets = markers(kind, tag);
        const auto next = std::lower_bound(offsets.begin(), offsets.end(), from);
        if (next == offsets.end()) return {};
        at = *next;
    }
    const std::size_t start = at + tag.size();
    std::size_t cr = text_.find('\r', start);
    if (cr == npos) cr = text_.size();
    from = cr;
    return text_.substr(start, cr - start);
}

// The offset of every `tag` in the text, found on first need.
const std::vector<std::size_t>& EntryIndex::markers(std::size_t kind, std::string_view tag) const {
    std::optional<std::vector<std::size_t>>& offsets = markers_[kind];
    if (!offsets) {
        offsets.emplace();
        for (std::size_t at = text_.find(tag); at != npos; at = text_.find(tag, at + 1)) {
            offsets->push_back(at);
        }
    }
    return *offsets;
}

// Lines are found as the catalogue's line rule finds them: a line ends at a CR, an LF right
// after it is skipped, and the last one may end with the text. One walk looks at the
// separators' first bytes and the CRs.
ArticleIndex::ArticleIndex(std::string_view text, std::size_t expected)
    : text_(text), numbers_(expected) {
    const std::string_view separator = catalogue::kArticleSeparator;
    std::size_t line = 0;
    for (std::size_t at = catalogue::findAnyOf<'#', '\r'>(text); at < text.size();) {
        if (text[at] == '\r') {
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            line = at;
        } else if (hasAt(text, at, separator)) {
            // Nothing at all after the separator ends the text, and the walk.
            if (at + separator.size() == text.size()) break;
            const std::string_view title = text.substr(line, at - line);
            const std::uint32_t hash = catalogue::titleHash(title);
            const auto same = [&](std::size_t other) { return titleBefore(text, other, title); };
            if (numbers_.find(hash, same) == npos) numbers_.insert(hash, at);
            at += separator.size();
        } else {
            ++at;
        }
        at = catalogue::findAnyOf<'#', '\r'>(text, at);
    }
}

std::string_view ArticleIndex::find(std::string_view title) const {
    // A title holding a CR has no article line: the titles of the text end at their line's CR.
    if (title.find('\r') != npos) return {};
    return find(title, catalogue::titleHash(title));
}

std::string_view ArticleIndex::find(std::string_view title, std::uint32_t hash) const {
    const auto same = [&](std::size_t separator) { return titleBefore(text_, separator, title); };
    const std::size_t separator = numbers_.find(hash, same);
    if (separator == npos) return {};
    // The number is the line's next four characters, or as many as it still has.
    const std::size_t start = separator + catalogue::kArticleSeparator.size();
    const std::string_view number = text_.substr(start, 4);
    return number.substr(0, number.find('\r'));
}

}  // namespace exporting
