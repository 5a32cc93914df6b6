/*
 * Checks the readable text that FileArchiveDatabase makes of serialiser calls. Each test passes a
 * lambda to List, which runs it on a fresh listing over a memory stream and returns the finished
 * text for comparison with a literal.
 */
#include <base/FileArchiveDatabase.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

namespace {

template <class Body>
std::string List(Body body)
{
    return serialtest::Written<oxa::FileArchiveDatabase>(body);
}

} // namespace

// A label shares its line with the value or the opening brace that follows. SerializeString adds
// the "Size" and "String" labels and the inner block itself, so "Box" yields the length 3 and then
// its characters, two spaces deeper for each open block.
TEST(FileArchiveDatabase, ListsTheHeadOfAResourceFile)
{
    const std::string text = List([](oxa::FileArchiveDatabase& l) {
        uint32_t version = 3;
        oxa::BasicString name("Box");
        l.Identify("File Version");
        l.Serialize(version);
        l.Identify("Class Name");
        l.Begin();
        oxa::SerializeString(name, l);
        l.End();
    });
    EXPECT_EQ(text, "File Version: u32(3)\n"
                    "Class Name: {\n"
                    "  Size: u32(3)\n"
                    "  String: {\n"
                    "    char[](Box)\n"
                    "  }\n"
                    "}\n");
}

TEST(FileArchiveDatabase, TypeNamesAndValueTexts)
{
    const std::string text = List([](oxa::FileArchiveDatabase& l) {
        // The float nearest to 0.1 is about 0.10000000149, which reads 0.1000000015 at ten
        // significant digits. Signed and unsigned char are listed as numbers; plain char is listed
        // as a character.
        float f = 0.1f;
        double half = 0.5, two = 2;
        bool t = true, no = false;
        signed char sc = -1;
        unsigned char uc = 255;
        int16_t s16 = -3;
        uint64_t u64 = 18446744073709551615ULL;
        char c = 'z';
        l.Serialize(f), l.Serialize(half), l.Serialize(two), l.Serialize(t), l.Serialize(no);
        l.Serialize(sc), l.Serialize(uc), l.Serialize(s16), l.Serialize(u64), l.Serialize(c);
    });
    EXPECT_EQ(text, "f32(0.1000000015)\nf64(0.5)\nf64(2)\nbool(True)\nbool(False)\n"
                    "s8(-1)\nu8(255)\ns16(-3)\nu64(18446744073709551615)\nchar(z)\n");
}

TEST(FileArchiveDatabase, CharacterArrays)
{
    const std::string text = List([](oxa::FileArchiveDatabase& l) {
        char cut[] = {'a', 'b', '\0', 'c'};
        char spaced[] = "wxyz1234";
        // An empty array still gets its line. A packed one is listed up to its first zero byte,
        // though the result counts all four elements. With a stride of 4 the characters at offsets
        // 0 and 4, 'w' and '1', are listed one by one.
        EXPECT_EQ(l.Serialize(cut, 0, 1), 0u);
        EXPECT_EQ(l.Serialize(cut, 4, 1), 4u);
        EXPECT_EQ(l.Serialize(spaced, 2, 4), 2u);
    });
    EXPECT_EQ(text, "char[]()\nchar[](ab)\nchar(w)\nchar(1)\n");
}

TEST(FileArchiveDatabase, BlocksIndentAndUnbalancedEndsStopIndenting)
{
    const std::string text = List([](oxa::FileArchiveDatabase& l) {
        uint32_t five = 5;
        l.Begin(); // on a fresh listing: no indentation, depth 1
        l.Identify("Size");
        l.Serialize(five);
        l.Begin(); // after a completed line: indented
        l.End();
        l.End();
        l.End(); // depth -1
        // The depth has gone 1, 2, 1, 0, -1 by now. A negative depth must act like zero, so this
        // label starts at the margin.
        l.Identify("Low");
        l.Serialize(five);
    });
    EXPECT_EQ(text, "{\n  Size: u32(5)\n  {\n  }\n}\n}\nLow: u32(5)\n");
}
