#pragma once

#include <cstdint>

namespace oxa {

// A 256-entry byte table indexed by a character. The index is taken as an
// unsigned byte, so a plain (signed) char above 127 reads its own entry rather
// than memory before the table.
struct CharTable {
    uint8_t m_Bytes[256];

    constexpr uint8_t operator[](unsigned char c) const { return m_Bytes[c]; }
    constexpr const uint8_t* GetData() const { return m_Bytes; }
};

// The base library's character tables, for text in the system's 8-bit
// character set (ASCII with the Latin-1 letters above it).
class SystemBase {
public:
    // Character classes of ms_AsciiFlag. ms_AlphaNumFlag holds kDigit and
    // kLetter alone, with the same values.
    enum AsciiFlag : uint8_t {
        kControl = 0x01,     // 0 to 31 and 127
        kDigit = 0x02,       // "0" to "9"
        kSpace = 0x04,       // tab, line feed, vertical tab, form feed, carriage return, blank
        kLetter = 0x08,      // A to Z, a to z and the Latin-1 letters
        kUpper = 0x10,       // capital letters
        kLower = 0x20,       // small letters
        kPunctuation = 0x40, // printable, neither letter, digit nor blank
        kPrintable = 0x80,   // 32 to 126 and 98 codes above 127
    };

    // Each byte's lower-case form: "A" to "Z" and the Latin-1 capitals 0xC0 to
    // 0xCF, 0xD1 to 0xD6 and 0xD8 to 0xDD become that byte plus 0x20; every
    // other byte stays.
    static const CharTable ms_LowerCase;
    // The inverse: "a" to "z" and 0xE0 to 0xEF, 0xF1 to 0xF6, 0xF8 to 0xFD
    // become that byte minus 0x20; every other byte stays.
    static const CharTable ms_UpperCase;
    // The classes above, one bit each.
    static const CharTable ms_AsciiFlag;
    // 2 (kDigit) for the digits, 8 (kLetter) for the letters, 0 otherwise.
    static const CharTable ms_AlphaNumFlag;

    static char ToLower(char c) { return static_cast<char>(ms_LowerCase[static_cast<unsigned char>(c)]); }
    static char ToUpper(char c) { return static_cast<char>(ms_UpperCase[static_cast<unsigned char>(c)]); }
    static bool IsDigit(char c) { return ms_AlphaNumFlag[static_cast<unsigned char>(c)] == kDigit; }
    static bool IsLetter(char c) { return ms_AlphaNumFlag[static_cast<unsigned char>(c)] == kLetter; }
    static bool IsAlphaNum(char c) { return ms_AlphaNumFlag[static_cast<unsigned char>(c)] != 0; }
    static bool IsPrintable(char c) { return (ms_AsciiFlag[static_cast<unsigned char>(c)] & kPrintable) != 0; }
    static bool IsSpace(char c) { return (ms_AsciiFlag[static_cast<unsigned char>(c)] & kSpace) != 0; }

    // Maps a zero-terminated text in place; null is ignored.
    static void ToLowerCase(char* text);
    static void ToUpperCase(char* text);
};

} // namespace oxa
