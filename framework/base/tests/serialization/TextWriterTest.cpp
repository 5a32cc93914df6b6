/*
 * Compares the complete text that oxa::TextWriter produces, so indentation and line ends count as
 * much as the values. Print runs a lambda against a writer and returns the resulting string; the
 * order of the lambda's Identify, Serialize, Begin and End calls decides the layout. A label given
 * to Identify goes in front of the next value or block.
 */
#include <base/TextWriter.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

namespace {

template <class Body>
std::string Print(Body body)
{
    return serialtest::Written<oxa::TextWriter>(body);
}

} // namespace

TEST(TextWriter, PrintsLabelsValuesAndBlocksIndented)
{
    const std::string text = Print([](oxa::TextWriter& w) {
        uint32_t version = 3;
        oxa::BasicString name("Mesh");
        w.Begin();
        w.Identify("File Version");
        w.Serialize(version);
        w.Identify("Class Name");
        w.Begin();
        // SerializeString adds just the Size and String lines; the braces around them come from
        // the Begin and End calls here.
        oxa::SerializeString(name, w);
        w.End();
        w.End();
    });
    EXPECT_EQ(text, "{\n"
                    "    File Version: 3\n"
                    "    Class Name:\n"
                    "    {\n"
                    "        Size: 4\n"
                    "        String: Mesh\n"
                    "    }\n"
                    "}\n");
}

TEST(TextWriter, ValueTexts)
{
    const std::string text = Print([](oxa::TextWriter& w) {
        w.Begin();
        // A float prints with ten significant digits and a double with twenty, so the binary
        // rounding shows: 0.1f gives 0.1000000015.
        float f = 0.1f;
        double d = 0.1;
        bool t = true, no = false;
        signed char sc = -1;
        unsigned char uc = 255;
        int64_t big = -9000000000LL;
        uint16_t u16 = 65535;
        w.Identify("x");
        // The label x goes to the first value; the seven that follow stand alone on indented
        // lines.
        w.Serialize(f), w.Serialize(d), w.Serialize(t), w.Serialize(no);
        w.Serialize(sc), w.Serialize(uc), w.Serialize(big), w.Serialize(u16);
        w.End();
    });
    EXPECT_EQ(text, "{\n    x: 0.1000000015\n    0.10000000000000000555\n    True\n    False\n"
                    "    -1\n    255\n    -9000000000\n    65535\n}\n");
}

TEST(TextWriter, DepthZeroCharactersAndSettings)
{
    // At depth 0 a value follows its label's marking character directly, and
    // a pending opening is not printed for it.
    EXPECT_EQ(Print([](oxa::TextWriter& w) {
                  uint32_t v = 7;
                  w.Identify("A");
                  w.Begin();
                  w.Serialize(v);
              }),
              "A:7");

    // A strided char array prints one character per line.
    EXPECT_EQ(Print([](oxa::TextWriter& w) {
                  // With 3 elements and a stride of 2 the writer takes offsets 0, 2 and 4, so the
                  // dashes are skipped.
                  char text[] = "a-b-c";
                  w.Begin();
                  w.Identify("x");
                  w.Serialize(text, 3, 2);
                  w.End();
              }),
              "{\n    x: a\n    b\n    c\n}\n");

    // Settings: tabulation 0, another line end; the setters return the
    // previous character.
    EXPECT_EQ(Print([](oxa::TextWriter& w) {
                  EXPECT_EQ(w.SetSkipingCharacter(';'), '\n');
                  // The ';' is replaced before anything is written, so just '|' shows in the text.
                  EXPECT_EQ(w.SetSkipingCharacter('|'), ';');
                  w.SetTabulation(0);
                  uint32_t v = 1;
                  w.Begin();
                  w.Identify("a");
                  w.Begin();
                  w.Serialize(v);
                  w.End();
                  w.End();
              }),
              "{|a:|{|1|}|}|");
    EXPECT_STREQ(oxa::TextWriter(nullptr).GetUniqueHeader(), "oxa/text");
}

TEST(TextWriter, EmptyBlocksAndExtraEndsKeepTheDepth)
{
    EXPECT_EQ(Print([](oxa::TextWriter& w) {
                  uint32_t v = 1;
                  w.Begin();
                  w.Identify("Empty");
                  w.Begin();
                  w.End();
                  w.Identify("After");
                  w.Serialize(v);
                  w.End();
                  // Two Begin calls meet four End calls; the last two find no open block and print
                  // nothing.
                  w.End();
                  w.End();
              }),
              "{\n    Empty:\n    {\n    }\n    After: 1\n}\n");
}
