/*
 * Checks the store of text values under dotted keys: filling it from ".dsc" files, ini files, the
 * command line and direct calls, then asking for values, sections and keys. Files are written to a
 * temporary folder and read by their native path. Reads add to what the store already holds, so
 * the order of the calls decides which value remains. The last test feeds the parser deeper
 * nesting than it accepts.
 */
#include <test_support/TempFolder.h>

#include <ozm_base/Preference.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ozm_base::Preference;
using oxa::test::TempFolder;

TEST(Preference, ReadsDscFilesIntoDottedKeys)
{
    TempFolder folder;
    // Each open section adds its name and a dot to the keys inside it, so path becomes
    // "engine.dvd.path". A word without parentheses is a key with an empty value, and "top" stands
    // outside the braces and gets no prefix.
    folder.WriteText("a.dsc", "{engine {dvd path(/dvd/) bare} width(640)} top(1)");
    folder.WriteText("b.dsc", "{engine width(800)}");
    folder.WriteText("upper.INI", "{video quality(high)}");
    Preference preference;
    ASSERT_TRUE(preference.ReadFromFile((folder.Native("a.dsc")).c_str()));
    EXPECT_STREQ("/dvd/", preference.Get("engine.dvd.path", nullptr));
    EXPECT_STREQ("", preference.Get("engine.dvd.bare", nullptr));
    EXPECT_STREQ("640", preference.Get("engine.width", nullptr));
    EXPECT_STREQ("1", preference.Get("top", nullptr));
    // The second file is read over the first, so its 800 replaces the 640.
    ASSERT_TRUE(preference.ReadFromFile((folder.Native("b.dsc")).c_str()));
    EXPECT_STREQ("800", preference.Get("engine.width", nullptr));
    // Only ".ini" exactly is an ini file; this one is read as ".dsc".
    ASSERT_TRUE(preference.ReadFromFile((folder.Native("upper.INI")).c_str()));
    EXPECT_STREQ("high", preference.Get("video.quality", nullptr));
    EXPECT_FALSE(preference.ReadFromFile((folder.Native("missing.dsc")).c_str()));
    // A missing ini file still counts as read, unlike a missing ".dsc", so the result does not
    // tell whether the ini file exists.
    EXPECT_TRUE(preference.ReadFromFile((folder.Native("missing.ini")).c_str()));
}

TEST(Preference, ReadsIniFilesWithTheProfileRules)
{
    TempFolder folder;
    // The text mixes both kinds of line end and puts blanks around a key and its value. Only the
    // first "=" divides a line, so "a=b=c" gives "b=c", and the comment adds no key, which leaves
    // three.
    folder.WriteText("p.ini", "; comment\r\n[video]\r\nquality\r\n width = 1024 \r\n[s]\na=b=c\n");
    Preference preference;
    ASSERT_TRUE(preference.ReadFromFile((folder.Native("p.ini")).c_str()));
    EXPECT_STREQ("", preference.Get("video.quality", nullptr));
    EXPECT_STREQ("1024", preference.Get("video.width", nullptr));
    EXPECT_STREQ("b=c", preference.Get("s.a", nullptr));
    EXPECT_EQ(3u, preference.GetSize());
}

TEST(Preference, AnswersDefaultsSectionsAndDirectEntries)
{
    Preference preference;
    const char* fallback = "fallback";
    // This compares pointers, not text: the caller's own default comes back.
    EXPECT_EQ(fallback, preference.Get("absent", fallback));
    preference.Set("ai_library.w1", "1");
    preference.Set("ai_library.w1.x", "2");
    preference.Set("ai_libraryx.w2", "3");
    preference.Set("render.x", "4");
    oxa::Vector<oxa::BasicString> keys;
    // "ai_library.w1.x" lies one level too deep and "ai_libraryx.w2" only begins with the same
    // letters, so one key is left.
    preference.GetKeyInSection("ai_library", keys);
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ("ai_library.w1", keys[0]);
    // A section is found by the start of a key, without a dot after it: "rend" matches "render.x".
    EXPECT_TRUE(preference.IsSectionExists("rend"));
    EXPECT_FALSE(preference.IsSectionExists("video"));
    EXPECT_TRUE(preference.IsKeyExists("render.x"));
    EXPECT_FALSE(preference.IsKeyExists("Render.x"));

    const char* argv[] = {"game", "render.x=5", "-w", "new.key=a=b"};
    // Only arguments with "=" are stored and counted, two of the four here.
    EXPECT_EQ(2u, preference.ReadFromCommandLine(4, argv));
    EXPECT_STREQ("5", preference.Get("render.x", nullptr));
    EXPECT_STREQ("a=b", preference.Get("new.key", nullptr));

    Preference copy(preference);
    preference.Clear();
    EXPECT_STREQ("5", copy.Get("render.x", nullptr));
    EXPECT_EQ(nullptr, preference.Get("render.x", nullptr));
}

TEST(Preference, CollapsesParentSteps)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"data/a/../b", "data/b"}, {"x/../y", "/y"}, {"a/b/../../c", "/c"}};
    for (const Case& c : cases) {
        char buffer[Preference::kPathSize];
        std::snprintf(buffer, sizeof(buffer), "%s", c.in);
        Preference::FormatPathStringForBase(buffer);
        EXPECT_STREQ(c.out, buffer) << c.in;
    }
    char buffer[Preference::kPathSize] = "/tmp/a/../b";
    Preference::FormatPathStringForBase(buffer);
    EXPECT_STREQ("/tmp/b", buffer);
}

} // namespace

#include <base/Parser.h>
#include <test_support/DebuggerCapture.h>

namespace {

// A file nested far deeper than any configuration needs gives the keys down
// to the parser's bound and the parser's diagnostic, nothing deeper.
TEST(Preference, NestingIsReadDownToTheParsersBound)
{
    TempFolder folder;
    std::string text;
    // The sections are never closed, and each k holds the depth at which it stands, so a value
    // shows how deep the parser got.
    for (int depth = 1; depth <= 1000; ++depth)
        text += "{a k(" + std::to_string(depth) + ") ";
    folder.WriteText("deep.dsc", text);

    Preference preference;
    oxa::test::DebuggerCapture capture;
    const bool read = preference.ReadFromFile(folder.Native("deep.dsc").c_str());

    ASSERT_TRUE(read);
    EXPECT_EQ(oxa::Parser::kMaxSectionDepth, preference.GetSize());
    std::string key;
    for (uint32_t depth = 0; depth < oxa::Parser::kMaxSectionDepth; ++depth)
        key += "a.";
    EXPECT_STREQ("256", preference.Get((key + "k").c_str(), nullptr));
    EXPECT_FALSE(preference.IsKeyExists((key + "a.k").c_str()));
    EXPECT_TRUE(capture.Contains("Sections nested deeper than 256 levels"));
}

} // namespace
