/*
 * Pins down the XML that oxa::XMLWriter emits and what oxa::XMLReader makes of such documents,
 * including damaged ones. Data goes from a lambda through WriteXml into a string, and from that
 * string through an InputMemoryStream into a reader. Reader and writer are driven by the same
 * Identify, Begin, Serialize and End calls, so a round trip needs the same labels and nesting on
 * both sides. Hand-written documents get their Size attribute from Sized, because the reader
 * checks it against the stream.
 */
#include <base/Exception.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using serialtest::Sample;

namespace {

template <class Body>
std::string WriteXml(Body body)
{
    return serialtest::Written<oxa::XMLWriter>(body);
}

// The document without its root start tag and end tag lines.
std::string Inner(const std::string& document)
{
    // The first ">" followed by a line end closes the root start tag, so this needs a document
    // whose root has content and an end tag of its own.
    const size_t start = document.find(">\r\n") + 3;
    const size_t end = document.rfind("</XML_Serializer_data>");
    return document.substr(start, end - start);
}

// Puts the right Size in place of "?" in a hand-written document.
std::string Sized(std::string document)
{
    // Size is the count of bytes after the start tag, less one for the final line feed. The "?"
    // has to stand inside the start tag: replacing it with several digits then leaves the counted
    // part unchanged. With 49 bytes after the tag, for example, Size becomes 48.
    const size_t tagEnd = document.find('>') + 1;
    const size_t follows = document.size() - tagEnd;
    const size_t at = document.find('?');
    document.replace(at, 1, std::to_string(follows - 1));
    return document;
}

// Returns the reason the reader gives for refusing a document, or an empty string when it accepts
// it. Nothing is read after construction, so a refusal has to come from the constructor itself.
std::string ReaderError(const std::string& document)
{
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    try {
        oxa::XMLReader reader(&stream);
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return "";
}

} // namespace

TEST(XmlWriter, WorkedExampleAndEmptyDocument)
{
    // After the start tag come 2 bytes of line end, 16 for the Size line, 25 for the String line
    // and 24 for the end tag line. That makes 67, and without the final line feed 66.
    const std::string document = WriteXml([](oxa::XMLWriter& w) {
        oxa::BasicString hello("hello");
        oxa::SerializeString(hello, w);
    });
    EXPECT_EQ(document, "<XML_Serializer_data Size=\"66\">\r\n"
                        "<Size>5</Size>\r\n"
                        "<String Chars=\"hello\"/>\r\n"
                        "</XML_Serializer_data>\r\n");
    EXPECT_EQ(WriteXml([](oxa::XMLWriter&) {}), "<XML_Serializer_data Size=\"2\"/>\r\n");

    // Read back: the stream is left on the document's final line feed.
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    oxa::BasicString text("old");
    oxa::SerializeString(text, reader);
    EXPECT_EQ(text, "hello");
    // Two bytes are asked for so that a count of 1 proves that nothing but the line feed is left.
    char rest[2];
    EXPECT_EQ(stream.Read(rest, 2), 1u);
    EXPECT_EQ(rest[0], '\n');
}

TEST(XmlWriter, PlacementNamesAndValueTexts)
{
    const std::string document = WriteXml([](oxa::XMLWriter& w) {
        uint32_t one = 1, two = 2;
        // The space in the label becomes an underscore, since an XML name cannot hold one.
        w.Identify("File Version");
        w.Begin();
        // Inside a block a labelled value becomes an attribute of the block's element, as long as
        // that name is still free there.
        w.Identify("n"), w.Serialize(one);
        w.Identify("n"), w.Serialize(two); // same name again: a child element
        float f = 0.1f;
        double d = 0.1;
        unsigned char uc = 200;
        signed char sc = -1;
        char quote = '"';
        // Values without a label are named after their type, which gives f32, f64, u8, s8 and
        // Char. They still land in the start tag of File_Version although a child element was
        // written before them.
        w.Serialize(f), w.Serialize(d), w.Serialize(uc), w.Serialize(sc), w.Serialize(quote);
        bool flags[3] = {true, false, true};
        w.Identify("");
        w.Serialize(flags, 3, 1); // the label stays pending past the array...
        w.Begin();                // ...and names this block
        char text[] = "abcd";
        // With a stride other than 1 the characters are no continuous text, so a and c are written
        // as quoted tokens of a Sequence element.
        w.Serialize(text, 2, 2);
        char chars[] = "<&>'\"";
        // Packed characters become the Chars attribute. It belongs to the start tag of the block,
        // so it appears in front of the Sequence child that was written earlier.
        w.Serialize(chars, 5, 1);
        w.End();
        w.End();
        w.Identify("top");
        w.Serialize(one); // depth 0 again: a child element of the root
    });
    EXPECT_EQ(Inner(document), "<File_Version n=\"1\" f32=\"0.1000000015\" f64=\"0.10000000000000000555\" u8=\"200\" "
                               "s8=\"-1\" Char=\"&quot;\">\r\n"
                               "<n>2</n>\r\n"
                               "<Sequence elements=\"true false true \"/>\r\n"
                               "<_ Chars=\"&lt;&amp;&gt;&apos;&quot;\">\r\n"
                               "<Sequence elements=\"&apos;a&apos; &apos;c&apos; \"/>\r\n"
                               "</_>\r\n"
                               "</File_Version>\r\n"
                               "<top>1</top>\r\n");
    // Size counts what follows the start tag, less the final line feed.
    const size_t tagEnd = document.find('>') + 1;
    // Repeats the size rule on a larger document, with the expected number computed from the text
    // instead of typed in.
    EXPECT_EQ(document.substr(0, tagEnd),
              "<XML_Serializer_data Size=\"" + std::to_string(document.size() - tagEnd - 1) + "\">");
}

TEST(XmlWriter, ContentEscapesOnlyTheFirstThree)
{
    EXPECT_EQ(Inner(WriteXml([](oxa::XMLWriter& w) {
                  oxa::BasicString text("a<b>&'\"");
                  // A block without a label is named "_", and a labelled block that receives
                  // nothing shrinks to a self-closing element.
                  w.Begin();
                  w.Identify("t");
                  w.Begin();
                  w.End();
                  w.End();
                  // In element content the apostrophe stays as it is, while "<" is still escaped.
                  // In the attribute values of the test above, both become entities.
                  char c = '\'';
                  w.Identify("q");
                  w.Serialize(c);
                  char lt = '<';
                  w.Serialize(lt);
              })),
              "<_>\r\n<t/>\r\n</_>\r\n<q>'</q>\r\n<Char>&lt;</Char>\r\n");
}

class XmlRoundTrip : public testing::Test {};

TEST(XmlRoundTrip, EveryTypeAndArrayComesBack)
{
    Sample written = Sample::Filled();
    // One Serialize method of Sample drives both directions, so the order of labels cannot differ
    // between writing and reading. The document is printed on failure, as a mere inequality would
    // not show which field was lost.
    const std::string document = WriteXml([&](oxa::XMLWriter& w) { written.Serialize(w); });
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    Sample read;
    read.Serialize(reader);
    EXPECT_TRUE(read == written) << document;
}

TEST(XmlReader, ReadsValuesAsTheWriterPlacedThem)
{
    // The name v occurs three times with different values (7, 1 and 2), so a lookup in the wrong
    // place gives a wrong number instead of passing by chance.
    const std::string sized = Sized("<XML_Serializer_data Size=\"?\">\r\n"
                                 "<v>7</v>\r\n"
                                 "<Block v=\"1\" b=\"true\">\r\n"
                                 "<v>2</v>\r\n"
                                 "<Sequence elements=\"true false yes \"/>\r\n"
                                 "<Sequence elements=\"255 256 1 \"/>\r\n"
                                 "<Sequence elements=\"x 4 \"/>\r\n"
                                 "</Block>\r\n"
                                 "</XML_Serializer_data>\r\n");
    oxa::InputMemoryStream stream(sized.data(), static_cast<uint32_t>(sized.size()));
    oxa::XMLReader reader(&stream);
    // The starting values differ from what a successful read gives, and missing starts at 42 to
    // show whether the reader touches it.
    int32_t top = 0, first = 0, second = 0, missing = 42;
    bool lower = true;
    bool flags[3] = {false, true, true};
    // The token 256 does not fit a byte and comes back as 0, its low eight bits; the 9 put here is
    // overwritten.
    unsigned char bytes[3] = {9, 9, 9};
    // The tokens are "x 4", so the result is 5, 4, 7: x cannot be parsed, 4 is stored and the
    // third element has no token.
    int16_t shorts[3] = {5, 6, 7};
    reader.Identify("v"), reader.Serialize(top); // depth 0: the child element, never an attribute
    reader.Identify("Block");
    reader.Begin();
    reader.Identify("v"), reader.Serialize(first);  // the attribute
    reader.Identify("v"), reader.Serialize(second); // then the child element
    // A single bool needs the spelling "True", whereas the tokens of a bool array are in lower
    // case. That is why lower turns false here although flags[0] becomes true.
    reader.Identify("b"), reader.Serialize(lower);  // "true" is not "True"
    reader.Serialize(flags, 3, 1);
    reader.Serialize(bytes, 3, 1);
    reader.Serialize(shorts, 3, 2); // an unparsable and a missing token leave values alone
    reader.Identify("none"), reader.Serialize(missing);
    reader.End();
    EXPECT_EQ(top, 7);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(lower);
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(shorts[0], 5);
    EXPECT_EQ(shorts[1], 4);
    EXPECT_EQ(shorts[2], 7);
    EXPECT_EQ(missing, 42) << "a missing value is not taken from the child read before";
}

TEST(XmlReader, EmptyDocumentLeavesValues)
{
    const std::string document = "<XML_Serializer_data Size=\"2\"/>\r\n";
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    // Absent values are not treated alike: the double keeps its 2.5, while the bool is set to
    // false and the character to zero.
    double d = 2.5;
    bool b = true;
    char c = 'x';
    reader.Serialize(d), reader.Serialize(b), reader.Serialize(c);
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(b);
    EXPECT_EQ(c, '\0');
}

TEST(XmlReader, RefusesDocumentsItCannotReadSafely)
{
    // The messages are compared as whole strings, so a change of wording in the reader has to be
    // repeated here. A missing Size has a suffix of its own; the other cases share the plain text.
    const std::string invalid = "Ceci n'est pas un fichier XML valide";
    // Each case breaks one thing: the spelling of the root, the end of the start tag, the Size
    // value or the nesting. The last one stretches the start tag with 2,097,152 spaces, so the
    // search for its end has to give up at some length.
    const struct {
        const char* what;
        std::string document;
        std::string error;
    } cases[] = {
        {"lower-case root", "<xml_serializer_data Size=\"2\"/>\r\n", invalid},
        {"short stream", "<XML_Serializer", invalid},
        {"no Size", "<XML_Serializer_data/>\r\n", invalid + ": taille manquante"},
        {"unterminated start tag", "<XML_Serializer_data Size=\"2\"", invalid},
        {"negative Size", "<XML_Serializer_data Size=\"-5\"/>\r\n", invalid},
        {"Size past the end", "<XML_Serializer_data Size=\"2000000000\">\r\n<a/>\r\n", invalid},
        {"not well-formed", "<XML_Serializer_data Size=\"9\">\r\n<a>\r\n\r\n", invalid},
        {"long start tag", "<XML_Serializer_data" + std::string(2u << 20, ' ') + "Size=\"2\"/>\r\n", invalid},
    };
    // The name of the case is attached to the check, since the loop would otherwise report the
    // same place for each failure.
    for (const auto& c : cases)
        EXPECT_EQ(ReaderError(c.document), c.error) << c.what;
}

TEST(XmlReader, CharactersNeverPassTheCallersCount)
{
    const std::string document = Sized("<XML_Serializer_data Size=\"?\">\r\n"
                                       "<_ Chars=\"abcdefgh\"/>\r\n"
                                       "</XML_Serializer_data>\r\n");
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    // The document holds eight characters and the call asks for four. The other half of the buffer
    // keeps its dashes unless the reader writes past the count, so an overrun shows up without
    // leaving the array.
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    reader.Begin();
    EXPECT_EQ(reader.Serialize(buffer, 4, 1), 4u);
    reader.End();
    EXPECT_EQ(std::string(buffer, 8), "abcd----");
}

TEST(XmlReader, TextLengthBeyondTheDocumentIsRefused)
{
    // 4000000000 still fits an unsigned 32-bit number, so parsing succeeds and the refusal has to
    // come from comparing the length with the document.
    const std::string document = Sized("<XML_Serializer_data Size=\"?\">\r\n"
                                       "<Size>4000000000</Size>\r\n"
                                       "<String Chars=\"abc\"/>\r\n"
                                       "</XML_Serializer_data>\r\n");
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    oxa::BasicString text;
    // The exception must come before the text is sized by that number; otherwise a document of
    // under 200 bytes would ask for four billion characters.
    EXPECT_THROW(oxa::SerializeString(text, reader), oxa::Exception);
}

// A text at depth 0 becomes an attribute of the root, in front of Size; the
// reader must find Size itself, not the same characters inside that text.
// Labels holding characters no XML name may hold are written as names the
// reader accepts, and read back under the same labels.
TEST(XmlRoundTrip, LabelsWithCharactersNoNameMayHold)
{
    // Covers spaces, quotes, markup characters, a tab, an equals sign, forbidden first characters,
    // an empty label and a letter outside ASCII; "ok-name.2" is a valid name already.
    const std::vector<std::string> labels = {"Valid?", "File Version", "a\"b<c>&d'e", "1st", "-x", ".y",
                                             "tab\there", "x=1", "ok-name.2", "", "s\xc3\xa9"};
    const std::string document = WriteXml([&](oxa::XMLWriter& w) {
        uint32_t value = 0;
        w.Identify("Block");
        w.Begin();
        for (const std::string& label : labels) {
            // The counter runs on across both loops, 1 to 11 inside the block and 12 to 22 at the
            // root. A value found under the wrong label or at the wrong depth therefore cannot
            // match.
            ++value;
            w.Identify(label.c_str()), w.Serialize(value);
        }
        w.End();
        for (const std::string& label : labels) {
            ++value;
            w.Identify(label.c_str()), w.Serialize(value);
        }
    });
    // A forbidden character is replaced by an underscore, while a name that starts with a digit
    // gets one put in front.
    EXPECT_NE(document.find("Valid_=\"1\""), std::string::npos) << document;
    EXPECT_NE(document.find("<_1st>"), std::string::npos) << document;
    oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
    oxa::XMLReader reader(&stream);
    uint32_t expected = 0;
    reader.Identify("Block");
    reader.Begin();
    // The labels are given in their original form; the reader has to apply the same conversion as
    // the writer to find the names.
    for (const std::string& label : labels) {
        uint32_t value = 0;
        reader.Identify(label.c_str()), reader.Serialize(value);
        EXPECT_EQ(value, ++expected) << label << "\n" << document;
    }
    reader.End();
    for (const std::string& label : labels) {
        uint32_t value = 0;
        reader.Identify(label.c_str()), reader.Serialize(value);
        EXPECT_EQ(value, ++expected) << label << "\n" << document;
    }
}

TEST(XmlRoundTrip, RootTextHoldingTheSizeAttributeText)
{
    for (const char* text : {"Size=\"12\" x", "a Size='3'", "Size=", " Size=\"", "Size=\"99999\""}) {
        const std::string document = WriteXml([&](oxa::XMLWriter& w) {
            oxa::BasicString chars(text);
            // No label and no block precede this call, so the text ends up in the root's start
            // tag.
            w.Serialize(chars.data(), static_cast<uint32_t>(chars.size()), 1);
            uint32_t v = 5;
            w.Identify("v"), w.Serialize(v);
        });
        oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
        oxa::XMLReader reader(&stream);
        // The reader fills at most the count it is given, so the string is made as long as the
        // expected text beforehand.
        std::string back(std::strlen(text), '-');
        uint32_t v = 0;
        reader.Serialize(back.data(), static_cast<uint32_t>(back.size()), 1);
        reader.Identify("v"), reader.Serialize(v);
        EXPECT_EQ(back, text) << document;
        // This value lies behind the start tag, so it also shows that the reader found the real
        // end of that tag and the real Size.
        EXPECT_EQ(v, 5u) << document;
    }
}
