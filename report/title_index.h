#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/byte_scan.h"
#include "catalogue/sys.h"

// Lookups of many titles in one entry text or article text, each text indexed once, so that a
// report of the largest list costs linear time. They find what the catalogue's one-title lookups
// find on the same texts.
namespace exporting {

// A hash of a title ignoring Latin-1 case, eight bytes at a time: titles that are equal, or
// equal ignoring case, hash alike, so one hash serves the exact and the folded lookups. Every
// byte is taken with its 0x20 bit set, which is where a capital and its small letter differ;
// the few other bytes that then hash alike ("@" and "`", say) are told apart by the lookups.
// `hasCr` tells whether the title holds a CR, found in the same loads: no such title is in a
// text, whose titles end at their line's CR.
[[gnu::always_inline]] inline std::size_t titleHash(std::string_view text, bool& hasCr) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::uint64_t crs = 0;
    const auto mix = [&h, &crs](std::uint64_t word) {
        crs |= catalogue::byteMarks<'\r'>(word);
        h = (h ^ (word | 0x2020202020202020ull)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    const auto load = [bytes](std::size_t at, auto word) {
        std::memcpy(&word, bytes + at, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) mix(load(at, std::uint64_t{}));
        mix(load(size - 8, std::uint64_t{}));  // the last eight, some of them mixed in already
    } else if (size >= 4) {
        mix(load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{}) << 32);
    } else if (size > 0) {
        mix(load(0, std::uint8_t{}) | load(size / 2, std::uint8_t{}) << 8 |
            load(size - 1, std::uint8_t{}) << 16);
    } else {
        mix(0);
    }
    hasCr = crs != 0;
    return static_cast<std::size_t>(h);
}

inline std::size_t titleHash(std::string_view text) {
    bool hasCr = false;
    return titleHash(text, hasCr);
}

// Where the titles of one text stand, found by title through open addressing and kept in
// nothing but the table: a slot is eight bytes, part of the title's hash and the title's place
// in the text, and the title is compared where it stands. A full list's table then takes half a
// megabyte, which the report fetches a few rows ahead. `Key` tells the title at a place and
// whether a title is the one there. The first place put in for a title stays. With `ExtraBits`,
// a slot also keeps that many bits of the caller's beside the place, which then takes 32 bits
// (a text of up to 4 GB), and the hash keeps what is left.
template <typename Key, unsigned ExtraBits = 0>
class PlaceMap {
  public:
    static constexpr std::size_t npos = std::string_view::npos;
    // Places take the low 40 bits (a text of a terabyte would not fit in memory), or 32 beside
    // the extra bits.
    static constexpr unsigned kPlaceBits = ExtraBits == 0 ? 40 : 32;
    static constexpr std::size_t kLargestPlace = (std::size_t{1} << kPlaceBits) - 2;

    PlaceMap(std::string_view text, std::size_t expected) : text_(text) {
        std::size_t size = 64;
        while (size < expected * 2) size *= 2;
        slots_.reserve(size);
        catalogue::backMemory(slots_.data(), size * sizeof(std::uint64_t));
        slots_.resize(size);
    }

    // `place` at most kLargestPlace; `extra` within ExtraBits.
    void putFirst(std::string_view title, std::size_t place, std::uint64_t extra = 0) {
        const std::size_t hash = titleHash(title);
        std::size_t i = hash & (slots_.size() - 1);
        for (; slots_[i] != 0; i = (i + 1) & (slots_.size() - 1)) {
            if (matches(slots_[i], hash, title)) return;
        }
        slots_[i] = tagOf(hash) | extra << kPlaceBits | (place + 1);
        if (++used_ * 2 > slots_.size()) grow();
    }

    // Fetches the slot of a title hashed `hash` into the cache, for a find() a little later.
    void prefetch(std::size_t hash) const {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // Fetches the text at the place the first slot for a hash `hash` holds, from `before` bytes
    // before it to `after` bytes after: what a find() a little later compares, when that slot
    // is the title's (as it mostly is). The slot should have been fetched a little before.
    void prefetchText(std::size_t hash, std::size_t before, std::size_t after) const {
        const std::uint64_t slot = slots_[hash & (slots_.size() - 1)];
        if (slot == 0) return;
        const std::size_t place = placeOf(slot);
        __builtin_prefetch(text_.data() + (place - std::min(before, place)));
        __builtin_prefetch(text_.data() + std::min(place + after, text_.size() - 1));
    }

    // The slot of `title`, whose titleHash() is `hash`; 0 when it has none. placeOf() and
    // extraOf() read it.
    std::uint64_t findSlot(std::string_view title, std::size_t hash) const {
        for (std::size_t i = hash & (slots_.size() - 1); slots_[i] != 0;
             i = (i + 1) & (slots_.size() - 1)) {
            if (matches(slots_[i], hash, title)) return slots_[i];
        }
        return 0;
    }
    static std::size_t placeOf(std::uint64_t slot) { return (slot & kPlaces) - 1; }
    static std::uint64_t extraOf(std::uint64_t slot) { return (slot & kKept) >> kPlaceBits; }

    // The place of `title`, whose titleHash() is `hash`; npos when it has none.
    std::size_t find(std::string_view title, std::size_t hash) const {
        const std::uint64_t slot = findSlot(title, hash);
        return slot == 0 ? npos : placeOf(slot);
    }

  private:
    static constexpr std::uint64_t kPlaces = (std::uint64_t{1} << kPlaceBits) - 1;
    // The place and the extra bits: the rest of a slot is its hash's tag.
    static constexpr std::uint64_t kKept = (std::uint64_t{1} << (kPlaceBits + ExtraBits)) - 1;

    static std::uint64_t tagOf(std::size_t hash) { return hash & ~kKept; }
    bool matches(std::uint64_t slot, std::size_t hash, std::string_view title) const {
        return (slot & ~kKept) == tagOf(hash) && Key::holds(text_, placeOf(slot), title);
    }

    void grow() {
        std::vector<std::uint64_t> old(slots_.size() * 2);
        old.swap(slots_);
        for (const std::uint64_t slot : old) {
            if (slot == 0) continue;
            const std::size_t hash = titleHash(Key::at(text_, placeOf(slot)));
            std::size_t i = hash & (slots_.size() - 1);
            while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    std::string_view text_;
    std::vector<std::uint64_t> slots_;  // hash's high bits, extra bits, place + 1; 0 when free
    std::size_t used_ = 0;
};

// Whether two titles are the same, compared eight bytes at a time in place: a lookup compares
// one title of some twenty bytes, too few to be worth a call.
inline bool sameTitle(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (b.size() != size) return false;
    if (size < 8) return size == 0 || std::memcmp(a.data(), b.data(), size) == 0;
    const auto differ = [&](std::size_t at) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        return x != y;
    };
    for (std::size_t at = 0; at + 8 < size; at += 8) {
        if (differ(at)) return false;
    }
    return !differ(size - 8);
}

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

    // Fetches the slot of a title hashed `hash` (its titleHash()) into the cache.
    void prefetch(std::size_t hash) const {
        plain_ ? plainTitles_.prefetch(hash) : titles_.prefetch(hash);
    }
    // Then fetches the entry that slot points at, for the find().
    void prefetchEntry(std::size_t hash) const {
        plain_ ? plainTitles_.prefetchText(hash, 0, 64) : titles_.prefetchText(hash, 0, 64);
    }

    Fields find(std::string_view title) const {
        bool hasCr = false;
        const std::size_t hash = titleHash(title, hasCr);
        return hasCr ? Fields{} : find(title, hash);
    }
    // The same for a title without a CR, hashed `hash` by titleHash().
    Fields find(std::string_view title, std::size_t hash) const;

  private:
    // A title stands after its marker, up to the line's CR.
    struct TitleKey {
        static std::string_view at(std::string_view text, std::size_t marker);
        static bool holds(std::string_view text, std::size_t marker, std::string_view title) {
            const std::size_t start = marker + 3;
            return text.size() - start > title.size() && text[start + title.size()] == '\r' &&
                   sameTitle(text.substr(start, title.size()), title);
        }
    };

    bool indexPlainEntries();
    void indexMarkedTitles();
    Fields plainFields(std::size_t typeLine) const;
    std::string_view fieldAfter(std::string_view tag, std::size_t kind, std::size_t& from) const;
    const std::vector<std::size_t>& markers(std::size_t kind, std::string_view tag) const;

    std::string_view text_;
    // A plain entry's title keeps the sizes of its three field lines beside its place, a byte
    // each; kLongLine stands for that size or more, and the line is then searched for.
    static constexpr std::uint64_t kLongLine = 255;

    bool plain_ = false;  // the text holds plain entries only, indexed in plainTitles_
    PlaceMap<TitleKey, 24> plainTitles_;
    PlaceMap<TitleKey> titles_;                                   // any other text's titles
    mutable std::optional<std::vector<std::size_t>> markers_[3];  // type, discs, info
};

// Every article line of an article text by its title ignoring case; the first line wins. A line
// is "title#*\number"; each "#*\" of a line could end the title, as the line-by-line search of
// the catalogue would allow.
class ArticleIndex {
  public:
    // `expected`: about how many lines the text holds (the table grows past it).
    ArticleIndex(std::string_view text, std::size_t expected);

    // Fetches the slot of a title hashed `hash` (its titleHash()) into the cache.
    void prefetch(std::size_t hash) const { numbers_.prefetch(hash); }
    // Then fetches the line that slot points at, for the find() of a title of `size` bytes.
    void prefetchLine(std::size_t hash, std::size_t size) const {
        numbers_.prefetchText(hash, size, 8);
    }

    std::string_view find(std::string_view title) const {
        bool hasCr = false;
        const std::size_t hash = titleHash(title, hasCr);
        return hasCr ? std::string_view() : find(title, hash);
    }
    // The same for a title without a CR, hashed `hash` by titleHash().
    std::string_view find(std::string_view title, std::size_t hash) const;

  private:
    // A title is the start of a line up to a separator on that line.
    struct LineKey {
        static std::string_view at(std::string_view text, std::size_t separator);
        static bool holds(std::string_view text, std::size_t separator, std::string_view title);
    };

    std::string_view text_;
    PlaceMap<LineKey> numbers_;
};

}  // namespace exporting
