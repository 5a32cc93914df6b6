/*
 * Compares the byte-indexed character tables, and the string and single-character helpers beside
 * them, with rules written out in the tests. The tests share nothing but those static tables, so
 * their order does not matter. Two of them visit all 256 byte values instead of samples.
 */
#include <base/SystemBase.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::SystemBase;

TEST(SystemBase, CaseTablesMapAsciiAndTheLatin1Letters)
{
    const struct {
        unsigned char capital;
        unsigned char small;
    } pairs[] = {{'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xCF, 0xEF},
                 {0xD1, 0xF1}, {0xD6, 0xF6}, {0xD8, 0xF8}, {0xDD, 0xFD}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(int(pair.capital));
        EXPECT_EQ(SystemBase::ms_LowerCase[pair.capital], pair.small);
        EXPECT_EQ(SystemBase::ms_UpperCase[pair.small], pair.capital);
    }
    // Bytes without a pair map to themselves in both tables.
    const unsigned char unpaired[] = {'@', '[', '`', '{', '0', '_', 0xD0, 0xD7, 0xDE, 0xDF, 0xF0, 0xF7, 0xFE, 0xFF, 0x00};
    for (unsigned char same : unpaired) {
        SCOPED_TRACE(int(same));
        EXPECT_EQ(SystemBase::ms_LowerCase[same], same);
        EXPECT_EQ(SystemBase::ms_UpperCase[same], same);
    }

    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the b and e of "ber" are such digits. Lowering and then raising does not restore the text:
    // 0xFC starts as a small letter and ends as 0xDC.
    std::string text = "Ecole \xC9T\xC9 - \xFC" "ber 42";
    SystemBase::ToLowerCase(text.data());
    EXPECT_EQ(text, "ecole \xE9t\xE9 - \xFC" "ber 42");
    SystemBase::ToUpperCase(text.data());
    EXPECT_EQ(text, "ECOLE \xC9T\xC9 - \xDC" "BER 42");
    SystemBase::ToLowerCase(nullptr);

    // A plain char above 127 reads its own entry.
    EXPECT_EQ(SystemBase::ToLower('\xC9'), '\xE9');
}

TEST(SystemBase, DigitAndLetterFlags)
{
    for (unsigned c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
                            (c >= 0xD8 && c <= 0xDD) || (c >= 0xE0 && c <= 0xEF) || (c >= 0xF1 && c <= 0xF6) ||
                            (c >= 0xF8 && c <= 0xFD) || c == 0xFF;
        SCOPED_TRACE(c);
        // A letter need not have a case pair: 0xD0 and 0xFF expect the flag 8 here, though both
        // case tables map them to themselves.
        EXPECT_EQ(SystemBase::ms_AlphaNumFlag[static_cast<unsigned char>(c)], digit ? 2 : letter ? 8 : 0);
        EXPECT_EQ(SystemBase::ms_AsciiFlag[static_cast<unsigned char>(c)] & (SystemBase::kDigit | SystemBase::kLetter),
                  SystemBase::ms_AlphaNumFlag[static_cast<unsigned char>(c)]);
    }
    EXPECT_TRUE(SystemBase::IsLetter('\xFF'));
    EXPECT_FALSE(SystemBase::IsAlphaNum('_'));
}

TEST(SystemBase, PrintableFlag)
{
    unsigned above127 = 0;
    for (unsigned c = 0; c < 256; ++c) {
        const bool printable = (SystemBase::ms_AsciiFlag[static_cast<unsigned char>(c)] & 0x80) != 0;
        if (c < 32 || c == 127)
            EXPECT_FALSE(printable) << c;
        else if (c < 127)
            EXPECT_TRUE(printable) << c;
        else if (printable)
            ++above127;
    }
    // Above 127 the test fixes how many bytes are printable, 98 of 128, not which ones. Byte 127
    // falls in the unprintable branch and is not counted.
    EXPECT_EQ(above127, 98u);
    EXPECT_TRUE(SystemBase::IsPrintable('\xE9'));
    EXPECT_TRUE(SystemBase::IsSpace('\t'));
    EXPECT_FALSE(SystemBase::IsPrintable('\n'));
}

} // namespace
