#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Titles found by their offsets in a text that holds them, through one hash that ignores Latin-1
// case: the report's lookups of many titles and the import's check for titles it has seen.
namespace catalogue {

namespace title_hash {

constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15u;
// A capital and its small letter differ in the 0x20 bit, in ASCII and in Latin-1 alike.
constexpr std::uint64_t kCaseBits = 0x2020202020202020u;

constexpr std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDu;
    return h ^ (h >> 32);
}

}  // namespace title_hash

// A hash of `title` in which every byte counts with its 0x20 bit set, so that titles equal
// ignoring case (or exactly equal) hash alike; the few other bytes that then hash alike ("@" and
// "`", say) are told apart by the caller's comparison. It takes the title eight bytes at a time,
// the last word holding the bytes left over. titleHashReference() is the same hash byte by byte.
inline std::uint32_t titleHash(std::string_view title) {
    using namespace title_hash;
    std::uint64_t h = kSeed ^ title.size();
    std::size_t at = 0;
    for (; at + 8 <= title.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, title.data() + at, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        h = mix(h, word | kCaseBits);
    }
    std::uint64_t last = 0;
    for (std::size_t i = 0; at + i < title.size(); ++i) {
        last |= std::uint64_t{static_cast<unsigned char>(title[at + i]) | 0x20u} << (8 * i);
    }
    return static_cast<std::uint32_t>(mix(h, last));
}

// titleHash() one byte at a time: what a test compares it with.
inline std::uint32_t titleHashReference(std::string_view title) {
    using namespace title_hash;
    std::uint64_t h = kSeed ^ title.size();
    std::uint64_t word = 0;
    std::size_t i = 0;
    for (; i < title.size(); ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(title[i]) | 0x20u} << (8 * (i % 8));
        if (i % 8 == 7) {
            h = mix(h, word);
            word = 0;
        }
    }
    return static_cast<std::uint32_t>(mix(h, word));
}

// Offsets of titles in a text, found through open addressing on their titleHash(). The table
// keeps no copy of a title: a lookup passes each offset stored with the same hash to the caller,
// who compares the title that stands there. A slot is eight bytes, so that the table of a full
// list stays in the processor's cache; offsets are 32 bits, and a title that starts 4 GiB or
// more into its text (no list's file comes near) is not put in.
class TitleTable {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Room for `expected` titles before the table grows.
    explicit TitleTable(std::size_t expected = 0) {
        std::size_t size = 64;
        while (size < expected * 2) size *= 2;
        slots_.resize(size);
    }

    // The offset of the first title put in with `hash` for which `same(offset)` is true; npos
    // when there is none.
    template <typename Same>
    std::size_t find(std::uint32_t hash, Same&& same) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].offset != 0; i = (i + 1) & mask) {
            if (slots_[i].hash == hash && same(slots_[i].offset - std::size_t{1})) {
                return slots_[i].offset - std::size_t{1};
            }
        }
        return npos;
    }

    // Puts in the title at `offset`, hashed `hash`; the caller has found no equal one.
    void insert(std::uint32_t hash, std::size_t offset) {
        if (offset >= UINT32_MAX) return;
        place({static_cast<std::uint32_t>(offset + 1), hash});
        if (++used_ * 2 > slots_.size()) {
            std::vector<Slot> old(slots_.size() * 2);
            old.swap(slots_);
            for (const Slot& slot : old) {
                if (slot.offset != 0) place(slot);
            }
        }
    }

  private:
    struct Slot {
        std::uint32_t offset = 0;  // the title's offset + 1; 0 when free
        std::uint32_t hash = 0;
    };

    void place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].offset != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace catalogue
