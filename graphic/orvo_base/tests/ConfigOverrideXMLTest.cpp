/*
 * Checks the conversion between override lists and XML text in both directions, then loading and
 * saving through real files in a temporary folder. Small helpers turn lists into vectors of string
 * pairs, so one comparison covers names, values and order together. Writing sorts the list it is
 * given, and several tests rely on that by inspecting the list afterwards. Reading only appends to
 * the list.
 */
#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <base/FileManager.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvo::ConfigOverride;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads the list without sorting it, so the pairs show the stored order and the original spelling.
Pairs Contents(const ConfigOverride& overrides)
{
    Pairs pairs;
    oxa::BasicString name, value;
    for (uint32_t i = 0; i < overrides.GetParameterNb(); ++i) {
        overrides.GetParameter(i, name, value);
        pairs.emplace_back(name.c_str(), value.c_str());
    }
    return pairs;
}

// Goes through SetParameter, so a malformed name would vanish here without notice; "g." and the
// empty name used below count as valid and are kept.
ConfigOverride Make(const Pairs& pairs)
{
    ConfigOverride overrides;
    for (const auto& [name, value] : pairs)
        overrides.SetParameter(name.c_str(), value.c_str());
    return overrides;
}

// The output starts non-empty to show that the conversion replaces it instead of appending. The
// list is taken by non-const reference because it comes back sorted.
std::string ToXml(ConfigOverride& overrides)
{
    oxa::BasicString text("left over");
    orvo::ConvertConfigOverrideToXML(&overrides, text);
    return text.c_str();
}

Pairs FromXml(const char* text)
{
    ConfigOverride overrides;
    orvo::ConvertXMLtoConfigOverride(text, &overrides);
    return Contents(overrides);
}

using oxa::test::TempFolder;

TEST(ConfigOverrideXML, WritesNestedElementsInSortedOrder)
{
    // Given out of order. After sorting, "caps.bump" comes directly before
    // "caps.texture.max_width", so both share one caps element: the first as its attribute, the
    // second as a child.
    ConfigOverride overrides = Make({{"Config_Orvo.general.swap_on_vsync", "true"},
                                     {"Config_Orvo.caps.texture.max_width", "2048"},
                                     {"Config_Orvo.caps.bump", "false"}});
    EXPECT_EQ(ToXml(overrides), "<Config_Orvo>\r\n"
                                "<caps bump=\"false\">\r\n"
                                "<texture max_width=\"2048\"/>\r\n"
                                "</caps>\r\n"
                                "<general swap_on_vsync=\"true\"/>\r\n"
                                "</Config_Orvo>\r\n");
    // The sort is kept by the list.
    EXPECT_EQ(Contents(overrides), (Pairs{{"Config_Orvo.caps.bump", "false"},
                                          {"Config_Orvo.caps.texture.max_width", "2048"},
                                          {"Config_Orvo.general.swap_on_vsync", "true"}}));
}

TEST(ConfigOverrideXML, PathsSplitAtTheFirstDifferenceAndAttributesSitBesideChildren)
{
    // b.x.y after a.x.y: once "b" differs, "x" gets an element of its own.
    // "k.m" = 1 then "k.m.n" = 2: k carries m="1" and holds an element m.
    ConfigOverride overrides = Make({{"a.x.y", "1"}, {"b.x.y", "2"}, {"k.m", "1"}, {"k.m.n", "2"}});
    EXPECT_EQ(ToXml(overrides), "<a>\r\n<x y=\"1\"/>\r\n</a>\r\n"
                                "<b>\r\n<x y=\"2\"/>\r\n</b>\r\n"
                                "<k m=\"1\">\r\n<m n=\"2\"/>\r\n</k>\r\n");
}

TEST(ConfigOverrideXML, OnlyTheFirstOfEqualNamesIsWrittenAndNamesWithoutPlaceAreLeftOut)
{
    // "lonely" and the empty name have no element path, and "g." has an empty attribute name. "g."
    // sorts between "G.K" and "g.k" but is skipped without becoming the previous name, so "g.k" is
    // still compared with "G.K" and dropped.
    ConfigOverride overrides =
        Make({{"g.k", "first"}, {"g.k", "second"}, {"G.K", "third"}, {"lonely", "x"}, {"g.", "y"}, {"", "z"}});
    // "G.K" sorts first; "g.k" matches it without regard to case and is dropped.
    EXPECT_EQ(ToXml(overrides), "<G K=\"third\"/>\r\n");
}

TEST(ConfigOverrideXML, ReadsEveryElementDepthFirst)
{
    const char* text = "<Config_Orvo>\r\n"
                       "<caps bump=\"false\">\r\n"
                       "<texture max_width=\"2048\" max_height=\"1024\">some text</texture>\r\n"
                       "</caps>\r\n"
                       "<general swap_on_vsync=\"true\"/>\r\n"
                       "</Config_Orvo>\r\n";
    // An element's own attributes come before those of its children. The text inside the texture
    // element adds nothing, and once caps is left the path is cut back, so general hangs directly
    // under Config_Orvo.
    EXPECT_EQ(FromXml(text), (Pairs{{"Config_Orvo.caps.bump", "false"},
                                    {"Config_Orvo.caps.texture.max_width", "2048"},
                                    {"Config_Orvo.caps.texture.max_height", "1024"},
                                    {"Config_Orvo.general.swap_on_vsync", "true"}}));
    // Several top-level elements are all read.
    EXPECT_EQ(FromXml("<a x=\"1\"><b y=\"2\"/></a><c z=\"3\"/>"),
              (Pairs{{"a.x", "1"}, {"a.b.y", "2"}, {"c.z", "3"}}));
}

TEST(ConfigOverrideXML, NamesThatAreNoParameterNamesAreDroppedOnReading)
{
    // The check covers the whole dotted path, so a "-" or ":" in an element name drops that
    // element's attributes, while one in an attribute name drops only that attribute.
    EXPECT_EQ(FromXml("<a bad-name=\"1\" good=\"2\"><ns:b c=\"3\"/><d-e f=\"4\"/></a>"), (Pairs{{"a.good", "2"}}));
    // Malformed text: whatever the document class makes of it, no crash.
    EXPECT_EQ(FromXml("<a x=\"1\"><b"), Pairs{});
    // Empty text is not null, so it does go through the parser, which then finds no element.
    EXPECT_EQ(FromXml(""), Pairs{});
}

TEST(ConfigOverrideXML, DeeplyNestedDocumentsDoNotExhaustTheStack)
{
    std::string text;
    // Deep enough that a walk using one call per level would risk running out of call stack; both
    // conversions keep their own stack on the heap.
    constexpr int kDepth = 200000;
    for (int i = 0; i < kDepth; ++i)
        text += "<e>";
    text += "<leaf k=\"v\"/>";
    for (int i = 0; i < kDepth; ++i)
        text += "</e>";
    const Pairs pairs = FromXml(text.c_str());
    // Only the innermost element has an attribute, so 200000 levels still yield a single entry.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].second, "v");

    std::string name;
    for (int i = 0; i < kDepth; ++i)
        name += "e.";
    // Completes a name of 200000 "e" components followed by the attribute "k".
    name += "k";
    ConfigOverride deep = Make({{name, "v"}});
    // Takes the deep name both ways: the printer has to close every level and the reader has to
    // rebuild the same path.
    EXPECT_EQ(FromXml(ToXml(deep).c_str()), (Pairs{{name, "v"}}));
}

TEST(ConfigOverrideXML, FilesRoundTripValuesThatNeedEscaping)
{
    TempFolder folder("orvo-xml");
    const std::string path = folder.Virtual("sub/config.xml"); // the folder is created on write
    // Listed in byte order, the order in which saving leaves the list. The quoted value contains
    // all five characters that the writer escapes.
    const Pairs saved = {{"Config_Orvo.caps.texture.max_width", "2048"},
                         {"Config_Orvo.general.quoted", "a \"b\" & <c> 'd'"},
                         {"Config_Orvo.general.swap_on_vsync", "true"}};
    // Built in reverse, so the comparison after saving shows that the caller's own list was
    // sorted.
    ConfigOverride overrides = Make({saved[2], saved[1], saved[0]});
    orvo::SaveXMLconfigOverride(path.c_str(), &overrides);
    EXPECT_EQ(Contents(overrides), saved);

    // An entry already present has to survive and stay first, since loading appends after it.
    ConfigOverride loaded = Make({{"Existing.key", "kept"}});
    orvo::LoadXMLconfigOverride(path.c_str(), &loaded);
    Pairs expected = {{"Existing.key", "kept"}};
    expected.insert(expected.end(), saved.begin(), saved.end());
    EXPECT_EQ(Contents(loaded), expected);
}

TEST(ConfigOverrideXML, EmptyAndMissingFiles)
{
    TempFolder folder("orvo-xml");
    const std::string path = folder.Virtual("empty.xml");
    ConfigOverride none;
    // An empty list gives empty text. The write is skipped but the file is still committed, so an
    // empty file appears.
    orvo::SaveXMLconfigOverride(path.c_str(), &none);
    ASSERT_TRUE(std::filesystem::exists(folder.Native("empty.xml")));
    EXPECT_EQ(std::filesystem::file_size(folder.Native("empty.xml")), 0u);

    ConfigOverride loaded;
    // A size of 0 ends the load before any parsing.
    orvo::LoadXMLconfigOverride(path.c_str(), &loaded);
    // A file that cannot be opened is treated like an empty one: the list stays as it is and no
    // exception gets out.
    orvo::LoadXMLconfigOverride(folder.Virtual("missing.xml").c_str(), &loaded);
    EXPECT_EQ(loaded.GetParameterNb(), 0u);

    // A file that cannot be created: nothing raised, nothing written.
    std::ofstream(folder.Native("blocker")) << "x";
    ConfigOverride one = Make({{"a.b", "1"}});
    // "blocker" is an ordinary file, so nothing can be created beneath it; the resulting exception
    // is caught inside the save function.
    EXPECT_NO_THROW(orvo::SaveXMLconfigOverride(folder.Virtual("blocker/sub.xml").c_str(), &one));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("blocker/sub.xml")));
}

} // namespace

namespace {

// Each attribute is read with its own value, in document order, however many
// one element carries; a repeated name is read once per occurrence, so the
// later one wins when the overrides are applied.
TEST(ConfigOverrideXML, ReadsEveryAttributeWithItsOwnValue)
{
    std::string text = "<Config_Orvo><caps";
    const int count = 5000;
    for (int index = 0; index < count; ++index)
        text += " k" + std::to_string(index) + "=\"" + std::to_string(index) + "\"";
    // Repeats k7 after all the others, so the same name occurs at both the eighth and the last
    // place.
    text += " k7=\"again\"/></Config_Orvo>";

    ConfigOverride overrides;
    orvo::ConvertXMLtoConfigOverride(text.c_str(), &overrides);
    const Pairs read = Contents(overrides);
    // 5000 different names and the repeated one make 5001 entries, because the list keeps
    // duplicates.
    ASSERT_EQ(read.size(), static_cast<size_t>(count + 1));
    // Stops at the first mismatch instead of reporting thousands. At index 7 it also confirms that
    // the repeat did not overwrite the earlier value "7".
    for (int index = 0; index < count; ++index)
        ASSERT_EQ(read[index], Pairs::value_type("Config_Orvo.caps.k" + std::to_string(index), std::to_string(index)));
    EXPECT_EQ(read.back(), Pairs::value_type("Config_Orvo.caps.k7", "again"));
}

} // namespace
