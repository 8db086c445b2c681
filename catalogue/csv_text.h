#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a CSV file as spreadsheets save it: which encoding it is in and which delimiter
// separates its fields, found from its bytes unless the user says.
namespace catalogue {

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

// The encoding's name as people know it: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
const char* encodingName(TextEncoding encoding);

// A CSV file's text, ready for CsvReader: UTF-8 or Windows-1252 bytes.
class CsvText {
  public:
    // Finds the encoding when none is given: UTF-16 (LE, BE) after its byte order mark, else UTF-8
    // when the bytes after any UTF-8 byte order mark are well-formed UTF-8, else Windows-1252.
    // The byte order mark is left out; UTF-16 is converted to UTF-8. `bytes` must outlive the
    // text. A UTF-16 file with an odd number of bytes or a lone surrogate leaves the text empty
    // and says so in problem().
    explicit CsvText(std::string_view bytes, std::optional<TextEncoding> given = std::nullopt);
    CsvText(const CsvText&) = delete;
    CsvText& operator=(const CsvText&) = delete;

    TextEncoding encoding() const { return encoding_; }
    bool byteOrderMark() const { return byteOrderMark_; }
    // UTF-8 (from UTF-8 or UTF-16 files) or Windows-1252 bytes.
    std::string_view text() const { return converted_ ? std::string_view(utf8_) : bytes_; }
    bool windows1252() const { return encoding_ == TextEncoding::Windows1252; }
    const std::string& problem() const { return problem_; }

  private:
    std::string_view bytes_;
    std::string utf8_;
    bool converted_ = false;
    bool byteOrderMark_ = false;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string problem_;
};

// The delimiter of the text's first line: of comma, semicolon and tab the one it holds most often
// outside quotes; a comma on a tie and when it holds none of them.
char findDelimiter(std::string_view text);

// The character a Windows-1252 byte stands for. The five bytes it leaves undefined stand for the
// control characters of the same number, as the system's own conversion takes them.
char32_t windows1252Character(unsigned char byte);

// One field of text() as the list's Latin-1 bytes: its bytes themselves when they already are
// (ASCII, or Windows-1252 without a character beyond Latin-1), else the converted bytes in `room`.
// Nothing when it holds a character Latin-1 cannot hold; `outside` then receives it (U+FFFD for
// bytes that are no UTF-8 after all).
std::optional<std::string_view> fieldLatin1(std::string_view field, bool windows1252,
                                            std::string& room, char32_t& outside);

// A field of text() in UTF-8, for naming a column to the user.
std::string fieldUtf8(std::string_view field, bool windows1252);

}  // namespace catalogue
