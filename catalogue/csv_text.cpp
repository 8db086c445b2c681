/*
 * Settles how imported CSV bytes are encoded and turns them into text the readers take. CsvText
 * chooses the encoding from the caller, a byte-order mark or a UTF-8 check, strips a matching
 * mark, and converts UTF-16 into UTF-8 it holds itself. findDelimiter guesses the separator from
 * the first record; fieldLatin1 and fieldUtf8 convert single fields from UTF-8 or Windows-1252.
 */
#include "catalogue/csv_text.h"

#include <array>

#include "catalogue/byte_scan.h"
#include "catalogue/utf8.h"

namespace catalogue {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Windows-1252's characters for 0x80 to 0x9F, where it differs from ISO-8859-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // For example 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// UTF-16 in the given byte order as UTF-8; false at an odd last byte or a lone surrogate, with
// the offset of the unit that is wrong in `at`.
bool utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out, std::size_t& at) {
    // Each two-byte unit gives at most three UTF-8 bytes; a four-byte surrogate pair gives four.
    out.reserve(bytes.size() / 2 * 3);
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    for (at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        // A high half (0xD800 to 0xDBFF) must be followed by a low half; D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (code >= 0xD800 && code <= 0xDFFF) {
            // Fewer than four bytes left makes the low half 0, which the check below refuses.
            const char32_t low = at + 3 < bytes.size() ? unit(at + 2) : 0;
            if (code > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        appendUtf8(out, code);
    }
    // An odd size leaves the loop one byte short of the end, so that last byte's offset is
    // reported.
    return at == bytes.size();
}

}  // namespace

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Utf16Le:
            return "UTF-16 LE";
        case TextEncoding::Utf16Be:
            return "UTF-16 BE";
        case TextEncoding::Windows1252:
            break;
    }
    return "Windows-1252";
}

CsvText::CsvText(std::string_view bytes, std::optional<TextEncoding> given) : bytes_(bytes) {
    // A given encoding wins; otherwise a UTF-16 mark decides, then text that is not valid UTF-8
    // after any UTF-8 mark is taken as Windows-1252, and anything else keeps encoding_'s initial
    // value.
    if (given) {
        encoding_ = *given;
    } else if (bytes.starts_with(kUtf16LeBom)) {
        encoding_ = TextEncoding::Utf16Le;
    } else if (bytes.starts_with(kUtf16BeBom)) {
        encoding_ = TextEncoding::Utf16Be;
    } else if (!isUtf8(bytes.substr(bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0))) {
        encoding_ = TextEncoding::Windows1252;
    }
    // The mark looked for is the settled encoding's, so a mark of another encoding stays in the
    // text.
    const std::string_view bom = encoding_ == TextEncoding::Utf16Le   ? kUtf16LeBom
                                 : encoding_ == TextEncoding::Utf16Be ? kUtf16BeBom
                                                                      : kUtf8Bom;
    byteOrderMark_ = !bom.empty() && bytes_.starts_with(bom);
    if (byteOrderMark_) bytes_.remove_prefix(bom.size());
    // Only UTF-16 is converted; other encodings are read from bytes_ as they are.
    if (encoding_ != TextEncoding::Utf16Le && encoding_ != TextEncoding::Utf16Be) return;
    converted_ = true;
    std::size_t at = 0;
    if (!utf16ToUtf8(bytes_, encoding_ == TextEncoding::Utf16Be, utf8_, at)) {
        // The offset adds back the removed mark, so it counts from the start of the file; partial
        // output is dropped.
        problem_ = std::string("The file is not ") + encodingName(encoding_) +
                   " text: the character at byte " + std::to_string(at + (byteOrderMark_ ? 2 : 0)) +
                   " is cut off or a lone half.";
        utf8_.clear();
    }
}

char findDelimiter(std::string_view text) {
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    // Leading empty lines are skipped, delimiters inside quotes are not counted, and counting
    // stops at the first line end outside quotes.
    for (std::size_t at = text.find_first_not_of("\r\n"); at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    // Semicolons win a tie with tabs, tabs need more than both others, and a comma is the default,
    // also when none is found: 2 semicolons, 2 tabs and 1 comma give ';'.
    if (semicolons > commas && semicolons >= tabs) return ';';
    return tabs > commas && tabs > semicolons ? '\t' : ',';
}

char32_t windows1252Character(unsigned char byte) {
    // Bytes outside 0x80 to 0x9F stand for the same code point as in ISO-8859-1.
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

std::optional<std::string_view> fieldLatin1(std::string_view field, bool windows1252,
                                            std::string& room, char32_t& outside) {
    // A field with no byte above 127 is returned as it is, without a copy.
    std::size_t high = findHighByte(field);
    if (high == field.size()) return field;
    if (!windows1252) {
        std::optional<std::string> latin1 = utf8ToLatin1(field, &outside);
        if (!latin1) return std::nullopt;
        room = std::move(*latin1);
        // The view points into room, so it is valid only while room stays unchanged.
        return room;
    }
    // A Windows-1252 byte fits Latin-1 unless its character is above 0xFF: 0x80 is 0x20AC and is
    // refused, while 0x81 maps to itself.
    for (; high < field.size(); high = findHighByte(field, high + 1)) {
        const char32_t code = windows1252Character(static_cast<unsigned char>(field[high]));
        if (code > 0xFF) {
            outside = code;
            return std::nullopt;
        }
    }
    return field;
}

std::string fieldUtf8(std::string_view field, bool windows1252) {
    // Text that is not valid UTF-8 is decoded byte by byte as Windows-1252 even when windows1252
    // is false.
    if (!windows1252 && isUtf8(field)) return std::string(field);
    std::string utf8;
    for (const char c : field)
        appendUtf8(utf8, windows1252Character(static_cast<unsigned char>(c)));
    return utf8;
}

}  // namespace catalogue
