/*
 * Drives a room with two figurines through its whole cycle and checks what is shown, what plays
 * and which flags remain. Starting flags are set before EnterRoom, which builds the room, runs one
 * frame and hands back its logic. From there CallDown, or the same steps by hand, ends the look-at
 * and the videos one by one, and Run lets the flash delay pass. Inside the room the tests ask the
 * logic object; the stored flags are read after leaving for kElsewhere.
 */
#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vt_figurines.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Figurines = ai::w3_vt_figurines;

std::string At(const std::string& name) { return vantrel::In(vantrel::kRoom, name); }

class FigurinesTest : public Bench {
protected:
    // The global context and the elsewhere node are described here because every test needs them.
    // The room itself is left to EnterRoom, so that flags can be set first.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        ContextTable global = vantrel::VantrelGlobal();
        vantrel::AddFigurineGlobal(global);
        Describe(global);
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));
    }
    // Describes the room again on every call, so a test can leave and come back. Take the returned
    // reference anew after each entry, as the rock test does with its second one.
    Figurines& EnterRoom()
    {
        ContextTable room(vantrel::kRoom);
        vantrel::AddFigurines(room, InitFile(vantrel::FigurineKeys()).Text());
        Describe(room);
        Enter(vantrel::kRoom);
        Step();
        return Logic<Figurines>(At("figurines"));
    }
    // The call of a figurine, its look-at's end, its descent and its
    // arrival below.
    void CallDown(Figurines& figurines, uint8_t v)
    {
        // Each step ends what the step before started, so the order cannot change. The numbers are
        // joined as text: for v = 1 the descent is haut_video1 and the arrival bas_video10,
        // meaning figurine 1 and then 0, while bas_video11 is its way back up.
        figurines.LookAtFigurine(v);
        vantrel::EndLookAt("LookAtFigurine");
        EXPECT_TRUE(vantrel::Playing(At("haut_video" + std::to_string(v))));
        vantrel::EndVideo(At("haut_video" + std::to_string(v)));
        EXPECT_TRUE(vantrel::Playing(At("bas_video" + std::to_string(v) + "0")));
        vantrel::EndVideo(At("bas_video" + std::to_string(v) + "0"));
    }
    // Gives six values in a fixed order, bac_light0 to 2 and then statue_light0 to 2, so
    // statue_light i sits at index 3 + i. For example {false, true, true, false, true, false}
    // means that bac_light1, bac_light2 and statue_light1 are visible.
    static std::vector<bool> Lights()
    {
        std::vector<bool> shown;
        for (const char* kind : {"bac_light", "statue_light"})
            for (uint32_t i = 0; i < 3; ++i)
                shown.push_back(vantrel::Visible(At(kind + std::to_string(i))));
        return shown;
    }
};

TEST_F(FigurinesTest, ReadsItsKeysInOrder)
{
    Figurines& figurines = EnterRoom();
    // The log is made after the room is entered, so the comparison rests on the explicit ReadInit
    // below. An empty result means no difference from the expected keys.
    KeyLog log;
    ReadInit(figurines, InitFile(vantrel::FigurineKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::FigurineKeys()));
}

// Away from the velth, figurine 1 flashes right a second after it arrives:
// the rock breaks, both containers empty and every light goes out, for good.
TEST_F(FigurinesTest, TheRightFlashBreaksTheRockAndEmptiesTheContainers)
{
    vantrel::SetFlag(vantrel::StatueIn(0), true);
    vantrel::SetFlag(vantrel::StatueIn(1), true);
    Figurines& figurines = EnterRoom();
    CallDown(figurines, 1);
    EXPECT_FALSE(vantrel::Visible(At("bas1")));
    EXPECT_TRUE(figurines.IsCallable(1));
    EXPECT_TRUE(figurines.GetFlashTimer().IsStarted());
    // Fifty steps of 20 ms make 1000 ms, at which the rock must still stand. Fifteen more reach
    // 1300 ms, past the delay.
    Run(50, 20);
    EXPECT_FALSE(figurines.IsRockBroken()) << "not before the delay";
    Run(15, 20);
    EXPECT_TRUE(figurines.IsRockBroken());
    EXPECT_TRUE(vantrel::Visible(At("flash_d_roche_explosion")));
    EXPECT_TRUE(vantrel::Playing(At("flash_d_roche_explosion_video")));
    EXPECT_FALSE(vantrel::Visible(At("velth")));
    EXPECT_EQ(std::vector<bool>(6, false), Lights());
    vantrel::EndVideo(At("flash_d_roche_explosion_video"));
    EXPECT_FALSE(vantrel::Visible(At("flash_d_roche_explosion")));
    Enter(vantrel::kElsewhere);
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kRockBroken));
    EXPECT_FALSE(vantrel::GetFlag(vantrel::StatueIn(0)));
    EXPECT_FALSE(vantrel::GetFlag(vantrel::StatueIn(1)));

    Figurines& again = EnterRoom();
    EXPECT_TRUE(again.IsRockBroken());
    EXPECT_FALSE(vantrel::Visible(At("velth")));
    // The hidden velth and the dark lights must hold beyond the entry: a further frame must not
    // bring the velth back, nor may SetInteractive(true), which relights the containers while the
    // rock stands.
    Step();
    EXPECT_FALSE(vantrel::Visible(At("velth"))) << "after a frame";
    EXPECT_EQ(std::vector<bool>(6, false), Lights());
    again.SetInteractive(true);
    EXPECT_EQ(std::vector<bool>(6, false), Lights());
}

// At the velth figurine 1 fills its container the first time and goes back
// up the second; it cannot be called again while it is on its way.
TEST_F(FigurinesTest, AtTheVelthFigurineOnePlacesItsStatueOnceThenReturns)
{
    vantrel::SetFlag(vantrel::kAtVelth, true);
    Figurines& figurines = EnterRoom();
    // CallDown is spelled out here because IsCallable has to be checked between the call and the
    // end of the look-at.
    figurines.LookAtFigurine(1);
    EXPECT_FALSE(figurines.IsCallable(1));
    vantrel::EndLookAt("LookAtFigurine");
    vantrel::EndVideo(At("haut_video1"));
    vantrel::EndVideo(At("bas_video10"));
    EXPECT_TRUE(figurines.IsStatueInContainer(1));
    EXPECT_FALSE(vantrel::Visible(At("bas1")));
    EXPECT_TRUE(figurines.IsCallable(1));
    EXPECT_FALSE(figurines.GetFlashTimer().IsStarted());
    EXPECT_TRUE(vantrel::Visible(At("statue_light2")));

    // The container is full by now, so the same arrival leads to bas_video11 instead of a second
    // placing.
    CallDown(figurines, 1);
    EXPECT_TRUE(vantrel::Playing(At("bas_video11")));
    vantrel::EndVideo(At("bas_video11"));
    EXPECT_FALSE(vantrel::Visible(At("bas1")));

    // Figurine 0 flashes left at the velth, the rock standing.
    CallDown(figurines, 0);
    Run(60, 20);
    EXPECT_TRUE(vantrel::Visible(At("flash_g_avec_roche")));
    EXPECT_FALSE(figurines.IsRockBroken());
}

TEST_F(FigurinesTest, WithTheRockBrokenBothStayCallableAndEveryArrivalFlashesWithoutIt)
{
    vantrel::SetFlag(vantrel::kRockBroken, true);
    Figurines& figurines = EnterRoom();
    EXPECT_FALSE(vantrel::Visible(At("velth")));
    EXPECT_FALSE(vantrel::Visible(At("flash_d_roche_explosion")));
    for (uint8_t v : {uint8_t{0}, uint8_t{1}}) {
        CallDown(figurines, v);
        EXPECT_TRUE(figurines.IsCallable(0) && figurines.IsCallable(1));
        Run(60, 20);
    }
    // The test ends neither flash, so figurine 0's is still visible after figurine 1's has come.
    EXPECT_TRUE(vantrel::Visible(At("flash_g_sans_roche"))) << "figurine 0's flash";
    EXPECT_TRUE(vantrel::Visible(At("flash_d_sans_roche"))) << "figurine 1's flash";
    EXPECT_FALSE(vantrel::Visible(At("flash_d_roche_explosion")));
}

TEST_F(FigurinesTest, TheContainerLightsShowTheContainerAndTheStatues)
{
    struct Case {
        bool atVelth, c0, c1;
        std::vector<bool> lights;
    };
    // Being at the velth shifts the lit pair by one: bac lights 0 and 1 away from it, 1 and 2 at
    // it. A statue's light shifts the same way, so with c0 alone at the velth it is statue_light1,
    // and c1 alone gives statue_light2.
    for (const Case& c : {Case{false, false, false, {true, true, false, false, false, false}},
                          Case{false, true, true, {true, true, false, true, true, false}},
                          Case{true, true, false, {false, true, true, false, true, false}},
                          Case{true, false, true, {false, true, true, false, false, true}}}) {
        vantrel::SetFlag(vantrel::kAtVelth, c.atVelth);
        vantrel::SetFlag(vantrel::StatueIn(0), c.c0);
        vantrel::SetFlag(vantrel::StatueIn(1), c.c1);
        Figurines& figurines = EnterRoom();
        EXPECT_EQ(c.lights, Lights()) << c.atVelth << c.c0 << c.c1;
        figurines.SetInteractive(false);
        EXPECT_EQ(std::vector<bool>(6, false), Lights());
        figurines.SetInteractive(true);
        EXPECT_EQ(c.lights, Lights());
        Enter(vantrel::kElsewhere);
    }
}

TEST_F(FigurinesTest, OnlyItsOwnLookAtAtACallableFigurineBringsOneDown)
{
    Figurines& figurines = EnterRoom();
    // Index 2 is past figurines 0 and 1, so the end of this look-at must start neither descent.
    figurines.LookAtFigurine(2);
    vantrel::EndLookAt("LookAtFigurine");
    EXPECT_FALSE(vantrel::Playing(At("haut_video0")));
    EXPECT_FALSE(vantrel::Playing(At("haut_video1")));
    // The index is valid this time but the look-at that ends has another name, so nothing may
    // play. The call is then repeated with the right name to show that the name made the
    // difference.
    figurines.LookAtFigurine(0);
    vantrel::EndLookAt("LookAtSomethingElse");
    EXPECT_FALSE(vantrel::Playing(At("haut_video0")));
    figurines.LookAtFigurine(0);
    vantrel::EndLookAt("LookAtFigurine");
    EXPECT_TRUE(vantrel::Playing(At("haut_video0")));
}

} // namespace
} // namespace ai_bench
