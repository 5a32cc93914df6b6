#include "Arrival.h"
#include "Landings.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Arrival = ai::w5_z01_n010;

const std::string kAt = std::string(w5::kArrival) + ".";

class ArrivalTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n030");
        ai::InitAi_w5();
        Describe(w5::LandingGlobals());
        m_Bar = &w5::MakeArrivalGlobals(*this);
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        for (const char* node : {"w5_z01_n020", "w5_z01_n030"})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    Arrival& EnterArrival()
    {
        Describe(w5::ArrivalTable());
        Enter(w5::kArrival);
        return Logic<Arrival>(kAt + "logic");
    }
    static ResPtr At(const std::string& path) { return ResPtr((kAt + path).c_str()); }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static tavik::Resource* State(const std::string& panel)
    {
        return At(panel).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static std::string Video(uint32_t index)
    {
        static const char* const kStates[] = {"first", "pressed", "photo"};
        return std::string("ilvanne.states.") + kStates[index];
    }
    // The marker of that name on the character's video, reached.
    static void ReachMarker(uint32_t video, const std::string& name)
    {
        ResPtr handle = At(Video(video));
        tavik::VideoMarkerList list;
        ai::VideoEnumerateMarkers(handle, list);
        for (tavik::VideoMarker* marker : list)
            if (name == marker->m_Name) {
                ai::VideoGetSignalMarker(handle).Emit(handle.GetPtr(), marker);
                return;
            }
        ADD_FAILURE() << "no marker " << name << " on video " << video;
    }
    static std::vector<std::string> Markers(uint32_t video)
    {
        tavik::VideoMarkerList list;
        ai::VideoEnumerateMarkers(At(Video(video)), list);
        std::vector<std::string> names;
        for (const tavik::VideoMarker* marker : list)
            names.push_back(std::string(marker->m_Name) + "@" + std::to_string(marker->m_Frame));
        return names;
    }
    static int Button(const char* name)
    {
        return static_cast<int>(ai::WidgetButtonGetState(ResPtr((std::string("global.bar.") + name).c_str())));
    }
    static void PressCamera()
    {
        ResPtr camera("global.bar.camera");
        bool handled = false, stop = false;
        ai::WidgetButtonGetSignalPress(camera).Emit(camera.GetPtr(), handled, stop);
    }
    ai::PictureDeviceHandler& Device() { return *m_Bar->GetPictureDeviceHandler(); }
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // The opening and the arrival transition played through, up to the
    // character's first video.
    void PlayArrival()
    {
        ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(At(Video(0))); }, 400, 50));
    }

    ai::AiGameInterfaceBar* m_Bar = nullptr;
};

TEST_F(ArrivalTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterArrival();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(w5::ArrivalKeys()));
}

// The opening holds the camera still on the arrival panel with the hand
// hidden and the layer and mist away; after the intro time the arrival
// transition plays and its end shows the waterfall spray, the geometries
// (the mist only below quality level 2) and her first video, and turns the
// camera before free look comes back. Leaving gives the camera its limits
// back.
TEST_F(ArrivalTest, TheOpeningShotThenTheArrivalTransitionShowTheCharacter)
{
    for (uint32_t quality : {0u, 2u}) {
        SetQualityLevel(quality);
        ai::CameraSetMaxPitch(80.0f);
        Arrival& arrival = EnterArrival();
        const std::string what = "quality " + std::to_string(quality);
        EXPECT_FLOAT_EQ(60.0f, ai::CameraGetMaxPitch()) << what;
        EXPECT_FLOAT_EQ(-30.0f, ai::CameraGetMinPitch()) << what;
        EXPECT_EQ(1, Button("journal")) << what;
        EXPECT_EQ(1, Button("camera")) << what;
        EXPECT_FALSE(Device().IsClickEnabled()) << what;
        ASSERT_NE(nullptr, arrival.CurrentTransition()) << what;
        Step();
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode()) << what;
        EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown()) << what;
        for (const char* hidden : {"layer_default", "emit_mist", "rocks", "birds", "arrive", "leave"})
            EXPECT_FALSE(Visible(hidden)) << what << " " << hidden;
        Run(10);
        EXPECT_FALSE(ai::VideoIsPlaying(At("arrive.states.go"))) << what << ": the still shot first";
        PlayArrival();
        EXPECT_FALSE(ai::AiMenuManager::GetInstance().Enabled()) << what;
        EXPECT_TRUE(Visible("layer_default")) << what;
        EXPECT_EQ(quality != 2, Visible("emit_mist")) << what;
        EXPECT_TRUE(Visible("rocks") && Visible("birds")) << what;
        EXPECT_TRUE(ai::VideoIsPlaying(At("p_chute01.states.p_chute01_bruine"))) << what;
        EXPECT_EQ(At(Video(0)).GetPtr(), State("ilvanne")) << what;
        ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat lookat_generic end").empty(); }, 200)) << what;
        Enter("w5_z01_n030");
        EXPECT_TRUE(ai::AiMenuManager::GetInstance().Enabled()) << what;
        EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch()) << what;
    }
}

// The markers: four outside and one transition marker on her first video,
// four inside and one transition on the second, one transition on the
// third; made again at each activation and taken off at deactivation.
TEST_F(ArrivalTest, TheElevenMarkersAreMadeOnceAndTakenOff)
{
    Arrival& arrival = EnterArrival();
    const std::vector<std::string> first = {"outside_0@5", "outside_1@10", "outside_2@15", "outside_3@20",
                                            "transition_0@38"};
    EXPECT_EQ(first, Markers(0));
    EXPECT_EQ((std::vector<std::string>{"inside_0@5", "inside_1@10", "inside_2@15", "inside_3@20",
                                        "transition_1@38"}),
              Markers(1));
    EXPECT_EQ(std::vector<std::string>{"transition_2@38"}, Markers(2));
    arrival.OnActivate();
    EXPECT_EQ(first, Markers(0));
    arrival.OnDesactivate();
    for (uint32_t video = 0; video < 3; ++video)
        EXPECT_TRUE(Markers(video).empty()) << video;
}

// outside_0 pauses sound line 4 and turns the camera to the waterfall; at
// the look-at's end the screen mode, the waterfall's end yaw and the
// flashing hint; each outside marker flips the hint.
TEST_F(ArrivalTest, TheOutsideMarkersTurnToTheWaterfallAndFlashTheHint)
{
    EnterArrival();
    PlayArrival();
    ReachMarker(0, "outside_0");
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat lookat_waterfall end").empty(); }, 300));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, Mode());
    EXPECT_FLOAT_EQ(37.6f, ai::CameraGetEndYaw());
    // The hint flips with each marker: off (0) after the first, on again.
    EXPECT_EQ(0, Button("camera"));
    ReachMarker(0, "outside_1");
    EXPECT_EQ(1, Button("camera"));
    ReachMarker(0, "outside_3");
    EXPECT_FLOAT_EQ(85.0f, ai::CameraGetEndYaw());
}

// Pressing the picture-device button plays her second video once and
// lets the device take pictures; inside_3 starts the photo timer and
// forbids pictures, with or without one; a picture taken (once, twice)
// sets the flag once and every inside marker then restarts her third video.
TEST_F(ArrivalTest, ThePictureDeviceHintAndThePictures)
{
    Arrival& arrival = EnterArrival();
    PlayArrival();
    PressCamera();
    EXPECT_TRUE(arrival.IsWidgetPressed());
    EXPECT_EQ(At(Video(1)).GetPtr(), State("ilvanne"));
    EXPECT_TRUE(ai::VideoIsPlaying(At(Video(1))));
    EXPECT_TRUE(Device().IsClickEnabled());
    EXPECT_EQ(0, Button("camera"));
    // A second press changes nothing.
    ai::VideoStop(At(Video(1)));
    PressCamera();
    EXPECT_FALSE(ai::VideoIsPlaying(At(Video(1))));

    ReachMarker(1, "inside_0");
    EXPECT_EQ(At(Video(1)).GetPtr(), State("ilvanne")) << "no picture yet";
    ReachMarker(1, "inside_3");
    EXPECT_FALSE(Device().IsClickEnabled());
    EXPECT_EQ(1, Button("camera"));

    Device().m_signalPictureTaken.Emit();
    Device().m_signalPictureTaken.Emit();
    EXPECT_TRUE(arrival.IsPictureTaken());
    EXPECT_TRUE(arrival.TookPhoto());
    for (const char* marker : {"inside_1", "inside_2"}) {
        ai::VideoStop(At(Video(2)));
        ReachMarker(1, marker);
        EXPECT_EQ(At(Video(2)).GetPtr(), State("ilvanne")) << marker;
        EXPECT_TRUE(ai::VideoIsPlaying(At(Video(2)))) << marker;
    }
    // The photo timer puts the device away and the screen mode back.
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    Run(35, 100);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, Mode());
    Enter("w5_z01_n030");
    EXPECT_TRUE(Variable<bool>(w5::kTookPhoto));
}

// The flag is written on deactivation even when no picture was taken.
TEST_F(ArrivalTest, NoPictureWritesTheFlagBackUnchanged)
{
    ai::VariableSetValue(ResPtr(w5::kTookPhoto), true);
    EnterArrival();
    ai::VariableSetValue(ResPtr(w5::kTookPhoto), false);
    Enter("w5_z01_n030");
    EXPECT_TRUE(Variable<bool>(w5::kTookPhoto));
}

// A transition marker of the video playing leaves for node 020 through the
// leaving transition; other values make no transition.
TEST_F(ArrivalTest, ATransitionMarkerLeavesForNodeTwenty)
{
    Arrival& arrival = EnterArrival();
    arrival.MakeTransition(7);
    EXPECT_EQ(nullptr, arrival.CurrentTransition());
    arrival.MakeTransition(0);
    PlayArrival();
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == "w5_z01_n020"; }, 400, 50));
    EXPECT_EQ(w5::kArrival, Variable<oxa::BasicString>(w5::kLastNode));
}

} // namespace
} // namespace ai_bench
