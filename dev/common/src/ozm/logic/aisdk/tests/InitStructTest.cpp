/*
 * Checks how ai::InitStruct reads init files whose lines look like "m_speed(f32, 2.5)". Each test
 * writes a small file into the test data, opens it and reads either a whole TestLogic or single
 * members. Entries are met strictly in file order: a read compares its key with the entry under
 * the cursor, takes the value or the default, and moves on. Most cases therefore watch what
 * happens once file and reads fall out of step, and the rest cover odd values, long keys, scopes
 * and lists.
 */
#include "world/TestWorld.h"

namespace ai_test {
namespace {

using ai::InitStruct;

// Fixture whose key hook records the full key of a read and whether it matched, so that a test can
// check the order of reads as well as the values.
class InitStructTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        InitStruct::SetKeyHook([this](const char* key, bool matched) {
            m_Keys.push_back(std::string(key) + (matched ? " +" : " -"));
        });
    }

    // Reads the text as an init file into a fresh object.
    std::unique_ptr<TestLogic> ReadText(const std::string& text)
    {
        m_Data.WriteText("init/probe.ai", text);
        // Tests call this more than once and rewrite the same path, so cached files are dropped
        // first; otherwise a later call could be served the earlier text.
        oxa::Loader::ReleaseCachedFiles();
        auto logic = std::make_unique<TestLogic>();
        InitStruct init("/gamedata/init/probe.ai");
        EXPECT_TRUE(init.HasFile());
        logic->Read(init);
        return logic;
    }

    // The full file without its line `index`, or with `extra` before it.
    static std::string Edited(size_t index, const std::string& replacement)
    {
        std::vector<std::string> lines;
        const std::string full = FullInitFile("probe");
        for (size_t start = 0, end; start < full.size(); start = end + 1) {
            // Relies on the text ending in a newline: without one, find gives npos and start wraps
            // round to 0. The newline stays part of its line, so a replacement has to bring its
            // own, while an empty one removes the line altogether.
            end = full.find('\n', start);
            lines.push_back(full.substr(start, end - start + 1));
        }
        // The index counts from 0 and must name an existing line. Index 3 is the m_label entry,
        // after m_dest_world, m_speed and m_enabled.
        lines[index] = replacement;
        std::string text;
        for (const std::string& line : lines)
            text += line;
        return text;
    }

    std::vector<std::string> m_Keys;
};

TEST_F(InitStructTest, AFileInReadingOrderFillsEveryMember)
{
    std::unique_ptr<TestLogic> logic = ReadText(FullInitFile("probe"));
    EXPECT_EQ(6u, logic->m_dest_world);
    EXPECT_FLOAT_EQ(2.5f, logic->m_speed);
    EXPECT_TRUE(logic->m_enabled);
    EXPECT_STREQ("probe", logic->m_label.c_str());
    EXPECT_EQ(oxa::Vector3(1.0f, 2.0f, 3.0f), logic->m_position);
    EXPECT_EQ(oxa::Vector2(4.0f, 5.0f), logic->m_offset);
    EXPECT_STREQ("global.lives", logic->m_target.GetName());
    // The file supplies only a name; reading it binds no pointer.
    EXPECT_FALSE(logic->m_target.IsPointerBound());
    ASSERT_EQ(2u, logic->m_items.size());
    EXPECT_STREQ("first", logic->m_items[0].m_name.c_str());
    EXPECT_EQ(20u, logic->m_items[1].m_count);
    EXPECT_STREQ("global", logic->m_doors[0].GetName());
    EXPECT_STREQ("NULL", logic->m_doors[2].GetName());
    EXPECT_STREQ("shared", logic->m_doors[3].GetName());
    EXPECT_EQ(1600u, logic->m_small);
    EXPECT_EQ(200u, logic->m_byte);
    EXPECT_EQ(-100, logic->m_signed);
    // The keys in the order of the reads, each matched.
    const std::vector<std::string> expected = {
        "m_dest_world +", "m_speed +", "m_enabled +", "m_label +", "m_position +", "m_offset +",
        "m_target +", "m_items.size +", "m_items.item[0].m_name +", "m_items.item[0].m_count +",
        "m_items.item[1].m_name +", "m_items.item[1].m_count +", "m_doors[0] +", "m_doors[1] +",
        "m_doors[2] +", "m_doors[3] +", "m_small +", "m_byte +", "m_signed +"};
    // Comparing the whole vector also catches a read too many. The keys show how names are built:
    // a list reads ".size" and then ".item[i]." for its elements, a fixed array just "[i]".
    EXPECT_EQ(expected, m_Keys);
}

TEST_F(InitStructTest, AnAbsentFileGivesEveryDefault)
{
    auto logic = std::make_unique<TestLogic>();
    // Three elements are put in beforehand so that a list which is emptied can be told from one
    // left alone.
    logic->m_items.resize(3);
    InitStruct init("/gamedata/init/absent.ai");
    EXPECT_FALSE(init.HasFile());
    logic->Read(init);
    InitStruct none(nullptr);
    EXPECT_FALSE(none.HasFile());
    // A default of another type converts to the member's.
    uint32_t plain = 0;
    none.ReadMember("plain", plain, 5);
    EXPECT_EQ(5u, plain);
    EXPECT_EQ(1u, logic->m_dest_world);
    EXPECT_STREQ("unnamed", logic->m_label.c_str());
    EXPECT_STREQ("NULL", logic->m_target.GetName());
    EXPECT_EQ(3u, logic->m_items.size()); // a list of no size keeps what it held
    EXPECT_STREQ("NULL", logic->m_doors[3].GetName());
    EXPECT_EQ(7u, logic->m_small);
    // Neither the missing path nor the null one is reported: defaults are taken silently.
    EXPECT_EQ(0u, m_Capture.MessageCount());
}

TEST_F(InitStructTest, SwappedMissingAndExtraEntries)
{
    // Two adjacent entries swapped: only those two take their defaults.
    std::string swapped = FullInitFile("probe");
    const std::string speed = "m_speed(f32, 2.5)\n";
    const std::string enabled = "m_enabled(bool, true)\n";
    // Works only while the two lines stand next to each other in this order, because one stretch
    // of their joint length is overwritten.
    swapped.replace(swapped.find(speed), speed.size() + enabled.size(), enabled + speed);
    std::unique_ptr<TestLogic> logic = ReadText(swapped);
    // The read of m_speed meets the m_enabled entry, fails and moves on; m_enabled then meets
    // m_speed and fails too. After two reads and two entries both sides are level again, so
    // m_label matches.
    EXPECT_FLOAT_EQ(1.0f, logic->m_speed);
    EXPECT_FALSE(logic->m_enabled);
    EXPECT_EQ(6u, logic->m_dest_world);
    EXPECT_STREQ("probe", logic->m_label.c_str());
    EXPECT_EQ(-100, logic->m_signed);

    // One missing: that member and every later one take their defaults.
    logic = ReadText(Edited(3, ""));
    // The first three entries come before the gap. From m_label on, each read meets the entry
    // meant for the next one, and nothing brings them back in step.
    EXPECT_TRUE(logic->m_enabled);
    EXPECT_STREQ("unnamed", logic->m_label.c_str());
    EXPECT_EQ(oxa::Vector3(0.0f, 0.0f, 0.0f), logic->m_position);
    EXPECT_EQ(7u, logic->m_small);

    // One extra: the same from its place on.
    logic = ReadText(Edited(3, "m_extra(u32, 1)\nm_label(string, probe)\n"));
    EXPECT_STREQ("unnamed", logic->m_label.c_str());
    // The default, not the -100 of the file: the read of m_signed meets the m_byte entry, one
    // behind.
    EXPECT_EQ(-9, logic->m_signed);
}

TEST_F(InitStructTest, ValuesJoinedCutAndChecked)
{
    m_Data.WriteText("init/values.ai",
                     "joined(u32, 1, 2, 3)\n"
                     "single(u32)\n"
                     "half_vector(vector2, 4)\n"
                     "short_vector(vector3, 1, 2)\n"
                     "long(string, " + std::string(1100, 'v') + ")\n"
                     "long_joined(string, " + std::string(1020, 'w') + ", abcdef)\n"
                     "{section\n}\n"
                     "after(u32, 5)\n");
    InitStruct init("/gamedata/init/values.ai");
    oxa::BasicString text;
    // The values after the type are joined with bare commas, dropping the spaces of the file. The
    // entry's u32 type does not stop it from being read as text.
    init.ReadMember("joined", text, "x");
    EXPECT_STREQ("1,2,3", text.c_str());
    // The key matches but there is no value, so the result is empty text and not the default "x".
    init.ReadMember("single", text, "x");
    EXPECT_STREQ("", text.c_str());
    // Starting at 9 with a default of 7 tells the outcomes apart: a partial write would give (4,
    // 9), an untouched member (9, 9).
    oxa::Vector2 half(9.0f, 9.0f);
    init.ReadMember("half_vector", half, oxa::Vector2(7.0f, 7.0f));
    EXPECT_EQ(oxa::Vector2(7.0f, 7.0f), half);
    oxa::Vector3 shortVector;
    init.ReadMember("short_vector", shortVector, oxa::Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(oxa::Vector3(7.0f, 7.0f, 7.0f), shortVector);
    EXPECT_TRUE(m_Capture.Contains("\"half_vector\" gives \"4\""));
    // A single value is taken whole; only joined values are cut.
    init.ReadMember("long", text, "x");
    EXPECT_EQ(1100u, text.size());
    init.ReadMember("long_joined", text, "x");
    // The joined text would be 1020 + 1 + 6 = 1027 characters and is cut to 1023, which leaves the
    // comma and "ab" after the last w.
    EXPECT_EQ(1023u, text.size());
    EXPECT_EQ("w,ab", std::string(text.c_str() + 1019));
    // A section is no entry: the default, and the cursor moves on.
    uint32_t value = 1;
    init.ReadMember("section", value, 2u);
    EXPECT_EQ(2u, value);
    init.ReadMember("after", value, 2u);
    EXPECT_EQ(5u, value);
    // Past the last entry: defaults, nothing consumed.
    EXPECT_EQ(0u, init.GetEntriesLeft());
    init.ReadMember("more", value, 3u);
    EXPECT_EQ(3u, value);
}

TEST_F(InitStructTest, ACutKeyMatchesNothingAndScopesAreCopied)
{
    const std::string longName(1100, 'k');
    // The first key is exactly what the long name would become if cut to 1023 characters, so
    // comparing the cut key would wrongly match.
    m_Data.WriteText("init/keys.ai", std::string(1023, 'k') + "(u32, 1)\nouter.inner.m_x(u32, 2)\n");
    InitStruct init("/gamedata/init/keys.ai");
    uint32_t value = 0;
    init.ReadMember(longName.c_str(), value, 9u);
    EXPECT_EQ(9u, value);
    {
        // Scope names pushed from temporaries stay valid.
        init.PushScope(std::string("outer").c_str());
        init.PushScope(std::string("inner").c_str());
    }
    // Looked up as "outer.inner.m_x". It finds the second entry because the failed read above
    // still used up the first.
    init.ReadMember("m_x", value, 9u);
    init.PopScope();
    init.PopScope();
    init.PopScope(); // one too many does nothing
    EXPECT_EQ(2u, value);
}

TEST_F(InitStructTest, ListsReadTheirSizeThenEachElement)
{
    // Size 0 keeps what the list held; a size beyond the entries left is cut.
    m_Data.WriteText("init/lists.ai",
                     "list.size(u32, 0)\n"
                     "list.size(u32, 4000000000)\n"
                     "list.item[0].m_name(string, only)\n"
                     "list.item[0].m_count(u32, 3)\n");
    InitStruct init("/gamedata/init/lists.ai");
    std::vector<TestLogic::Item> list(5);
    // Size 0 uses up only its own entry, so the next call starts at the second "list.size".
    init.ReadList("list", list);
    EXPECT_EQ(5u, list.size());
    init.ReadList("list", list);
    // Two entries remain after the size, so 4000000000 becomes 2. The bound counts entries, not
    // elements: the first element uses both, and the second gets its defaults.
    ASSERT_EQ(2u, list.size());
    EXPECT_STREQ("only", list[0].m_name.c_str());
    EXPECT_EQ(3u, list[0].m_count);
    EXPECT_STREQ("none", list[1].m_name.c_str());
    EXPECT_TRUE(m_Capture.Contains("a count of 4000000000 where only 2 entries are left"));
    EXPECT_EQ(0u, init.GetEntriesLeft());
}

} // namespace
} // namespace ai_test
