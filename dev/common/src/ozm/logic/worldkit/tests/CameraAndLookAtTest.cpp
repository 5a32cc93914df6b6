/*
 * Tests camera limits that are saved and restored, look-ats told apart by name, and the zone
 * registration of a world. The camera and look-at tests share a fixture that starts the journal,
 * where the start and end of a look-at can be read, and resets the camera's yaw and pitch
 * afterwards. The zone test uses no bench and records its calls in a global list.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/ZoneTable.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Orientation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

class CameraAndLookAtTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        ai::CameraResetYaw();
        ai::CameraResetPitch();
        Bench::TearDown();
    }
    static void SetLimits(float start, float end, float minPitch, float maxPitch)
    {
        ai::CameraSetStartYaw(start);
        ai::CameraSetEndYaw(end);
        ai::CameraSetMinPitch(minPitch);
        ai::CameraSetMaxPitch(maxPitch);
    }
    static std::vector<float> Limits()
    {
        return {ai::CameraGetStartYaw(), ai::CameraGetEndYaw(), ai::CameraGetMinPitch(), ai::CameraGetMaxPitch()};
    }
};

TEST_F(CameraAndLookAtTest, LimitsComeBackOnlyWhenSavedAndOnce)
{
    SetLimits(10.0f, 200.0f, -30.0f, 40.0f);
    ai::CameraLimits limits;
    // With no Save before it, Restore returns false and must leave the camera's limits alone.
    EXPECT_FALSE(limits.Restore()) << "a node left without having been entered";
    EXPECT_EQ((std::vector<float>{10.0f, 200.0f, -30.0f, 40.0f}), Limits());
    limits.Save();
    SetLimits(90.0f, 120.0f, -5.0f, 5.0f);
    EXPECT_TRUE(limits.Restore());
    EXPECT_EQ((std::vector<float>{10.0f, 200.0f, -30.0f, 40.0f}), Limits());
    SetLimits(90.0f, 120.0f, -5.0f, 5.0f);
    // The first Restore used up the saved limits, so the ones just set must stay in place.
    EXPECT_FALSE(limits.Restore()) << "given back once";
    EXPECT_EQ((std::vector<float>{90.0f, 120.0f, -5.0f, 5.0f}), Limits());
    limits.Save();
    // Drops what Save has just stored, leaving the next Restore nothing to give back.
    limits.Forget();
    EXPECT_FALSE(limits.Restore());
}

TEST_F(CameraAndLookAtTest, OnlyTheEndsOfItsOwnLookAtsAreANodes)
{
    ai::NamedLookAt lookAts;
    lookAts.Start("to_door", 90.0f, 0.0f, 2.0f);
    EXPECT_EQ(std::vector<std::string>{"lookat to_door start"}, GetJournal().Take("lookat"));
    EXPECT_TRUE(lookAts.IsPending("to_door"));
    // Asking for a foreign name must not use up the pending end, which is still taken under its
    // own name below.
    EXPECT_FALSE(lookAts.TakeEnd(oxa::BasicString("to_window"))) << "another node's";
    EXPECT_TRUE(lookAts.TakeEnd(oxa::BasicString("to_door")));
    EXPECT_FALSE(lookAts.TakeEnd(oxa::BasicString("to_door"))) << "an end is taken once";
    // The look-at itself runs to its end, heard under its name.
    lookAts.Start("to_door", 180.0f, 0.0f, 2.0f);
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat to_door end").empty(); }, 600));
    const ai::NamedLookAt copy(lookAts);
    EXPECT_FALSE(copy.IsPending("to_door")) << "a copy starts with none";
    lookAts.Clear();
    EXPECT_FALSE(lookAts.IsPending("to_door"));
}

// Filled by plain functions, since the table holds function pointers, which cannot capture a local
// list.
std::vector<std::string> g_Zones;
void ZoneOne() { g_Zones.push_back("one"); }
void ZoneTwo() { g_Zones.push_back("two"); }
ai::CreatorTable NoRows() { return {}; }

TEST(ZoneTableTest, AWorldRegistersItsZonesInTheirListsOrder)
{
    g_Zones.clear();
    // The row with 2 stands before the row with 1, so a registration that sorted by number would
    // give "one", "two" and fail.
    const ai::ZoneRegistration zones[] = {{2, &ZoneTwo, &NoRows}, {1, &ZoneOne, &NoRows}};
    ai::RegisterWorld({}, zones);
    EXPECT_EQ((std::vector<std::string>{"two", "one"}), g_Zones);
}

} // namespace
} // namespace ai_bench
