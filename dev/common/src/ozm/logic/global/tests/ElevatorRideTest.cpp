/*
 * Exercises the base logic of an elevator ride with two levers, three stops, ride sounds, glows
 * and exterior lights. TestRide stands in for a world's subclass and writes down most of the calls
 * the base makes on it, while the fixture supplies rails, videos, variables and sounds under
 * global names. A typical test sets the variables, calls Start, drags a lever, plays its video out
 * and then compares the recorded calls and sounds. The stop outlives a ride through the variables,
 * which leaving writes back.
 */
#include "world/BuiltPanel.h"
#include "world/NodeServiceWorld.h"
#include "world/Rails.h"

#include <ozm_ai_global/WelkmoorJoyride.h>

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_base/Any.h>

#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/VideoMarker.h>

#include <volm/TrackLinear.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

// A world's ride as the worlds build theirs: it writes down what the base
// asks of it.
class TestRide : public ai::WelkmoorJoyride {
public:
    // The fixture registers this under the name "TestRide", through which the init text gets its
    // ride built.
    static ai::Ai* Create() { return ai::CreateLogic<TestRide>(); }

    void OnLeverMoved(uint8_t position, uint8_t elevator, uint8_t lever) override
    {
        m_calls.push_back("moved " + std::to_string(position) + " " + std::to_string(elevator) + " " +
                          std::to_string(lever));
        // Lever 0 chooses the stop, so moving it begins a ride during which the rails are held.
        // Lever 1 leaves them free.
        if (lever == 0)
            BlockRails();
    }
    // The worlds' ride start asks for the glow animation of the ride.
    void StartRide(uint8_t direction) override { RequestGlowAnimation(direction); }
    void SetRidePanels(uint8_t direction) override { m_calls.push_back("panels " + std::to_string(direction)); }
    void AddLightsetMarkers() override { m_calls.push_back("light markers"); }
    void AddSoundMarkers() override { m_calls.push_back("sound markers"); }
    // Asked without being written down, so a question about sound adds nothing to the expected
    // call lists.
    bool IsRideSoundAllowed() override { return m_soundAllowed; }
    // Left out of the record on purpose of the lists: a call here does not show up in what Take
    // returns.
    void EnableLightsetMarkers(bool) override {}
    void EnableSoundMarker(uint8_t index, bool enable) override
    {
        m_calls.push_back("sound marker " + std::to_string(index) + (enable ? " on" : " off"));
    }

    // Hands over the recorded calls and leaves the record empty, so each check sees just what
    // happened since the one before.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_calls);
        return taken;
    }

    // What a world's ride start does with the base's stop and light toggle.
    void RideTo(ELEVATOR_POSITION stop)
    {
        // The stop is set first, because the variables are written from it.
        SetElevatorPosition(stop);
        SetElevatorStateVariables();
    }
    void ResetLights(bool toggle) { SetLightsetToggle(toggle); }
    // What a world's ride start does with its transition: the ride video
    // "global.tp.states.ride" on the panel "global.tp" to another node.
    ai::Transition& RideThroughTransition()
    {
        // The ride owns the transition. The returned reference must not be used once the ride is
        // gone or has been given another transition.
        SetTransition(std::make_unique<ai::Transition>(ResPtr("global.tp"), ResPtr("global.tp.states.ride"),
                                                       ResPtr("global.fade_in"), ResPtr(), 6ul, 1ul, 30ul, 0.5f,
                                                       false));
        return *GetTransition();
    }

    bool m_soundAllowed = true;
    std::vector<std::string> m_calls;
};

// The order matches the key list in Start, which pairs the two by index; a name added or moved
// here has to be added or moved there too.
constexpr const char* kSounds[] = {"impact_start", "impact_end", "arrive", "n040_n130",
                                   "n040_n190",    "n130_n040",  "n190_n040"};

// Levers on the rails "global.rail0" and "global.rail1" (three vertices at
// 0, 0.5 and 1), grabbed through the squares "global.hot0" and
// "global.hot1", with the lever videos "global.lever0" and "global.lever1"
// (ten frames); the stop in "global.at_n040", "global.at_n190" and the last
// node in "global.last_node"; every ride sound a global sound whose plays
// are written down.
class ElevatorRideTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        // The class name has to be known before Enter loads a logic that uses it.
        ai::Ai::RegisterCreator("TestRide", &TestRide::Create);
        SoundLoading();
        for (const char* rail : {"rail0", "rail1"})
            ASSERT_NE(nullptr, ai_test::AddRail(*this, rail));
        Square("hot0");
        Square("hot1");
        for (const char* glow : {"glow0", "glow1", "glow2"})
            Square(glow);
        // The tests look at glow animations 0, 1 and 3 and at light animations 0 and 1, so the
        // interpolators need at least four and two.
        m_Glow = Animations("glow", 4);
        m_Lights = Animations("lights", 2);
        Add(new tavik::LightsetResource(), "exterior");
        m_Lever0 = GlobalVideo("lever0");
        GlobalVideo("lever1");
        GlobalVariable("at_n040", false);
        GlobalVariable("at_n190", false);
        GlobalVariable("last_node", oxa::BasicString(""));
        for (const char* name : kSounds) {
            tavik::SoundResource* sound = GlobalSound(name);
            ResPtr handle(sound);
            // The name is captured by value, so each listener writes down its own sound although
            // all of them push into the same list.
            ai::SoundGetSignalPlay(handle).Connect(m_Played.emplace_back([this, name](tavik::Resource*) {
                m_Sounds.push_back(name);
            }));
        }
        ai::Ai* controls = ai::AiUserControls::Create();
        ai::InitStruct none(nullptr);
        // The user controls load an empty init struct before they are activated. Clicks on the
        // lever hotspots and the last test's GetInstance count on them being there.
        controls->OnLoadInitStruct(none);
        Add(new ai::AiResource(controls), "user_controls")->Activate();
    }
    void TearDown() override
    {
        // The listeners let go of the play signals while the sounds still exist, before the base
        // takes the world down.
        for (auto& listener : m_Played)
            listener.Disconnect();
        NodeServiceWorld::TearDown();
    }

    TestRide& Start(const char* lastNode, bool atN040 = false, bool atN190 = false)
    {
        // All three variables are written before the ride is loaded, since it picks its starting
        // stop from them as it is entered.
        ai::VariableSetValue(ResPtr("global.last_node"), oxa::BasicString(lastNode));
        ai::VariableSetValue(ResPtr("global.at_n040"), atN040);
        ai::VariableSetValue(ResPtr("global.at_n190"), atN190);
        return Start();
    }
    // With the variables as they stand.
    TestRide& Start()
    {
        // Every key, in reading order.
        std::string init = "m_lever_panel[0](string, )\nm_lever_panel[1](string, )\n"
                           "m_lever_panel_state[0](string, global.lever0)\n"
                           "m_lever_panel_state[1](string, global.lever1)\nm_lever_panel_state_kf(string, )\n"
                           "m_rail[0](string, global.rail0)\nm_rail[1](string, global.rail1)\n"
                           "m_railHotspot[0](string, global.hot0)\nm_railHotspot[1](string, global.hot1)\n"
                           "m_railSensitivity(f32, 0.5)\n"
                           "m_elevator_at_n040Variable(string, global.at_n040)\n"
                           "m_elevator_at_n190Variable(string, global.at_n190)\n"
                           "m_last_node_variable(string, global.last_node)\n"
                           "m_glow[0](string, global.glow0)\nm_glow[1](string, global.glow1)\n"
                           "m_glow[2](string, global.glow2)\nm_glow_interpolator(string, global.glow)\n"
                           "m_exterior_lightset_interpolator(string, global.lights)\n"
                           "m_exterior_lightset(string, global.exterior)\n";
        // Paired by index with kSounds: entry 2 becomes the line "m_sndElevator_Arrive(string,
        // global.arrive)".
        const char* keys[] = {"m_sndImpactStart",      "m_sndImpactEnd",          "m_sndElevator_Arrive",
                              "m_sndElevator_n040_n130", "m_sndElevator_n040_n190", "m_sndElevator_n130_n040",
                              "m_sndElevator_n190_n040"};
        for (size_t i = 0; i < std::size(keys); ++i)
            init += std::string(keys[i]) + "(string, global." + kSounds[i] + ")\n";
        // The arrival sound is to come 200 ms after the arrival, which the arrival test measures
        // in frames of 40 ms.
        init += "m_time_arrive(u32, 200)\n";
        AddLogic("TestRide", "ride", init);
        Enter();
        return Object<TestRide>("ride");
    }
    // Removes the ride but keeps the global resources, so the variables carry the stop over to the
    // next Start. Without the clear, the next Enter would load the old ride as well as the new
    // one.
    void Restart()
    {
        Leave();
        m_Logic.clear();
    }
    // A drag of lever `lever` to the rail position, released there.
    void Drag(uint8_t lever, float position)
    {
        const std::string hotspot = "global.hot" + std::to_string(lever);
        const ResPtr rail(("global.rail" + std::to_string(lever)).c_str());
        // The grab comes first, because a release counts as a change only against the stop the
        // lever had when it was grabbed. The move and the release signal then follow as in a real
        // drag.
        EXPECT_TRUE(ClickOn(hotspot.c_str()));
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorGetSignalRailReleased(rail).Emit(ResPtr(rail).GetPtr(), position);
    }
    // An animation interpolator "global.<name>" of `count` ramps.
    tavik::InterpolatorVolm* Animations(const char* name, int count)
    {
        auto* interpolator = new tavik::InterpolatorVolmLinearReal();
        for (int i = 0; i < count; ++i) {
            auto* animation = new VOLM::Animation;
            auto* track = new VOLM::TrackLinear_Real;
            track->SetName("value");
            // Each animation is one ramp from 0 to 1, so the tests tell them apart by index and
            // not by value.
            track->AddKey({0.0f, 0.0f});
            track->AddKey({1.0f, 1.0f});
            animation->AddTrack(track);
            interpolator->Add(animation);
        }
        interpolator->Duration(1000.0f);
        return Add(interpolator, name);
    }
    // The sounds played since the last call; they are stopped, so that each
    // can play again.
    std::vector<std::string> TakeSounds()
    {
        for (const char* name : kSounds) {
            ResPtr sound(("global." + std::string(name)).c_str());
            ai::SoundStopNow(sound);
        }
        std::vector<std::string> taken;
        taken.swap(m_Sounds);
        return taken;
    }
    static uint32_t Frame0() { return ai::VideoGetCurrentFrame(ResPtr("global.lever0")); }
    // One less than the reported last frame is where the lever rests at its end stop, and half of
    // it, in whole numbers, is the middle stop.
    static uint32_t Last0() { return ai::VideoGetLastFrame(ResPtr("global.lever0")) - 1; }

    tavik::Video* m_Lever0 = nullptr;
    tavik::InterpolatorVolm* m_Glow = nullptr;
    tavik::InterpolatorVolm* m_Lights = nullptr;
    std::vector<std::string> m_Sounds;
    // A list keeps each connected listener at its address while more are added; a vector would
    // move them as it grows.
    std::list<ai_test::FunctionListener<tavik::Resource*>> m_Played;
};

TEST_F(ElevatorRideTest, LeverZeroStartsAtTheStopOfTheLastNodeOrOfTheVariables)
{
    struct Case {
        const char* lastNode;
        bool atN040, atN190;
        int32_t stop;
    };
    // A last node that names a stop wins over the variables, whatever its world: w1_z02_n130 gives
    // 0 although at_n040 is set. Other names, such as "none" or w1_z01_n041, fall back to the
    // variables, where n040 is looked at before n190, and with neither set the stop is 0.
    const Case cases[] = {
        {"w1_z02_n130", true, false, 0}, {"w5_z02_n130", false, true, 0}, {"w1_z01_n040", false, false, 1},
        {"w5_z01_n040", false, true, 1}, {"w1_z01_n190", true, false, 2}, {"w5_z01_n190", false, false, 2},
        {"none", false, false, 0},       {"none", true, false, 1},        {"w1_z01_n041", false, true, 2},
        {"", true, true, 1},
    };
    for (const Case& c : cases) {
        TestRide& ride = Start(c.lastNode, c.atN040, c.atN190);
        const std::string what = std::string(c.lastNode) + (c.atN040 ? " n040" : "") + (c.atN190 ? " n190" : "");
        EXPECT_EQ(c.stop, ride.GetLeverPosition(0)) << what;
        EXPECT_EQ(c.stop, ride.GetElevatorPosition()) << what;
        // The rail has to agree with the logic: vertices 0, 1 and 2 at 0, 0.5 and 1 are the three
        // stops.
        EXPECT_EQ(static_cast<uint32_t>(c.stop), ai::CursorRailGetClosestVertexIndex(ResPtr("global.rail0"))) << what;
        // Lever 1 starts at 0 in every case; neither the last node nor the variables move it.
        EXPECT_EQ(0, ride.GetLeverPosition(1)) << what;
        if (c.stop == 2) {
            EXPECT_EQ(Last0(), Frame0()) << what;
        }
        // The start asks for the panels first and the markers after them, the lights before the
        // sounds.
        EXPECT_EQ((std::vector<std::string>{"panels 0", "light markers", "sound markers"}), ride.Take()) << what;
        // Each case needs a fresh ride, as the stop is chosen when a ride is entered.
        Restart();
    }
}

TEST_F(ElevatorRideTest, AReleasedLeverSnapsToItsVertexAndReportsAChange)
{
    // The variables are as SetUp made them, with no last node and neither stop set, so the ride
    // starts at 0.
    TestRide& ride = Start();
    ResPtr hot0("global.hot0"), hot1("global.hot1");
    ride.Take();

    // 0.3 is 0.2 away from the middle vertex and 0.3 from the first one, so the lever goes to stop
    // 1.
    Drag(0, 0.3f);
    EXPECT_EQ(1, ride.GetLeverPosition(0));
    EXPECT_TRUE(m_Lever0->Playing());
    EXPECT_EQ(Last0() / 2, ai::VideoGetStopFrame(ResPtr("global.lever0"))) << "the lever plays to its middle frame";
    EXPECT_FALSE(ai::GeometryIsEnable(hot0)) << "both levers rest while one snaps";
    EXPECT_FALSE(ai::GeometryIsEnable(hot1));
    // The second number is still 0: the lever has moved to 1 while the elevator itself has yet to
    // ride.
    EXPECT_EQ((std::vector<std::string>{"moved 1 0 0"}), ride.Take());
    EXPECT_EQ((std::vector<std::string>{"n130_n040"}), TakeSounds());
    float low = 0, high = 0;
    ai::CursorRailGetRange(ResPtr("global.rail0"), low, high);
    // The rails are held to 0.05 on either side of the vertex at 0.5, through the BlockRails call
    // TestRide makes for lever 0.
    EXPECT_FLOAT_EQ(0.45f, low) << "blocked at the chosen stop during the ride";
    EXPECT_FLOAT_EQ(0.55f, high);

    PlayOut(*m_Lever0);
    // The hotspots come back when the lever's video has played out, and by then the rail sits
    // exactly on its vertex.
    EXPECT_TRUE(ai::GeometryIsEnable(hot0));
    EXPECT_TRUE(ai::GeometryIsEnable(hot1));
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(ResPtr("global.rail0")));

    // Released where it was grabbed: snapped back, nothing reported.
    Drag(0, 0.52f);
    PlayOut(*m_Lever0);
    EXPECT_TRUE(ride.Take().empty());
    EXPECT_TRUE(TakeSounds().empty());

    // Lever 1 has two positions and no ride sound.
    Drag(1, 0.6f);
    EXPECT_EQ(1, ride.GetLeverPosition(1));
    // Reported as position 1, elevator 0 and lever 1; the elevator's stop has not followed either
    // lever yet.
    EXPECT_EQ((std::vector<std::string>{"moved 1 0 1"}), ride.Take());
    EXPECT_TRUE(TakeSounds().empty());

    ride.m_soundAllowed = false;
    PlayOut(*m_Lever0);
    // The move is still reported when the sound is refused; just the sound is left out.
    Drag(0, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"moved 2 0 0"}), ride.Take());
    EXPECT_TRUE(TakeSounds().empty()) << "the world refused the ride sound";
}

TEST_F(ElevatorRideTest, RideSoundsFollowTheDirectionAndTheSoundMarkers)
{
    TestRide& ride = Start();
    ride.Take();
    struct Case {
        uint8_t target, current;
        std::vector<std::string> sounds;
        std::vector<std::string> calls;
    };
    // Each case gives target, current stop, sounds and calls. A ride over two legs plays the first
    // leg at once and switches on a marker for the second: from 0 to 2 it plays n130_n040 with
    // marker 0, from 2 to 0 n190_n040 with marker 1. A ride that begins at the middle stop also
    // plays impact_start, and a ride to the current stop does nothing.
    const Case cases[] = {
        {1, 1, {}, {}},
        {0, 2, {"n190_n040"}, {"sound marker 1 on"}},
        {2, 0, {"n130_n040"}, {"sound marker 0 on"}},
        {0, 1, {"impact_start", "n040_n130"}, {}},
        {1, 2, {"n190_n040"}, {}},
        {2, 1, {"impact_start", "n040_n190"}, {}},
        {1, 0, {"n130_n040"}, {}},
    };
    for (const Case& c : cases) {
        ride.SoundPlayRide(c.target, c.current, 7);
        const std::string what = std::to_string(c.target) + " from " + std::to_string(c.current);
        EXPECT_EQ(c.sounds, TakeSounds()) << what;
        EXPECT_EQ(c.calls, ride.Take()) << what;
    }

    tavik::VideoMarker forward, other;
    std::strcpy(forward.m_Name, "sound forward");
    // Differs from the real name by one letter at the end, so a comparison of the beginning alone
    // would wrongly accept it.
    std::strcpy(other.m_Name, "sound forwards");
    // Marker 0 plays the second leg of the ride from 0 to 2 and then switches itself off, so it
    // sounds once per ride.
    ride.OnSoundMarker(m_Lever0, &forward, 0);
    EXPECT_EQ((std::vector<std::string>{"n040_n190"}), TakeSounds());
    EXPECT_EQ((std::vector<std::string>{"sound marker 0 off"}), ride.Take());
    // The index chooses the sound and not the direction in the name: the same marker with index 1
    // plays the leg to n130.
    ride.OnSoundMarker(m_Lever0, &forward, 1);
    EXPECT_EQ((std::vector<std::string>{"n040_n130"}), TakeSounds());
    ride.Take();
    ride.OnSoundMarker(m_Lever0, &other, 0);
    EXPECT_TRUE(TakeSounds().empty()) << "only the two sound markers by their whole name";
    EXPECT_TRUE(ride.Take().empty());
}

TEST_F(ElevatorRideTest, TheArrivalReleasesTheRailsAndTheStopIsKeptInTheVariables)
{
    TestRide& ride = Start("w1_z02_n130");
    PlayOut(*m_Lever0);
    Drag(0, 0.5f);
    PlayOut(*m_Lever0);
    TakeSounds();
    // Called by hand in place of the end of a ride video. Here the elevator takes over the stop
    // lever 0 was moved to, and the rails get their whole range back.
    ride.OnJoyrideLastFrame(nullptr);
    EXPECT_EQ(ai::WelkmoorJoyride::POSITION_N040, ride.GetElevatorPosition());
    float low = 0, high = 0;
    ai::CursorRailGetRange(ResPtr("global.rail0"), low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    EXPECT_FLOAT_EQ(1.0f, high);
    EXPECT_EQ((std::vector<std::string>{"impact_end"}), TakeSounds());
    // Four frames make 160 ms, short of the 200 ms delay; three more make 280 ms and pass it.
    for (int i = 0; i < 4; ++i)
        Frame(40);
    EXPECT_TRUE(TakeSounds().empty()) << "the arrival sound waits for its delay";
    for (int i = 0; i < 3; ++i)
        Frame(40);
    EXPECT_EQ((std::vector<std::string>{"arrive"}), TakeSounds());
    // Another 400 ms, twice the delay, would bring out a timer that starts over.
    for (int i = 0; i < 10; ++i)
        Frame(40);
    EXPECT_TRUE(TakeSounds().empty()) << "once";

    // Both start as the opposite of what is expected, so a read that leaves them untouched fails
    // the checks.
    bool atN040 = false, atN190 = true;
    ride.SetElevatorStateVariables();
    ride.ResPause();
    oxa::BasicString last;
    ai::VariableGetValue(ResPtr("global.at_n040"), atN040);
    ai::VariableGetValue(ResPtr("global.at_n190"), atN190);
    ai::VariableGetValue(ResPtr("global.last_node"), last);
    EXPECT_TRUE(atN040);
    EXPECT_FALSE(atN190);
    // With the last node at "none" the next start has to go by the two variables, which now hold
    // the stop.
    EXPECT_EQ("none", last);
    ride.ResResume();

    // The next visit starts at the stop the variables keep.
    Restart();
    // Start without arguments leaves the variables alone, so the 1 can only come from what the
    // first ride wrote.
    EXPECT_EQ(1, Start().GetLeverPosition(0));
}

TEST_F(ElevatorRideTest, GlowsAndExteriorLightsFollowTheStopAndTheMarkers)
{
    TestRide& ride = Start("w5_z01_n040");
    for (int stop = 0; stop < 3; ++stop) {
        ResPtr glow(("global.glow" + std::to_string(stop)).c_str());
        // Just the glow of the current stop is visible, which is stop 1 for a last node of n040.
        EXPECT_EQ(stop == 1, ai::GeometryIsVisible(glow)) << "glow of stop " << stop;
    }
    // Animation 3 is the one that loops while the elevator rests at a stop.
    EXPECT_EQ(3u, m_Glow->CurrentAnimation());
    EXPECT_TRUE(m_Glow->Loop());
    EXPECT_TRUE(m_Glow->Playing());

    // A requested glow animation waits for the glow's next value; the
    // ride's animation 1 plays once.
    ozm_base::Any value(0.5f);
    ride.StartRide(1);
    // The request is merely kept here; the running animation goes on until the interpolator sends
    // its next value.
    EXPECT_EQ(3u, m_Glow->CurrentAnimation());
    ride.OnInterpolatorValueChanged(m_Glow, value);
    EXPECT_EQ(1u, m_Glow->CurrentAnimation());
    EXPECT_FALSE(m_Glow->Loop());
    ride.StartRide(0);
    // Animation 0 loops, unlike animation 1, so the loop flag has to be set again with each change
    // and not left as it was.
    ride.OnInterpolatorValueChanged(m_Glow, value);
    EXPECT_EQ(0u, m_Glow->CurrentAnimation());
    EXPECT_TRUE(m_Glow->Loop());

    // Every light marker switches the exterior lights on or off in turn.
    tavik::VideoMarker light, sound;
    std::strcpy(light.m_Name, "lights on");
    std::strcpy(sound.m_Name, "sound backward");
    // The toggle starts out false and flips after each light marker, hence 0, 1 and 0 again.
    for (uint32_t expected : {0u, 1u, 0u}) {
        ride.OnLightsetMarker(m_Lever0, &light);
        EXPECT_EQ(expected, m_Lights->CurrentAnimation());
        EXPECT_TRUE(m_Lights->Playing());
    }
    m_Lights->CurrentAnimation(1);
    ride.OnLightsetMarker(m_Lever0, &sound);
    EXPECT_EQ(1u, m_Lights->CurrentAnimation()) << "the sound markers are not light markers";

    ResPtr exterior("global.exterior");
    ride.OnLightInterpolatorValueChanged(m_Lights, value);
    // The one interpolated float goes into all three colour parts of the intensity.
    EXPECT_EQ(oxa::Vector3(0.5f, 0.5f, 0.5f), ai::LightsetGetIntensity(exterior));
    // Holds an unsigned number instead of a float; the intensity must stay at 0.5 and not become
    // 7.
    ozm_base::Any notAFloat(7u);
    ride.OnLightInterpolatorValueChanged(m_Lights, notAFloat);
    EXPECT_EQ(oxa::Vector3(0.5f, 0.5f, 0.5f), ai::LightsetGetIntensity(exterior)) << "other values are ignored";
}

TEST_F(ElevatorRideTest, LeavingWritesTheStopBackToTheVariables)
{
    Start("none", true, false);
    // Something else wrote the variable meanwhile: the ride's stop wins.
    ai::VariableSetValue(ResPtr("global.at_n040"), false);
    // The variables now say n190 while the ride stands at n040, so the checks can pass only if
    // leaving writes both of them.
    ai::VariableSetValue(ResPtr("global.at_n190"), true);
    Leave();
    bool atN040 = false, atN190 = true;
    ai::VariableGetValue(ResPtr("global.at_n040"), atN040);
    ai::VariableGetValue(ResPtr("global.at_n190"), atN190);
    EXPECT_TRUE(atN040);
    EXPECT_FALSE(atN190);
}

TEST_F(ElevatorRideTest, AWorldsRideSetsTheStopAndTheLightToggle)
{
    TestRide& ride = Start("w1_z02_n130");
    ride.RideTo(ai::WelkmoorJoyride::POSITION_N190);
    EXPECT_EQ(ai::WelkmoorJoyride::POSITION_N190, ride.GetElevatorPosition());
    // Setting the stop directly moves the elevator alone. The lever follows in neither the logic
    // nor here, so a world that wants them to agree has to move it.
    EXPECT_EQ(0, ride.GetLeverPosition(0)) << "the lever is the world's to move";

    tavik::VideoMarker light;
    std::strcpy(light.m_Name, "lights");
    // The toggle names the animation the next light marker plays: true gives 1 and false gives 0.
    for (bool toggle : {true, false}) {
        ride.ResetLights(toggle);
        ride.OnLightsetMarker(m_Lever0, &light);
        EXPECT_EQ(toggle ? 1u : 0u, m_Lights->CurrentAnimation()) << toggle;
    }

    Leave();
    bool atN040 = true, atN190 = false;
    ai::VariableGetValue(ResPtr("global.at_n040"), atN040);
    ai::VariableGetValue(ResPtr("global.at_n190"), atN190);
    // The variables follow the elevator's stop and not the lever, which still stands at 0.
    EXPECT_FALSE(atN040);
    EXPECT_TRUE(atN190);
}

// The player leaves the node while the ride's transition plays its video:
// the layers, the menus, the geometry faders and the hand come back as they
// were before it started.
TEST_F(ElevatorRideTest, LeftMidRideTheTransitionGivesBackWhatItTook)
{
    auto* panel = Add(new BuiltPanel(), "tp");
    panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
    auto* video = new tavik::Video();
    // The name and the panel's states container together make the path "global.tp.states.ride",
    // under which the transition looks the video up.
    video->SetName("ride");
    video->FileName("clips/ride.bik");
    panel->GetStatesContainer()->AddResource(video);
    video->Panel(panel);
    video->Initialize();
    video->FrameRate(25.0f);
    Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 200), "fade_in");
    auto* canTransit = new tavik::VariableResource();
    canTransit->SetName("can_transit");
    canTransit->InitValue(ozm_base::Any(true));
    tavik::Resource::GetResource("global.state.game")->AddResource(canTransit);
    auto* menu = static_cast<ai::AiMenuManager*>(ai::AiMenuManager::Create());
    Add(new ai::AiResource(menu), "menu_manager");
    // The hand's cursor where the user controls fade it out and in.
    auto* cursors = Add(new tavik::CursorResource(), "cursor");
    auto* hand = new tavik::CursorResource();
    hand->SetName("hand_cursor");
    cursors->AddResource(hand);
    // The fader's switches are static and outlast a single test, so this one is put into a known
    // state before Enable is used.
    ai::AiGeometryFader::IgnoreEnable(false);
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();

    TestRide& ride = Start();
    // Everything the transition will take is switched on first; otherwise something given back
    // could not be told from something that was never on.
    ai::AiGeometryFader::Enable(true);
    menu->Enabled(true);
    controls.ShowHand(true, true);
    ai::Transition& transition = ride.RideThroughTransition();
    // Copied before Leave, since the transition belongs to the ride and may not be asked
    // afterwards.
    const uint32_t first = transition.FirstLayerToHide();
    const uint32_t last = transition.LastLayerToHide();
    transition.StartNoFadeIn();
    Frame(40);
    // These have to hold before leaving means anything: the video runs, and the layers, menu,
    // faders and hand are really taken.
    ASSERT_TRUE(video->Playing());
    ASSERT_FALSE(ai::NevraNodeIsLayerIndexEnable(first));
    ASSERT_FALSE(menu->Enabled());
    ASSERT_FALSE(ai::AiGeometryFader::IsEnabled());
    ASSERT_FALSE(controls.IsHandShown());

    // One frame of 40 ms into the video, so its end has not come and the leaving itself has to
    // give everything back.
    Leave();
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());
    EXPECT_TRUE(menu->Enabled());
    EXPECT_TRUE(controls.IsHandShown());
    // The last layer belongs to the hidden range, so the loop includes it.
    for (uint32_t layer = first; layer <= last; ++layer)
        EXPECT_TRUE(ai::NevraNodeIsLayerIndexEnable(layer)) << "layer " << layer;
    // The video is run to its end after the ride has gone, to show that no listener left on it
    // still asks for the other node.
    PlayOut(*video);
    EXPECT_TRUE(TakeRequests().empty()) << "the ride given up asks for no change of node";
}

} // namespace
} // namespace ai_logic_test
