// The demo's second zone, reached through the chest room's gate once the
// chest is open: its nodes played by the walk, in this process for what
// the engine holds (the part watched up to the route after the zone), and in
// the game program for what the player sees. The zone's part of the walk
// is one block of the script; its frames are counted from the block's
// first one.

#include "DemoWalk.h"
#include "WalkProgram.h"

#include <ozm_ai_global/AiAutoSave.h>

#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <selk/ParticleSystem.h>

#include <cmath>
#include <utility>

namespace {

using namespace demo_test;

// The first frame of the zone's block in the walk script, and of the
// route's after it.
const uint32_t kZoneStart = WalkBlockStart("zone 2");
const uint32_t kZoneEnd = WalkBlockStart("route");

// The frames of the block the game program captures, each showing one node
// of the zone: the pool still before the first click on it and rippled
// after the clicks, the gallery with its depth of field, without it for a
// while, with it again, under the haze, turning under the motion blur, and
// still at the end of the turn.
const uint32_t kFountainCapture = kZoneStart + 120;
const uint32_t kPoolStillCapture = kZoneStart + 255;
const uint32_t kPoolRippledCapture = kZoneStart + 300;
const uint32_t kPoolCapture = kZoneStart + 380;
const uint32_t kLampBeforeCapture = kZoneStart + 470;
const uint32_t kLampCapture = kZoneStart + 560;
const uint32_t kGalleryCapture = kZoneStart + 1220;
const uint32_t kGalleryWithoutDepthCapture = kZoneStart + 1270;
const uint32_t kGalleryAgainCapture = kZoneStart + 1320;
const uint32_t kHazeCapture = kZoneStart + 1400;
const uint32_t kTurnCapture = kZoneStart + 1500;
const uint32_t kTurnedCapture = kZoneStart + 1650;
const bool kZoneCaptures = WalkProgramTest::Capture(
    {kFountainCapture, kPoolStillCapture, kPoolRippledCapture, kPoolCapture, kLampBeforeCapture, kLampCapture,
     kGalleryCapture,
     kGalleryWithoutDepthCapture, kGalleryAgainCapture, kHazeCapture, kTurnCapture, kTurnedCapture});
// The rows of a 640 x 480 capture the wide viewport covers.
constexpr uint32_t kViewTop = 35, kViewBottom = 395;

// How many pixels of the wide viewport two captures differ in.
size_t ViewDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t count = 0;
    for (size_t i = size_t(kViewTop) * 640; i < size_t(kViewBottom) * 640 && i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

// How many colours the wide viewport of a capture holds.
size_t ViewColours(const std::vector<uint32_t>& pixels)
{
    if (pixels.size() < size_t(kViewBottom) * 640)
        return 0;
    size_t widest = 0;
    return ColourCount(std::vector<uint32_t>(pixels.begin() + std::ptrdiff_t(kViewTop) * 640,
                                             pixels.begin() + std::ptrdiff_t(kViewBottom) * 640),
                       widest);
}

// The gallery's lit doorway, the brightest of its faces, in the upper and
// in the lower half of the wide viewport: it stands on the floor, from the
// view's bottom edge to below its top one.
std::pair<size_t, size_t> BrightHalves(const std::vector<uint32_t>& pixels)
{
    constexpr uint32_t middle = (kViewTop + kViewBottom) / 2;
    std::pair<size_t, size_t> halves{0, 0};
    for (uint32_t row = kViewTop; row < kViewBottom && size_t(row + 1) * 640 <= pixels.size(); ++row)
        for (uint32_t column = 0; column < 640; ++column) {
            const uint32_t pixel = pixels[size_t(row) * 640 + column];
            const uint32_t sum = ((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu);
            if (sum > 680)
                ++(row < middle ? halves.first : halves.second);
        }
    return halves;
}

// The zone's nodes as the walk meets them, watched up to the route.
struct ZoneTwoWatch : DemoWalk::Watch {
    static tavik::ParticleSystemBase* System(const char* path)
    {
        return dynamic_cast<tavik::ParticleSystemBase*>(tavik::Resource::GetResource(path));
    }

    // The pool's ripples: the largest height of its wave grid.
    static int32_t Wave(const char* path)
    {
        auto* water = dynamic_cast<tavik::WaterResource*>(tavik::Resource::GetResource(path));
        tavik::StateData* state = water ? water->GetCurrentState() : nullptr;
        const tavik::InteractiveOffsetProvider* ripples = state ? state->GetInteractionProvider() : nullptr;
        if (!ripples)
            return -1;
        int32_t highest = 0;
        for (uint32_t row = 0; row < ripples->GridSize(); ++row)
            for (uint32_t column = 0; column < ripples->GridSize(); ++column)
                highest = std::max(highest, std::abs(ripples->Element(row, column).height));
        return highest;
    }

    static tavik::OrvoModuleBase& Module() { return *tavik::OrvoModuleBase::GetSingletonInstanceFast(); }

    // The frame the node was first the current one, 0 when it never was.
    uint32_t Entered(const std::string& node) const
    {
        const auto found = m_Entered.find(node);
        return found == m_Entered.end() ? 0 : found->second;
    }

    void Frame(uint32_t frame) override
    {
        if (frame >= kZoneEnd)
            return;
        const std::string node = DemoWalk::CurrentNode();
        m_Entered.emplace(node, frame);
        if (ai::AiAutoSave::HasInstance()) {
            if (ai::AiAutoSave::GetInstance().IsDue() && !due)
                autosaveDue.push_back(frame);
            due = ai::AiAutoSave::GetInstance().IsDue();
        }
        if (frame % 10 == 0) {
            std::error_code missing;
            const fs::file_time_type written = fs::last_write_time(DemoWalk::Program().Native("save/autosave.ozms"), missing);
            if (!missing && written != autosaveTime) {
                autosaveTime = written;
                autosaves.push_back({frame, node});
            }
        }
        if (node == "w1_z02_n010") {
            if (tavik::ParticleSystemBase* fountain = System("w1_z02_n010.fountain")) {
                const uint32_t count = fountain->GetSelkBaseParticleSystem()->GetCurPartCount();
                if (m_Entered[node] == frame)
                    fountainAtEntry = count;
                fountainMost = std::max(fountainMost, count);
                fountainRunning = fountainRunning || fountain->IsRunning();
                fountainShown = fountainShown || fountain->IsVisible();
            }
        }
        if (node == "w1_z02_n020") {
            const int32_t wave = Wave("w1_z02_n020.pool");
            const bool clicked = !DemoWalk::s_PressFrames.empty() && DemoWalk::s_PressFrames.back() > m_Entered[node];
            if (!clicked)
                stillWave = std::max(stillWave, wave);
            else if (wave > 0 && waveFrame == 0) {
                waveFrame = frame;
                movedWave = wave;
            }
        }
        if (node == "w1_z02_n030") {
            auto* lamps = dynamic_cast<tavik::LightsetResource*>(tavik::Resource::GetResource("w1_z02_n030.lamps"));
            if (auto* flare = dynamic_cast<tavik::FlareResource*>(
                    tavik::Resource::GetResource("w1_z02_n030.window_flare"))) {
                flareFound = true;
                flarePitch = flare->GetPitch();
            }
            if (lamps) {
                oxa::Vector4 now(0.0f, 0.0f, 0.0f, 0.0f);
                lamps->GetCurrentIntensity(now);
                if (m_Entered[node] == frame)
                    lampsAtEntry = now;
                else if (lampsChanged == 0 && (now.x != lampsAtEntry.x || now.z != lampsAtEntry.z))
                    lampsChanged = frame;
                lampsAtEnd = now;
            }
        }
        if (node == "w1_z02_n050") {
            const tavik::DepthOfFieldEffect& depth = Module().GetDepthOfFieldEffect();
            if (depth.IsEnabled() && !depth.PassesPictureThrough()) {
                ++depthDrawn;
                depthAfterOff += depthOff != 0 ? 1 : 0;
            } else if (!depth.IsEnabled() && depth.GetTemporarelyDisabled()) {
                ++depthOff;
            }
            hazeOn += Module().GetHazeEffect().IsEnabled() ? 1 : 0;
            if (Module().GetBlurEffect().IsEnabled()) {
                ++blurOn;
                const float yaw = tavik::Camera::GetSingletonInstance()->GetYaw();
                blurYawFrom = blurYawFrom < 0.0f ? yaw : blurYawFrom;
                blurYawTo = yaw;
            }
        }
    }

    std::map<std::string, uint32_t> m_Entered;
    // The fountain as the player first meets it, and at its busiest.
    uint32_t fountainAtEntry = 0, fountainMost = 0;
    bool fountainRunning = false, fountainShown = false;
    // The pool's water before the player's first click there, and the
    // frame it first moved.
    int32_t stillWave = -1, movedWave = 0;
    uint32_t waveFrame = 0;
    // The lamp room's light before and after the lever, and the frame the
    // light changed.
    oxa::Vector4 lampsAtEntry{0.0f, 0.0f, 0.0f, 0.0f}, lampsAtEnd{0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t lampsChanged = 0;
    bool flareFound = false;
    float flarePitch = 0.0f;
    // In the gallery: the frames the depth of field drew through the chain
    // (on its depth images), was off for a while, and the haze and the
    // motion blur were on; the yaw the motion blur saw turning.
    uint32_t depthDrawn = 0, depthOff = 0, hazeOn = 0, blurOn = 0, depthAfterOff = 0;
    float blurYawFrom = -1.0f, blurYawTo = -1.0f;
    // The frames the autosave fell due at; the autosaves written (the frame
    // the file changed at, seen every ten frames, and the node the player
    // was on then).
    std::vector<uint32_t> autosaveDue;
    std::vector<std::pair<uint32_t, std::string>> autosaves;
    bool due = false;
    fs::file_time_type autosaveTime{};
};
const ZoneTwoWatch& kZoneTwo = DemoWalk::Watching<ZoneTwoWatch>();

using ZoneTwoWalkTest = DemoWalk;

TEST_F(ZoneTwoWalkTest, TheSecondZoneIsWalkedFromTheChestRoomsGate)
{
    const ZoneTwoWatch& walk = kZoneTwo;
    ASSERT_NE(0u, kZoneStart);
    ASSERT_GT(kZoneEnd, kZoneStart);
    ASSERT_TRUE(Played()) << Output();

    // The gate takes the player's click once the chest is open: the walk's
    // first part leaves the chest room for the menu and the interface bar,
    // the zone's block for the court.
    const uint32_t court = walk.Entered("w1_z02_n010");
    ASSERT_NE(0u, court) << "the gate never took the player to the fountain court";
    EXPECT_GT(court, kZoneStart);
    const auto request = std::find_if(s_RequestFrames.begin(), s_RequestFrames.end(),
                                      [&](const auto& asked) { return asked.second > kZoneStart; });
    ASSERT_NE(s_RequestFrames.end(), request);
    EXPECT_EQ("w1_z02_n010", request->first);
    EXPECT_TRUE(std::find(s_PressFrames.begin(), s_PressFrames.end(), request->second) != s_PressFrames.end() ||
                std::find(s_PressFrames.begin(), s_PressFrames.end(), request->second - 1) != s_PressFrames.end())
        << "the court was asked for at frame " << request->second << ", not at a click";

    // The fountain is full from the first frame: its record's steady state
    // was loaded with it, and the node's logic started it.
    EXPECT_GT(walk.fountainAtEntry, 100u);
    EXPECT_GE(walk.fountainMost, walk.fountainAtEntry);
    EXPECT_TRUE(walk.fountainRunning);
    EXPECT_TRUE(walk.fountainShown);

    // The pool lies still until the player clicks its water, which then
    // ripples from the click on.
    ASSERT_NE(0u, walk.Entered("w1_z02_n020")) << "the court never led on to the pool";
    EXPECT_EQ(0, walk.stillWave) << "the pool's water is not there, or moves before any click";
    ASSERT_NE(0u, walk.waveFrame) << "the clicks never rippled the pool";
    EXPECT_GT(walk.movedWave, 0);
    const auto press = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), walk.waveFrame);
    ASSERT_NE(s_PressFrames.begin(), press);
    EXPECT_LE(walk.waveFrame - *std::prev(press), 3u) << "the pool rippled at frame " << walk.waveFrame << ", not at a click";

    // The lamp room is lit warm until the player pulls its lever, which
    // turns its light cold; its window has a flare.
    ASSERT_NE(0u, walk.Entered("w1_z02_n030")) << "the pool never led on to the lamp room";
    EXPECT_TRUE(walk.flareFound);
    EXPECT_FLOAT_EQ(1.0f, walk.lampsAtEntry.x);
    EXPECT_FLOAT_EQ(0.7f, walk.lampsAtEntry.z);
    ASSERT_NE(0u, walk.lampsChanged) << "the lever never changed the room's light";
    EXPECT_FLOAT_EQ(0.3f, walk.lampsAtEnd.x);
    EXPECT_FLOAT_EQ(1.0f, walk.lampsAtEnd.z);
    EXPECT_NEAR(14.0f * 0.017453292f, walk.flarePitch, 1e-4f) << "the flare does not shine from the window";
    const auto pull = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), walk.lampsChanged);
    ASSERT_NE(s_PressFrames.begin(), pull);
    EXPECT_LE(walk.lampsChanged - *std::prev(pull), 3u) << "the light changed at frame " << walk.lampsChanged << ", not at a click";

    // The gallery's depth of field focuses through the chain on the node's
    // depth images, is off for a while and on again; the haze rises and
    // the motion blur follows the player's turn to the wall.
    ASSERT_NE(0u, walk.Entered("w1_z02_n050")) << "the lamp room never led on to the gallery";
    EXPECT_GT(walk.Entered("w1_z02_n050"), walk.Entered("w1_z02_n030"));
    EXPECT_GT(walk.depthDrawn, 50u) << "the depth of field never drew on the gallery's depth images";
    EXPECT_GT(walk.depthOff, 30u);
    EXPECT_GT(walk.depthAfterOff, 30u) << "the depth of field did not come back";
    EXPECT_GT(walk.hazeOn, 50u);
    EXPECT_GT(walk.blurOn, 10u);
    EXPECT_GT(std::fabs(walk.blurYawTo - walk.blurYawFrom), 45.0f) << "the motion blur was on, but not while the player turned";

    // The autosave falls due after 8 s of play and is made at the next node
    // the player comes to that is no menu's (a menu's starts the count
    // again): each autosave as its node was entered, one of them in the
    // zone.
    ASSERT_FALSE(walk.autosaves.empty()) << "no autosave was written";
    bool inTheZone = false;
    for (const auto& [frame, node] : walk.autosaves) {
        EXPECT_FALSE(node.starts_with("w6_")) << "an autosave was made in a menu at frame " << frame;
        const auto entered = std::upper_bound(s_ActivatedFrames.begin(), s_ActivatedFrames.end(), frame);
        ASSERT_NE(s_ActivatedFrames.begin(), entered);
        EXPECT_EQ(node, s_Activated[size_t(std::prev(entered) - s_ActivatedFrames.begin())]);
        EXPECT_LE(frame - *std::prev(entered), 20u) << "the autosave at frame " << frame << " was not made as "
                                                    << node << " was entered";
        const auto fellDue = std::upper_bound(walk.autosaveDue.begin(), walk.autosaveDue.end(), *std::prev(entered));
        EXPECT_NE(walk.autosaveDue.begin(), fellDue) << "the autosave at frame " << frame << " was never due";
        inTheZone = inTheZone || node.starts_with("w1_z02_");
    }
    EXPECT_TRUE(inTheZone) << "no autosave was made in the second zone";

    // The step on stone sounds as the player arrives in each of the three
    // nodes, and the footsteps play it again as he turns on the spot: the
    // court's turn to the fountain is more than a step's angle.
    const std::vector<std::string> calls = snd_test::RecordingEngine::Get().CallsStartingWith("SND_fn_");
    const auto step = std::find(calls.begin(), calls.end(), "SND_fn_hGetSoundEventHandleFromEditorId(65538)");
    ASSERT_NE(calls.end(), step) << "the step's sound was never asked for";
    const auto requests = std::count_if(step, calls.end(), [](const std::string& call) {
        return call.starts_with("SND_fn_lSendSoundRequest(");
    });
    EXPECT_GT(requests, 3) << "no footstep beside the arrivals' steps";

    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

// The game program plays the walk with captures of the zone's nodes: what
// each node shows is in its picture.
TEST_F(WalkProgramTest, TheSecondZonesNodesShowWhatTheyHold)
{
    ASSERT_TRUE(kZoneCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();

    // The fountain's drops, light blue and added over the court's dark stone
    // and sky, are the brightest blue the node shows: the court's own faces
    // hold no blue above three quarters.
    const std::vector<uint32_t> fountain = Picture(kFountainCapture);
    ASSERT_EQ(640u * 480u, fountain.size());
    const size_t drops = std::count_if(fountain.begin(), fountain.end(), [](uint32_t pixel) {
        const uint32_t red = (pixel >> 16) & 0xFFu, blue = pixel & 0xFFu;
        return blue > 0xC0u && blue > red + 0x10u;
    });
    EXPECT_GT(drops, 200u) << "the fountain's particles are not drawn";

    // The lamp room's light set lights its walls: warm before the lever
    // (more red than blue on the wall left of the window), cold after it
    // (more blue than red), where the flare alone would leave the walls as
    // they were.
    const std::vector<uint32_t> warm = Picture(kLampBeforeCapture);
    const std::vector<uint32_t> cold = Picture(kLampCapture);
    ASSERT_EQ(640u * 480u, warm.size());
    ASSERT_EQ(640u * 480u, cold.size());
    const auto wall = [](const std::vector<uint32_t>& pixels, int shift) {
        double sum = 0.0;
        for (uint32_t y = 200; y < 380; ++y)
            for (uint32_t x = 20; x < 150; ++x)
                sum += static_cast<double>((pixels[size_t(y) * 640 + x] >> shift) & 0xFFu);
        return sum / (180.0 * 130.0);
    };
    EXPECT_GT(wall(warm, 16), wall(warm, 0) + 5.0) << "the lamp room's walls are not lit warm";
    EXPECT_GT(wall(cold, 0), wall(cold, 16) + 5.0) << "the lever's light set does not light the walls";

    const auto capture = [&](uint32_t frame) {
        std::vector<uint32_t> pixels = Picture(frame);
        EXPECT_EQ(640u * 480u, pixels.size()) << "frame " << frame;
        return pixels;
    };
    // The pool's ripples are drawn: the water under the clicks moves the
    // basin's tiles.
    EXPECT_GT(ViewDifference(capture(kPoolStillCapture), capture(kPoolRippledCapture)), 1000u)
        << "the pool's ripples are not drawn";

    // The depth of field draws through the chain: the gallery with it is
    // another picture than without it, blurred (more colours than the
    // painted faces hold), and so again once it is back.
    const std::vector<uint32_t> gallery = capture(kGalleryCapture);
    const std::vector<uint32_t> plain = capture(kGalleryWithoutDepthCapture);
    const std::vector<uint32_t> again = capture(kGalleryAgainCapture);
    EXPECT_GT(ViewDifference(gallery, plain), 20000u) << "the depth of field changes nothing of the picture";
    EXPECT_GT(ViewColours(gallery), 2 * ViewColours(plain)) << "the depth of field blurs nothing";
    EXPECT_GT(ViewDifference(again, plain), 20000u);
    // Drawn by the depth of field as the chain's last pass or not, the
    // gallery stands upright: its doorway fills more of the view's lower
    // half than of its upper one.
    for (const std::vector<uint32_t>* view : {&gallery, &plain, &again}) {
        const auto [upper, lower] = BrightHalves(*view);
        EXPECT_GT(lower, upper + upper / 4) << "the gallery is upside down: " << upper << " bright pixels above, "
                                            << lower << " below";
    }
    // The haze glows over the gallery; the turn smears the hall's pillars
    // into far more colours than the still wall shows once it is over.
    EXPECT_GT(ViewDifference(capture(kHazeCapture), again), 20000u) << "the haze is not drawn";
    EXPECT_GT(ViewColours(capture(kTurnCapture)), 4 * ViewColours(capture(kTurnedCapture)))
        << "the motion blur is not drawn";
}

} // namespace
