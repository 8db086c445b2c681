#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && !defined(__AVX__)
#include <immintrin.h>
#endif

// Finding a few given bytes in long texts sixteen bytes at a time: the readers look at every byte
// of a file, and most bytes are none of the delimiters they look for. Each scan has a plain
// version in `reference` below, which the tests compare it with on random texts.
namespace catalogue {

#if defined(__x86_64__) && !defined(__AVX__)
[[gnu::target("avx")]] inline void zeroUpperVectorHalves() {
    _mm256_zeroupper();
}
#endif

// Clears the upper halves of the processor's AVX registers, where it has them. Library code run
// before (the toolkit's string routines) leaves data there, and while it stays every sixteen-byte
// instruction of a build without AVX waits to merge with it, which slows the scans below several
// times over. Called once at each entry point: the window's handler guard, the export dialog's
// run, the commands and the benchmark.
inline void clearUpperVectorHalves() {
#if defined(__x86_64__) && !defined(__AVX__)
    if (__builtin_cpu_supports("avx")) zeroUpperVectorHalves();
#endif
}

// The first offset at or after `from` whose byte is one of `Delimiters`; the size when none is.
// Inlined: it is called once per field, and most fields are short.
template <unsigned char... Delimiters>
[[gnu::always_inline]] inline std::size_t findAnyOf(std::string_view text, std::size_t from = 0) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    for (; from + 16 <= size; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits,
                              _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(Delimiters))))),
         ...);
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; from < size; ++from) {
        const auto c = static_cast<unsigned char>(bytes[from]);
        if (((c == Delimiters) || ...)) return from;
    }
    return size;
}

// The first offset at or after `from` whose byte is above 127; the size when none is.
inline std::size_t findHighByte(std::string_view text, std::size_t from = 0) {
    const std::size_t size = text.size();
#if defined(__SSE2__)
    for (; from + 16 <= size; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        if (const int mask = _mm_movemask_epi8(block); mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    while (from < size && static_cast<unsigned char>(text[from]) < 0x80) ++from;
    return from;
}

// The first offset at or after `from` of a CR that no LF follows, a CR that ends the text among
// them; the size when there is none.
inline std::size_t findBareCr(std::string_view text, std::size_t from = 0) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; from + 17 <= size; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from + 1));
        const __m128i bare = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(block, cr));
        if (const int mask = _mm_movemask_epi8(bare); mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; from < size; ++from) {
        if (bytes[from] == '\r' && (from + 1 == size || bytes[from + 1] != '\n')) return from;
    }
    return size;
}

// How many bytes of text[from, to) are `byte`.
template <unsigned char Byte>
inline std::size_t countOf(std::string_view text, std::size_t from, std::size_t to) {
    const char* const bytes = text.data();
    std::size_t count = 0;
#if defined(__SSE2__)
    // Each of sixteen byte counters takes up to 255 blocks; their sums are then added up. (A
    // count of mask bits would call a library routine on processors without a popcount.)
    const __m128i byte = _mm_set1_epi8(static_cast<char>(Byte));
    while (from + 16 <= to) {
        __m128i counters = _mm_setzero_si128();
        const std::size_t blocks = std::min<std::size_t>((to - from) / 16, 255);
        for (std::size_t b = 0; b < blocks; ++b, from += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, byte));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; from < to; ++from) count += static_cast<unsigned char>(bytes[from]) == Byte ? 1 : 0;
    return count;
}

// The first offset at or after `from` where `needle` stands in `text` once each byte of the text
// is mapped through `fold`; npos when it stands nowhere. The needle is compared as it is, so it
// is given folded. `fold` maps each byte below 0xC0 to itself or, a capital letter, to its small
// letter: a block is passed over when none of its bytes can fold to the needle's first byte and
// sixteen bytes later to its last by that rule, and any byte from 0xC0 up might.
inline std::size_t findFolded(std::string_view text, std::string_view needle,
                              const std::array<unsigned char, 256>& fold, std::size_t from = 0) {
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (needle.size() > text.size()) return std::string_view::npos;
    const std::size_t last = needle.size() - 1;
    const std::size_t end = text.size() - last;  // where a match can no longer start
    const auto holds = [&](std::size_t at) {
        for (std::size_t i = 0; i < needle.size(); ++i) {
            if (fold[static_cast<unsigned char>(text[at + i])] !=
                static_cast<unsigned char>(needle[i]))
                return false;
        }
        return true;
    };
#if defined(__SSE2__)
    const __m128i small = _mm_set1_epi8(0x20), high = _mm_set1_epi8(static_cast<char>(0xC0));
    const auto mayFoldTo = [&](const char* at, char byte) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(block, small),
                                           _mm_set1_epi8(static_cast<char>(byte | 0x20))),
                            _mm_cmpeq_epi8(_mm_and_si128(block, high), high));
    };
    for (; from + 16 <= end; from += 16) {
        const char* const at = text.data() + from;
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(mayFoldTo(at, needle[0]), mayFoldTo(at + last, needle[last]))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t start = from + static_cast<std::size_t>(std::countr_zero(mask));
            if (holds(start)) return start;
        }
    }
#endif
    for (; from < end; ++from) {
        if (holds(from)) return from;
    }
    return std::string_view::npos;
}

// The scans above one byte at a time.
namespace reference {

template <unsigned char... Delimiters>
std::size_t findAnyOf(std::string_view text, std::size_t from = 0) {
    for (; from < text.size(); ++from) {
        const auto c = static_cast<unsigned char>(text[from]);
        if (((c == Delimiters) || ...)) return from;
    }
    return text.size();
}

inline std::size_t findHighByte(std::string_view text, std::size_t from = 0) {
    while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
    return from;
}

inline std::size_t findBareCr(std::string_view text, std::size_t from = 0) {
    for (; from < text.size(); ++from) {
        if (text[from] == '\r' && text.substr(from + 1, 1) != "\n") return from;
    }
    return text.size();
}

inline std::size_t findFolded(std::string_view text, std::string_view needle,
                              const std::array<unsigned char, 256>& fold, std::size_t from = 0) {
    for (; from + needle.size() <= text.size(); ++from) {
        std::size_t i = 0;
        while (i < needle.size() && fold[static_cast<unsigned char>(text[from + i])] ==
                                        static_cast<unsigned char>(needle[i]))
            ++i;
        if (i == needle.size()) return from;
    }
    return std::string_view::npos;
}

template <unsigned char Byte>
std::size_t countOf(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (; from < to; ++from) count += static_cast<unsigned char>(text[from]) == Byte ? 1 : 0;
    return count;
}

}  // namespace reference

}  // namespace catalogue
