/*
 * Checks how ConsoleText cuts written text into lines, pads the ones a line write closes and
 * tracks whether the last one is still open. The tests set the width first, since it decides every
 * cut, then write and compare the stored lines.
 */
#include <ozm_tavik/ConsoleText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavik::ConsoleText;

// Copies the stored lines, padding included, so that a whole text can be compared at once.
std::vector<std::string> Lines(const ConsoleText& text)
{
    std::vector<std::string> lines;
    for (auto it = text.Begin(); it != text.End(); ++it)
        lines.emplace_back(it->c_str());
    return lines;
}

// A long write fills whole lines and leaves its last piece open; a line
// write pads and closes it.
TEST(ConsoleTextTest, WritesAreCutAtTheLineWidth)
{
    struct Case {
        uint32_t max;
        size_t length;
        bool line;
        std::vector<size_t> lengths;
        bool open;
    };
    // 130 characters make 60 + 60 + 10; the line form pads the last 10 to 60. Exactly 120 leaves a
    // full line open and adds no empty third one. An empty line write still gives one blank line.
    const Case cases[] = {
        {60, 130, false, {60, 60, 10}, true},
        {60, 130, true, {60, 60, 60}, false},
        {60, 120, false, {60, 60}, true},
        {60, 60, false, {60}, true},
        {60, 0, true, {60}, false},
        {1, 3, false, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.length << " " << c.line);
        ConsoleText text;
        text.SetMaxChar(c.max);
        std::string written;
        for (size_t i = 0; i < c.length; ++i)
            written += static_cast<char>('a' + i % 26);
        if (c.line)
            text.WriteLine(written.c_str());
        else
            text.Write(written.c_str());
        std::vector<size_t> lengths;
        std::string joined;
        for (const std::string& line : Lines(text)) {
            lengths.push_back(line.size());
            joined += line;
        }
        EXPECT_EQ(lengths, c.lengths);
        // Cutting at the written length removes the padding before comparing.
        EXPECT_EQ(joined.substr(0, c.length), written);
        EXPECT_EQ(text.HasCurrentLine(), c.open);
    }
}

TEST(ConsoleTextTest, ShortWritesAppendToTheOpenLineAndControlCharactersBecomeSpaces)
{
    ConsoleText text;
    text.SetMaxChar(8);
    text.Write("abcdef");
    text.Write("ghij"); // appended whole: the sum is not cut
    text.Write(nullptr);
    // A null line write does not even close the open line: the next text still joins it.
    text.WriteLine(nullptr);
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"abcdefghij"}));
    // The tab and 0x01 become spaces but 0xA9 stays, although it is negative where char is signed.
    text.WriteLine("x\ty\x01\xA9");
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"abcdefghijx y \xA9"}));
    text.Write("next");
    EXPECT_EQ(text.LineCount(), 2u);
    EXPECT_EQ(std::string(text[1].c_str()), "next");
    text.Clear();
    EXPECT_EQ(text.LineCount(), 0u);
    EXPECT_FALSE(text.HasCurrentLine());
}

// A width of 0 would cut nothing off each time round: it is taken as 1.
TEST(ConsoleTextTest, AZeroWidthKeepsOneCharacterPerLine)
{
    ConsoleText text;
    text.SetMaxChar(0);
    EXPECT_EQ(text.GetMaxChar(), 1u);
    text.WriteLine("ab");
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"a", "b"}));
}

} // namespace
