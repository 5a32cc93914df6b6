/*
 * Drives ai::w3_lightning through short runs against a texture of known grey values, so the light
 * a strike should give can be worked out from a column and a row. The fixture replaces the random
 * source with a queue of scripted numbers and builds the global light sets, geometries and sheet.
 * A test queues its numbers, writes an init text and enters the node, then reads back light
 * intensity, visibility and the texture matrix of stage 1. The numbers have to be queued before
 * the node is entered, because activation already takes the first one.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w3_lightning.h>

#include <ozm_ai_worldkit/Draw.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lightning = ai::w3_lightning;

constexpr const char* kLightningNode = "w3_z03_n010";
// Put before a member's name, this forms its full handle, as in w3_z03_n010.lightning.
const std::string kLightningAt = std::string(kLightningNode) + ".";

// A grey texel: every channel holds the column's step plus the row, so the
// first byte reads alike in any channel order.
uint8_t Grey(uint32_t column, uint32_t row) { return static_cast<uint8_t>(column * 32 + row); }

// The search restarts one character past each hit, so overlapping matches count too, and a text
// without the needle gives 0.
size_t Occurrences(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// Bolts on a sheet of 8 by 32 grey texels (ten bands of three rows): the
// light sets "global.sky0" to "global.sky2" (the last without bolts), and
// the bolts' geometries "global.bolt0" and "global.bolt1", each showing the
// sheet through its first effect's stage 1.
class LightningTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kLightningNode);
        ai::InitAi_all();
        // Draws are answered from the script. An empty queue answers 0, which means the shortest
        // interval, the first free set, its first bolt and band 0, so a test scripts only as far
        // as it cares.
        ai::SetDrawHook([this](oxa::RandomUniform&) {
            if (m_draws.empty())
                return 0.0f;
            const float next = m_draws.front();
            m_draws.pop_front();
            return next;
        });
        Describe(ContextTable("global")
                     .Add("bolt0", "shaded", {{"layers", "2"}})
                     .Add("bolt1", "shaded", {{"layers", "2"}}));
        for (const char* sky : {"sky0", "sky1", "sky2"})
            Place(*Manager()->GetGlobalContext(), sky, new tavik::LightsetResource());
        m_sheet = Sheet(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 32);
        Place(*Manager()->GetGlobalContext(), "sheet",
              tavik::TextureResource::CreateResource("sheet", m_sheet.Get()));
        // This comes after Describe and Place: the effect handles name parts of the described
        // geometries, and the sheet is looked up under the name it was just placed with.
        for (const char* bolt : {"bolt0", "bolt1"}) {
            ResPtr effect(Effect(bolt).c_str());
            ResPtr sheet("global.sheet");
            ai::PfxSetTexture(effect, 1, sheet);
        }
    }
    void TearDown() override
    {
        // The hook captures this fixture's pointer, so it is taken out while the fixture still
        // exists. Left in place, a later draw would reach a destroyed queue.
        ai::ResetDrawHook();
        Bench::TearDown();
    }

    static std::string Effect(const std::string& bolt) { return "global." + bolt + "." + bolt + "_layer0"; }

    static oxa::RefPtr<orvo::Texture> Sheet(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(format, width, height, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        // Whole bytes a texel: 4 for ARGB_8888, but 4 bits / 8 = 0 for DXT1. With 0 the loop below
        // writes nothing.
        const uint32_t bytes = texture->GetNumberOfBitsPerPixel() / 8u;
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        texture->GetImageLODAddress(0, address, pitch, slice);
        // Rows start pitch bytes apart, which can be more than width * bytes. On the 8 by 32 sheet
        // the greys run up to 7 * 32 + 31 = 255, so no two texels share a value; from row 32 on
        // they would repeat.
        for (uint32_t y = 0; bytes > 0 && y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                for (uint32_t c = 0; c < bytes; ++c)
                    address[y * pitch + x * bytes + c] = Grey(x, y);
        texture->ModifyEnd();
        return texture;
    }

    // The bolts' init: each "index:bolt:speed" (the ripple "ripple<bolt's
    // digit>"), sets the light sets' names.
    static std::string Init(const std::vector<std::string>& sets, const std::vector<std::string>& bolts,
                            const std::string& rest = "")
    {
        // Each size is written before its items, and rest goes last. This is also the order in
        // which KeysAreReadInTheirOrder expects the node to ask for the keys.
        std::string text = "light_sets.size(u32, " + std::to_string(sets.size()) + ")\n";
        for (size_t i = 0; i < sets.size(); ++i)
            text += "light_sets.item[" + std::to_string(i) + "].m_lightSet(string, " + sets[i] + ")\n";
        text += "lightnings.size(u32, " + std::to_string(bolts.size()) + ")\n";
        for (size_t i = 0; i < bolts.size(); ++i) {
            const std::string& entry = bolts[i];
            // For "1:bolt1:0.5" the colons are at 1 and 7: the set index is "1", the bolt is the 5
            // characters from 2, "bolt1", and the speed is "0.5". The digit after "bolt" names the
            // ripple, ripple1.
            const size_t a = entry.find(':');
            const size_t b = entry.find(':', a + 1);
            const std::string bolt = entry.substr(a + 1, b - a - 1);
            const std::string item = "lightnings.item[" + std::to_string(i) + "].";
            text += item + "m_lightSetIndex(u32, " + entry.substr(0, a) + ")\n";
            text += item + "m_ripple(string, " + kLightningAt + "ripple" + bolt.substr(4) + ")\n";
            text += item + "m_animationShaderName(string, " + bolt + "_layer0)\n";
            text += item + "m_animationTextureStage(u32, 1)\n";
            text += item + "scroll_elements.size(u32, 1)\n";
            text += item + "scroll_elements.item[0].m_shaderName(string, " + bolt + "_layer0)\n";
            text += item + "scroll_elements.item[0].m_stage(u32, 1)\n";
            text += item + "scroll_elements.item[0].m_scrollSpeedU(f32, " + entry.substr(b + 1) + ")\n";
            text += item + "scroll_elements.item[0].m_scrollSpeedV(f32, 0)\n";
        }
        return text + rest;
    }

    Lightning& EnterNode(const std::string& init)
    {
        // Both ripples are described whichever bolts the init lists, each tied to the global
        // geometry with its digit, so an m_ripple key can name either.
        ContextTable node(kLightningNode);
        for (const char* bolt : {"0", "1"})
            node.Add(std::string("ripple") + bolt, "ai",
                     {{"class", "AiRipple"},
                      {"init", std::string("m_numModifier(u32, 0)\nm_geometryToRipple(string, global.bolt") + bolt +
                                   ")\n"}});
        node.Add("lightning", "ai", {{"class", "w3_lightning"}, {"init", init}});
        Describe(node);
        Enter(kLightningNode);
        return Logic<Lightning>(kLightningAt + "lightning");
    }

    static float Intensity(const char* sky)
    {
        ResPtr handle((std::string("global.") + sky).c_str());
        // The x part is enough, because a sheet texel holds the same byte in each of its channels.
        return ai::LightsetGetIntensity(handle).x;
    }
    static bool Visible(const char* bolt)
    {
        ResPtr handle((std::string("global.") + bolt).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // In the matrix of stage 1, (0, 3) is the shift along the band, which scrolling moves, and (1,
    // 3) is the shift that brings the chosen band into view.
    static oxa::Matrix44 Coordinates(const char* bolt)
    {
        ResPtr effect(Effect(bolt).c_str());
        oxa::Matrix44 matrix;
        ai::PfxGetTexCoordMatrix(effect, 1, matrix);
        return matrix;
    }
    // Puts the animation position of the bolt at u.
    static void Position(const char* bolt, float u, float v)
    {
        ResPtr effect(Effect(bolt).c_str());
        // This replaces the whole matrix, the band's v shift included. The row that lights the set
        // does not come from v: the texel test passes 0 here and still expects row 6.
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix(0, 3) = u;
        matrix(1, 3) = v;
        ai::PfxSetTexCoordMatrix(effect, 1, matrix);
    }
    // The order of the list is kept, because a drawn index counts along it and a returning set
    // goes to its end.
    static std::vector<std::string> FreeNames(const Lightning& node)
    {
        std::vector<std::string> names;
        for (const Lightning::LightSetEntry* entry : node.GetFreeList()) {
            ResPtr handle = entry->m_lightSet;
            names.push_back(handle.GetShortName());
        }
        return names;
    }
    // The free-list index, bolt and band of the next strike, then the
    // interval after it, as unit draws.
    void Script(std::initializer_list<float> draws) { m_draws.insert(m_draws.end(), draws); }

    // Numbers still to be handed out, front first. Activation takes one for the first interval; a
    // tick that strikes then takes the next interval, the free-list index, the bolt and the band,
    // in that order.
    std::deque<float> m_draws;
    // Kept by the fixture so that a test can rewrite texels while a bolt is running.
    oxa::RefPtr<orvo::Texture> m_sheet;
};

TEST_F(LightningTest, AStrikeTakesItsSetShowsTheBandAndGivesTheSetBackAtTheEnd)
{
    // Activation's interval (u 0.5: 300 ms), then the first tick's interval
    // (0: 100 ms), free-list index 0.4 of 3 (sky1), its only bolt, band
    // 0.75 of 10 (band 7).
    Script({0.5f, 0.0f, 0.4f, 0.0f, 0.75f});
    Lightning& node =
        EnterNode(Init({"global.sky0", "global.sky1", "global.sky2"}, {"0:bolt0:0.5", "1:bolt1:0.5"}));
    // A draw of 0 gives 100 ms, and the range spans 400 ms, so 0.5 gives 100 + 0.5 * 400 = 300.
    EXPECT_EQ(300u, node.GetTimer().GetTick());
    EXPECT_EQ((std::vector<std::string>{"sky0", "sky1", "sky2"}), FreeNames(node));
    EXPECT_FALSE(node.GetLightnings()[1].IsRunning());

    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[1].IsRunning(); }, 400));
    EXPECT_EQ(100u, node.GetTimer().GetTick()) << "re-armed with the next interval";
    EXPECT_EQ((std::vector<std::string>{"sky0", "sky2"}), FreeNames(node));
    // 0.4 * 3 = 1.2 picks index 1, sky1. 0.75 * 10 = 7.5 picks band 7, whose first row is 7 * 3 =
    // 21.
    EXPECT_EQ(21u, node.GetLightnings()[1].GetBandRow());
    EXPECT_TRUE(Visible("bolt1"));
    // Band 7 of three rows in 32: centred at (1.5 + 21) / 32.
    EXPECT_NEAR((1.5f + 21.0f) / 32.0f - 0.5f, Coordinates("bolt1")(1, 3), 1e-6f);

    // The band scrolls at half a unit a second: the set follows the texels
    // of the band's first row under the position.
    Step(16);
    const float u = Coordinates("bolt1")(0, 3);
    ASSERT_GT(u, 0.0f);
    Step(16);
    // Light shows even in the first column, because the row adds to the grey: Grey(0, 21) is 21,
    // about 0.08. The next tick is 100 ms after the strike, so sky0 is still dark here.
    EXPECT_GT(Intensity("sky1"), 0.0f);
    EXPECT_EQ(0.0f, Intensity("sky0"));

    // At half a unit a second the position needs about two seconds to pass 1. Ticks go on
    // meanwhile with an empty queue, so the other set may be struck before this bolt ends.
    ASSERT_TRUE(RunUntil([&] { return !node.GetLightnings()[1].IsRunning(); }, 3000));
    EXPECT_GT(Coordinates("bolt1")(0, 3), 1.0f);
    EXPECT_EQ(0.0f, Intensity("sky1"));
    EXPECT_FALSE(Visible("bolt1"));
    // Later strikes drew zeros: sky0's bolt 0 may run, but sky1 comes back
    // at the end of the list.
    ASSERT_FALSE(FreeNames(node).empty());
    EXPECT_EQ("sky1", FreeNames(node).back());
}

TEST_F(LightningTest, TheSetFollowsTheTexelUnderThePosition)
{
    // Strike sky0's bolt at band 2 (rows 6 to 8), then draw no other strike
    // for a long time: the scroll is still, the test moves the position.
    Script({0.0f, 1.0f - 1e-7f, 0.0f, 0.0f, 0.25f});
    // The first 0 gives the 100 ms minimum; the draw just under 1 puts the tick after the strike
    // almost 100 s away. With one set and one bolt the next two zeros have nothing else to pick,
    // and 0.25 * 10 = 2.5 gives band 2, from row 6.
    Lightning& node = EnterNode(Init({"global.sky0"}, {"0:bolt0:0"}, "m_intervalMin(f32, 0.1)\n"
                                                                      "m_intervalMax(f32, 100)\n"));
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[0].IsRunning(); }, 400));
    ASSERT_EQ(6u, node.GetLightnings()[0].GetBandRow());
    struct Case {
        float u;
        uint32_t column;
    };
    // Below 0 reads the first column, exactly 1 the last, between them the
    // whole part of 8u.
    for (const Case& c : {Case{-0.5f, 0}, Case{0.0f, 0}, Case{0.3f, 2}, Case{0.99f, 7}, Case{1.0f, 7}}) {
        Position("bolt0", c.u, 0.0f);
        Step(16);
        // For u 0.3, 8 * 0.3 = 2.4 is column 2, so the texel is Grey(2, 6) = 70 and the intensity
        // about 0.27. At exactly 1 the product is 8, one past the last column, and is held to 7.
        EXPECT_NEAR(Grey(c.column, 6) / 255.0f, Intensity("sky0"), 1e-6f) << "u " << c.u;
        EXPECT_TRUE(node.GetLightnings()[0].IsRunning());
    }
    // Past 1 the bolt ends at once, dark.
    Position("bolt0", 1.001f, 0.0f);
    Step(16);
    EXPECT_FALSE(node.GetLightnings()[0].IsRunning());
    EXPECT_EQ(0.0f, Intensity("sky0"));
}

TEST_F(LightningTest, WhiteAndBlackTexelsGiveFullAndNoLight)
{
    Script({0.0f, 1.0f - 1e-7f, 0.0f, 0.0f, 0.0f});
    Lightning& node = EnterNode(Init({"global.sky0"}, {"0:bolt0:0"}, "m_intervalMin(f32, 0.1)\n"
                                                                      "m_intervalMax(f32, 100)\n"));
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[0].IsRunning(); }, 400));
    Position("bolt0", 0.0f, 0.0f);
    // White follows black again to show that a dark texel does not end the bolt and that the
    // texture is read afresh rather than remembered.
    for (const uint8_t value : {uint8_t{255}, uint8_t{0}, uint8_t{255}}) {
        m_sheet->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        m_sheet->GetImageLODAddress(0, address, pitch, slice);
        // Band 0 at position 0 reads the very first texel, so its four bytes are all that must
        // change. Giving them one value keeps the channel order out of the result.
        for (uint32_t c = 0; c < 4; ++c)
            address[c] = value;
        m_sheet->ModifyEnd();
        Step(16);
        EXPECT_NEAR(value / 255.0f, Intensity("sky0"), 1e-6f) << int(value);
    }
}

TEST_F(LightningTest, ASetWithoutBoltsStaysFreeAndBusySetsOnlyReArm)
{
    // Ticks at 100 ms: the first picks sky2 (no bolts), the second sky0.
    Script({0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f});
    Lightning& node = EnterNode(Init({"global.sky0", "global.sky2"}, {"0:bolt0:0"}));
    // Long enough for the tick that picks sky2 (0.9 * 2 = 1.8, index 1), but short of the one that
    // picks sky0.
    Run(8);
    EXPECT_FALSE(node.GetLightnings()[0].IsRunning());
    EXPECT_EQ((std::vector<std::string>{"sky0", "sky2"}), FreeNames(node)) << "kept at its place";
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[0].IsRunning(); }, 400));
    EXPECT_EQ((std::vector<std::string>{"sky2"}), FreeNames(node));
    // Every later tick draws sky2 and leaves things as they are.
    Run(40);
    // Scroll speed 0 never carries the bolt past 1, so sky0 stays busy and off the list however
    // many ticks follow.
    EXPECT_TRUE(node.GetLightnings()[0].IsRunning());
    EXPECT_EQ((std::vector<std::string>{"sky2"}), FreeNames(node));
}

TEST_F(LightningTest, PauseFreezesTheBoltAndTheTimerTogether)
{
    Script({0.0f, 1.0f - 1e-7f, 0.0f, 0.0f, 0.0f});
    Lightning& node = EnterNode(Init({"global.sky0"}, {"0:bolt0:0"}, "m_intervalMin(f32, 0.1)\n"
                                                                      "m_intervalMax(f32, 100)\n"));
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[0].IsRunning(); }, 400));
    node.ResPause();
    // Band 0 starts on Grey(0, 0) = 0, so the set is dark when the pause begins. The new position
    // lies over a grey of 128, which would show at once if a frame still read the sheet.
    Position("bolt0", 0.5f, 0.0f);
    Run(4);
    EXPECT_EQ(0.0f, Intensity("sky0")) << "no frame read while paused";
    node.ResResume();
    Step(16);
    // The position set during the pause counts from the first frame after it: 0.5 * 8 = 4, and
    // Grey(4, 0) = 128 gives about 0.5.
    EXPECT_NEAR(Grey(4, 0) / 255.0f, Intensity("sky0"), 1e-6f);
}

TEST_F(LightningTest, ABoltNamingAMissingLightSetIsLeftOut)
{
    Script({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // The capture starts before the node is entered, so that it holds the message about the
    // missing set.
    oxa::test::DebuggerCapture capture;
    Lightning& node = EnterNode(Init({"global.sky0"}, {"3:bolt1:0.5", "0:bolt0:0.5"}));
    EXPECT_NE(std::string::npos, capture.Text().find("light set 3 of 1")) << capture.Text();
    // The first entry asks for set 3 where only set 0 exists. It keeps its slot in GetLightnings,
    // so indices still match the init, but sky0 links to the second entry alone and strikes that
    // one.
    ASSERT_EQ(1u, node.GetLightSets()[0].m_lightnings.size());
    EXPECT_EQ(&node.GetLightnings()[1], node.GetLightSets()[0].m_lightnings[0]);
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[1].IsRunning(); }, 400));
    EXPECT_FALSE(node.GetLightnings()[0].IsRunning());
}

TEST_F(LightningTest, ABandOutsideTheTextureOrUnderAByteATexelStaysDarkWithOneWarning)
{
    // Band 9 of four rows starts at row 36: below bolt0's sheet of 32 rows;
    // bolt1's sheet of 64 rows has it, but at 4 bits a texel.
    oxa::RefPtr<orvo::Texture> packed = Sheet(gfx_tools::PIXELFORMAT_DXT1, 8, 64);
    Place(*Manager()->GetGlobalContext(), "packed", tavik::TextureResource::CreateResource("packed", packed.Get()));
    // Only bolt1 gets the packed texture and bolt0 keeps the 32-row sheet, so the two bolts meet
    // different causes of the same warning.
    ResPtr effect(Effect("bolt1").c_str());
    ResPtr handle("global.packed");
    ai::PfxSetTexture(effect, 1, handle);
    // Two strikes 100 ms apart, each of band 9, then none for long.
    Script({0.0f, 0.0f, 0.0f, 0.0f, 0.95f, 1.0f - 1e-7f, 0.0f, 0.0f, 0.95f});
    oxa::test::DebuggerCapture capture;
    // 0.95 * 10 = 9.5 gives band 9, and 9 * 4 = 36. The second strike also draws index 0, which
    // now means sky1, because sky0 has left the free list.
    Lightning& node = EnterNode(Init({"global.sky0", "global.sky1"}, {"0:bolt0:0", "1:bolt1:0"},
                                     "m_intervalMin(f32, 0.1)\nm_intervalMax(f32, 100)\n"
                                     "m_nbrLightningAnimInTexture(u32, 10)\nm_nbrPixelsPerAnimation(u32, 4)\n"));
    ASSERT_TRUE(RunUntil([&] { return node.GetLightnings()[1].IsRunning(); }, 600));
    ASSERT_TRUE(node.GetLightnings()[0].IsRunning());
    EXPECT_EQ(36u, node.GetLightnings()[0].GetBandRow());
    EXPECT_EQ(36u, node.GetLightnings()[1].GetBandRow());
    // Column 4 of bolt0's sheet is at least 128 in each of its 32 rows, so darkness there cannot
    // come from a black texel.
    Position("bolt0", 0.5f, 0.0f);
    Position("bolt1", 0.5f, 0.0f);
    Run(5);
    EXPECT_EQ(0.0f, Intensity("sky0"));
    EXPECT_EQ(0.0f, Intensity("sky1"));
    EXPECT_TRUE(node.GetLightnings()[0].IsRunning());
    // Both bolts run through five frames, yet the text appears once for each bolt and not once a
    // frame.
    EXPECT_EQ(2u, Occurrences(capture.Text(), "outside the animation texture")) << capture.Text();
}

TEST_F(LightningTest, KeysAreReadInTheirOrder)
{
    // Logging has to begin before EnterNode, since the init is read while the node is being
    // entered.
    KeyLog log;
    EnterNode(Init({"global.sky0"}, {"0:bolt0:0.5"},
                   "m_intervalMin(f32, 0.1)\nm_intervalMax(f32, 0.5)\nm_nbrLightningAnimInTexture(u32, 10)\n"
                   "m_nbrPixelsPerAnimation(u32, 3)\n"));
    std::vector<std::string> keys;
    // The ripples' own keys land in the same log. rfind(prefix, 0) matches only at the start of a
    // key, so those are dropped while lightnings.item[0].m_ripple stays.
    for (const KeyLog::Asked& asked : log.GetAsked())
        if (asked.key.rfind("m_geometryToRipple", 0) != 0 && asked.key.rfind("m_numModifier", 0) != 0) {
            keys.push_back(asked.key);
            EXPECT_TRUE(asked.matched) << asked.key;
        }
    // The comparison is exact: a key added, dropped or moved in the node's reading has to be
    // changed here and, if it needs a value, in Init.
    const std::vector<std::string> expected = {"light_sets.size",
                                               "light_sets.item[0].m_lightSet",
                                               "lightnings.size",
                                               "lightnings.item[0].m_lightSetIndex",
                                               "lightnings.item[0].m_ripple",
                                               "lightnings.item[0].m_animationShaderName",
                                               "lightnings.item[0].m_animationTextureStage",
                                               "lightnings.item[0].scroll_elements.size",
                                               "lightnings.item[0].scroll_elements.item[0].m_shaderName",
                                               "lightnings.item[0].scroll_elements.item[0].m_stage",
                                               "lightnings.item[0].scroll_elements.item[0].m_scrollSpeedU",
                                               "lightnings.item[0].scroll_elements.item[0].m_scrollSpeedV",
                                               "m_intervalMin",
                                               "m_intervalMax",
                                               "m_nbrLightningAnimInTexture",
                                               "m_nbrPixelsPerAnimation"};
    EXPECT_EQ(expected, keys);
}

} // namespace
} // namespace ai_bench
