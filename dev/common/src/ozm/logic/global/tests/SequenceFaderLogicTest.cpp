/*
 * Checks a row of geometries of which a state variable says how many are visible, by setting the
 * variable and reading the alpha of each geometry. The logic object is built from init text, takes
 * the variable's value on activation and then follows each change at once, with no frame stepped.
 * Deactivation ends the following, and the next activation reads the variable afresh.
 */
#include "world/AlphaGeometry.h"
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiSequenceFader.h>

#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiSequenceFader;
using ai::ResPtr;

// Builds the init text with the count first and then one m_geometry entry for each index, so the
// count and the entries agree. Entries are read in sequence, so their order here matters.
std::string FaderInit(bool invert, uint32_t count = 4)
{
    std::string text = "m_geometryCount(u32, " + std::to_string(count) + ")\nm_invertCount(bool, " +
                       (invert ? "true" : "false") + ")\nm_visibilityVariable(string, global.count)\n";
    for (uint32_t i = 0; i < count; ++i)
        text += "m_geometry[" + std::to_string(i) + "](string, global.g" + std::to_string(i) + ")\n";
    return text;
}

// The logic world with four geometries "global.g0" to "global.g3" and the
// state variable "global.count", 2 at first.
class SequenceFaderLogicTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // Makes the class name used in Start known; this fixture registers just this one class.
        ai::Ai::RegisterCreator("AiSequenceFader", &AiSequenceFader::Create);
        for (int i = 0; i < 4; ++i)
            m_Row.push_back(Add(new AlphaGeometry(), ("g" + std::to_string(i)).c_str()));
        m_Count = Add(new tavik::VariableResource(), "count");
        m_Count->InitValue(ozm_base::Any(uint32_t{2}));
    }

    // Adds the logic, enters the node so that it becomes active, and returns the live object.
    AiSequenceFader& Start(bool invert)
    {
        AddLogic("AiSequenceFader", "row", FaderInit(invert));
        Enter();
        return Object<AiSequenceFader>("row");
    }
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const AlphaGeometry* geometry : m_Row)
            alphas.push_back(geometry->m_Vertex);
        return alphas;
    }

    // Held in index order, so element i is "global.g" followed by i and Alphas lists the row from
    // its first geometry.
    std::vector<AlphaGeometry*> m_Row;
    tavik::VariableResource* m_Count = nullptr;
};

// The first n geometries are shown, with n held between 0 and 4. Inverting changes the number, not
// the end it counts from: 3 becomes 4 - 3 = 1, so the first one stays visible. A value of -2
// counts as 0 and 9 as 4. Float and text values count as 0, which shows the whole row when
// inverted.
TEST_F(SequenceFaderLogicTest, TheRowFollowsTheVariableByTypeInvertedOrNotAndHeldToTheRow)
{
    const struct {
        const char* what;
        ozm_base::Any value;
        std::vector<float> shown, inverted;
    } cases[] = {
        {"u32 3", ozm_base::Any(uint32_t{3}), {1, 1, 1, 0}, {1, 0, 0, 0}},
        {"s32 1", ozm_base::Any(int32_t{1}), {1, 0, 0, 0}, {1, 1, 1, 0}},
        {"u8 0", ozm_base::Any(uint8_t{0}), {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"s8 -2", ozm_base::Any(int8_t{-2}), {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"u32 9", ozm_base::Any(uint32_t{9}), {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"float 2.5", ozm_base::Any(2.5f), {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"text 2", ozm_base::Any(oxa::BasicString("2")), {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    // The starting value 2 is its own inverse in a row of four, so both passes expect the same
    // alphas after activation.
    for (const bool invert : {false, true}) {
        AiSequenceFader& row = Start(invert);
        // Set from the variable at activation, with the vertex alpha only.
        EXPECT_EQ((std::vector<float>{1, 1, 0, 0}), Alphas()) << invert;
        EXPECT_FLOAT_EQ(-1.0f, m_Row[0]->m_Blend);
        for (const auto& c : cases) {
            m_Count->SetValue(c.value);
            EXPECT_EQ(invert ? c.inverted : c.shown, Alphas()) << c.what << (invert ? " inverted" : "");
        }
        ASSERT_NE(nullptr, row.GetFader());
        EXPECT_EQ(4u, row.GetFader()->GetGeometryCount());
        Leave();
        // The cases end on a text value; the second pass needs 2 again before it activates.
        m_Count->SetValue(ozm_base::Any(uint32_t{2}));
        m_Logic.clear();
    }
}

TEST_F(SequenceFaderLogicTest, DeactivationDropsTheFaderAndTheRowNoLongerFollows)
{
    AiSequenceFader& row = Start(false);
    row.OnDesactivate();
    EXPECT_EQ(nullptr, row.GetFader());
    // Set while inactive, so the alphas stay as they were; OnActivate then picks up the 4.
    m_Count->SetValue(ozm_base::Any(uint32_t{4}));
    EXPECT_EQ((std::vector<float>{1, 1, 0, 0}), Alphas());
    row.OnActivate();
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Alphas());
    m_Count->SetValue(ozm_base::Any(uint32_t{1}));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 0}), Alphas());
}

TEST_F(SequenceFaderLogicTest, ACountBeyondTheFileIsCutToItsEntries)
{
    // Emptied first, so that the text checked at the end comes from this setup.
    m_Capture.Clear();
    AddLogic("AiSequenceFader", "row",
             "m_geometryCount(u32, 4000000000)\nm_invertCount(bool, false)\n"
             "m_visibilityVariable(string, global.count)\nm_geometry[0](string, global.g0)\n");
    Enter();
    AiSequenceFader& row = Object<AiSequenceFader>("row");
    ASSERT_NE(nullptr, row.GetFader());
    EXPECT_EQ(1u, row.GetFader()->GetGeometryCount());
    // The variable asks for 2, but the row was cut to its single entry, so 1 is shown.
    EXPECT_EQ(1u, row.GetShownCount());
    EXPECT_FALSE(m_Capture.Text().empty());
}

} // namespace
} // namespace ai_logic_test
