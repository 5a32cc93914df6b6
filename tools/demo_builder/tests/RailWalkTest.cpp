// The sluice's part of the walk, from the gallery as the effects left it:
// its door leads to the sluice room, where the player drags the lever up
// its slot (a cursor rail whose hotspot is the slot), the sluice's video
// following the rail through the room's generic rail and its sounds played
// by the room's sound rail; let go past half way, the shutter runs open by
// itself; the arch leads back to the gallery. Watched in this process for
// what the engine holds, and captured by the game program for what the
// player sees. The part is one block of the walk's script; its frames are
// counted from the block's first one.

#include "DemoWalk.h"
#include "ProgramRun.h"
#include "WalkProgram.h"

#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>
#include <ozm_tavik/RailResource.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace demo_test;

const uint32_t kRailStart = WalkBlockStart("rail");
// The press on the lever at the bottom of its slot, the last move of the
// first drag, the first of the second, and the lever let go.
const uint32_t kGrab = kRailStart + 310;
const uint32_t kFirstDragEnd = kRailStart + 322;
const uint32_t kSecondDrag = kRailStart + 360;
const uint32_t kLetGo = kRailStart + 380;
// The frames the game program captures: the sluice shut with the cursor on
// the lever, half open while the lever is held still, and open once the
// shutter ran on by itself.
const uint32_t kShutCapture = kGrab - 5;
const uint32_t kHalfCapture = kSecondDrag - 5;
const uint32_t kOpenCapture = kLetGo + 40;
const bool kRailCaptures = WalkProgramTest::Capture({kShutCapture, kHalfCapture, kOpenCapture});
const uint32_t kQuitStart = WalkBlockStart("quit");
const uint32_t kWalkEnd = kQuitStart + 400;
// The block after the rail's, where its part is over.
const uint32_t kRailEnd = WalkBlockStart("options");

constexpr const char* kSluice = "w1_z02_n040";
constexpr const char* kGallery = "w1_z02_n050";

float F32(const char* path)
{
    auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path));
    const float* value = variable ? variable->GetValue()->Get<float>() : nullptr;
    return value ? *value : -1.0f;
}

// The share of the sluice's window lit by the channel's pale blue in a
// 640 x 480 picture of the room facing its wall.
double SluiceLit(const std::vector<uint32_t>& pixels, uint32_t frame)
{
    EXPECT_EQ(640u * 480u, pixels.size()) << frame;
    if (pixels.size() != 640u * 480u)
        return -1.0;
    size_t count = 0, all = 0;
    for (uint32_t y = 165; y < 270; ++y)
        for (uint32_t x = 255; x < 330; ++x) {
            const uint32_t pixel = pixels[size_t(y) * 640 + x];
            const uint32_t red = (pixel >> 16) & 0xFFu, blue = pixel & 0xFFu;
            count += blue > 0xD0u && red > 0x90u;
            ++all;
        }
    return double(count) / double(all);
}

const snd::Sound* SoundNamed(const char* name)
{
    snd::Manager* sound = snd::Manager::GetActive();
    return sound ? sound->GetLoader().GetSound(name) : nullptr;
}

struct RailWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame < kRailStart || frame >= kRailEnd)
            return;
        if (DemoWalk::CurrentNode() != kSluice) {
            if (enteredFrame != 0 && leftFrame == 0)
                leftFrame = frame;
            return;
        }
        if (enteredFrame == 0) {
            enteredFrame = frame;
            beforePlayOver = DemoWalk::U32("global.state.soundrail.m_beforePlayOver");
            timeCheckDistance = DemoWalk::U32("global.state.soundrail.m_timeCheckDistance");
            fadeIn = F32("global.state.soundrail.m_fadeInValue");
            fadeOut = F32("global.state.soundrail.m_fadeOutValue");
        }
        auto* rail = dynamic_cast<tavik::RailResource*>(tavik::Resource::GetResource("w1_z02_n040.lever_rail"));
        ai::ResPtr video("w1_z02_n040.sluice_lever");
        ai::ResPtr logic("w1_z02_n040.lever_sound");
        auto* sounds = logic.Exist() ? dynamic_cast<ai::AiSoundRail*>(ai::Ai::GetAiInstance(logic)) : nullptr;
        if (!rail || !video.Exist() || !sounds)
            return;
        const float position = rail->GetControlPoint();
        const uint32_t shown = ai::VideoGetCurrentFrame(video);
        const bool open = DemoWalk::Bool("global.state.demo.sluice_open");
        if (open && openFrame == 0) {
            openFrame = frame;
            positionWhenOpen = position;
        }
        if (ai::ResPtr slot("w1_z02_n040.slot"); slot.Exist())
            slotTakenAtEnd = ai::GeometryIsEnable(slot);
        const uint32_t first = ai::VideoGetStartFrame(video), last = ai::VideoGetStopFrame(video) - 1;
        lastFrame = last;
        if (rail->IsGrabbed()) {
            if (grabFrame == 0) {
                grabFrame = frame;
                shownAtGrab = shown;
            }
            highest = std::max(highest, position);
            // While dragged the video shows the frame of the rail's place.
            const uint32_t expected = ai::VideoPositionToFrameNumber(first, last, position);
            farthestFromRail = std::max(farthestFromRail, std::abs(int(shown) - int(expected)));
            const float volume = sounds->GetCurrentVolume();
            loudest = std::max(loudest, volume);
            quietest = std::min(quietest, volume);
            if (frame > kFirstDragEnd && frame < kSecondDrag) {
                heldAt = position;
                if (sounds->IsSilenced() && silencedFrame == 0)
                    silencedFrame = frame;
            }
            const snd::Sound* grind = SoundNamed("sluice_grind");
            grindHeard = grindHeard || (grind && grind->IsPlaying());
            letGoAt = position;
            shownAtLetGo = shown;
        } else if (grabFrame != 0) {
            if (releaseFrame == 0)
                releaseFrame = frame;
            if (ai::VideoIsPlaying(video)) {
                runFrames += 1;
                runVolume = sounds->GetCurrentVolume();
                expectedRunVolume = sounds->RunVolume(last + 1 - shownAtLetGo);
            }
        }
        const auto heard = [&](const char* name, uint32_t& started, uint32_t& shownThen) {
            const snd::Sound* sound = SoundNamed(name);
            if (sound && sound->IsPlaying() && started == 0) {
                started = frame;
                shownThen = shown;
            }
        };
        heard("sluice_notch", notchFrame, notchShown);
        heard("sluice_thud", thudFrame, thudShown);
        lastShown = shown;
        lastPosition = position;
    }

    // The frames the player came into the sluice room and left it, and
    // the sound rails' shared tuning then.
    uint32_t enteredFrame = 0, leftFrame = 0, beforePlayOver = 0, timeCheckDistance = 0;
    float fadeIn = -1.0f, fadeOut = -1.0f;
    // The lever: the frame it was grabbed and let go, the video's frame
    // then, the highest place of the rail while grabbed, its place while
    // held still between the drags and when let go, and at the end.
    uint32_t grabFrame = 0, releaseFrame = 0, shownAtGrab = 0, shownAtLetGo = 0, lastShown = 0, lastFrame = 0;
    float highest = 0.0f, heldAt = -1.0f, letGoAt = -1.0f, lastPosition = -1.0f;
    // The frame the sluice's state became open, and the rail's place then;
    // whether the lever's slot still took the cursor at the end.
    uint32_t openFrame = 0;
    float positionWhenOpen = -1.0f;
    bool slotTakenAtEnd = true;
    // The most frames the video's frame lay from the rail's place.
    int farthestFromRail = 0;
    // The sound rail while the lever was dragged: its loudest and quietest
    // volume, the frame it silenced the loop while the lever was held still;
    // the loop heard; the run after the release: its frames and volume, and
    // the volume the run's length asks for.
    float loudest = -200.0f, quietest = 200.0f, runVolume = 1.0f, expectedRunVolume = -1.0f;
    uint32_t silencedFrame = 0, runFrames = 0;
    bool grindHeard = false;
    // The one-shot sounds: the frame each first played, and the video's
    // frame then.
    uint32_t notchFrame = 0, notchShown = 0, thudFrame = 0, thudShown = 0;
};
const RailWatch& kRail = DemoWalk::Watching<RailWatch>();

using RailWalkTest = DemoWalk;

TEST_F(RailWalkTest, TheLeverDragsTheSluicesVideoAndItsSoundsAlongItsRail)
{
    const RailWatch& walk = kRail;
    ASSERT_NE(0u, kRailStart);
    ASSERT_TRUE(Played()) << Output();
    EXPECT_LT(LastFrame(), kWalkEnd) << "the walk did not end through the menu's quit";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();

    // The gallery's door leads to the sluice room, its arch back.
    ASSERT_NE(0u, walk.enteredFrame) << "the gallery's door never led to the sluice room";
    EXPECT_LT(walk.enteredFrame, kRailStart + 60);
    ASSERT_NE(0u, walk.leftFrame) << "the arch never led back";
    const std::vector<std::string> activated = ActivatedBefore(kRailEnd);
    ASSERT_GE(activated.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{kGallery, kSluice, kGallery}),
              std::vector<std::string>(activated.end() - 3, activated.end()));

    // The press on the slot grabs the rail at the lever's rest, the drag
    // takes it up, held still part way and let go past half way; the
    // release runs the shutter open and puts the rail at its end.
    ASSERT_NE(0u, walk.grabFrame) << "the lever was never grabbed";
    EXPECT_LE(walk.grabFrame - kGrab, 2u);
    EXPECT_EQ(1u, walk.shownAtGrab);
    EXPECT_GT(walk.heldAt, 0.2f);
    EXPECT_LT(walk.heldAt, walk.letGoAt - 0.1f);
    EXPECT_GT(walk.letGoAt, 0.5f);
    EXPECT_LT(walk.letGoAt, 1.0f);
    ASSERT_NE(0u, walk.releaseFrame);
    EXPECT_LE(walk.releaseFrame - kLetGo, 2u);
    EXPECT_FLOAT_EQ(1.0f, walk.lastPosition) << "the rail did not follow the shutter to its end";
    // The sluice is open from the moment the run after the release reaches
    // the video's last frame, and the rail with it its end, never before (a
    // touch of the lever, a drag); from then on the lever is no longer taken.
    ASSERT_NE(0u, walk.openFrame) << "the shutter ran open and the state never said so";
    EXPECT_GT(walk.openFrame, walk.releaseFrame);
    EXPECT_FLOAT_EQ(1.0f, walk.positionWhenOpen);
    EXPECT_FALSE(walk.slotTakenAtEnd);
    EXPECT_EQ(walk.lastFrame, walk.lastShown);
    // The video's frame followed the rail's place all along the drag.
    EXPECT_LE(walk.farthestFromRail, 1);

    // The loop is heard while the lever moves, at the drag's volume: no
    // louder than full and no quieter than the quietest drag (-20 dB); held
    // still for longer than the shared window (200 ms), the loop fades out.
    EXPECT_TRUE(walk.grindHeard) << "the loop was never heard";
    EXPECT_LE(walk.loudest, 0.0f);
    EXPECT_GE(walk.quietest, -20.0f);
    ASSERT_NE(0u, walk.silencedFrame) << "holding the lever still did not silence the loop";
    EXPECT_GE(walk.silencedFrame, kFirstDragEnd + 8);
    EXPECT_LE(walk.silencedFrame, kFirstDragEnd + 14);
    // The run after the release at the volume its frames ask for.
    EXPECT_GT(walk.runFrames, 0u);
    EXPECT_NEAR(walk.expectedRunVolume, walk.runVolume, 1e-3f);
    // The notch plays as the video passes frame 12 going up, the thud as
    // it reaches frame 24, the top.
    ASSERT_NE(0u, walk.notchFrame) << "the notch was never heard";
    EXPECT_GE(walk.notchShown, 12u);
    EXPECT_LT(walk.notchShown, 16u);
    EXPECT_LT(walk.notchFrame, walk.releaseFrame);
    ASSERT_NE(0u, walk.thudFrame) << "the thud was never heard";
    EXPECT_GE(walk.thudShown, 24u);
    EXPECT_GT(walk.thudFrame, walk.releaseFrame);

    // The shared tuning of the sound rails, as the global state holds it.
    EXPECT_EQ(50u, walk.beforePlayOver);
    EXPECT_EQ(200u, walk.timeCheckDistance);
    EXPECT_FLOAT_EQ(0.1f, walk.fadeIn);
    EXPECT_FLOAT_EQ(0.4f, walk.fadeOut);
}

// The game program plays the walk: the sluice's window dark behind its
// shutter with the lever at the bottom of its slot, then half lit while the
// lever is held half way, then all lit once the shutter ran open.
TEST_F(WalkProgramTest, TheSluicesShutterRisesWithItsLever)
{
    ASSERT_TRUE(kRailCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    const auto lit = [](uint32_t frame) { return SluiceLit(Picture(frame), frame); };
    EXPECT_LT(lit(kShutCapture), 0.05) << "the shutter is not shut";
    const double half = lit(kHalfCapture);
    EXPECT_GT(half, 0.2) << "the shutter did not rise with the lever";
    EXPECT_LT(half, 0.8);
    EXPECT_GT(lit(kOpenCapture), 0.95) << "the shutter did not run open";
}

// The game program started in the sluice room: the lever pressed, dragged a
// little way up and let go, falls back with the shutter; out by the arch to
// the gallery and back through its door, the room shows the shutter as the
// player left it, shut, and the lever is his to drag again.
TEST(DemoProgramTest, ASluiceLeverLetGoBelowHalfWayLeavesTheShutterShutOnTheWayBack)
{
    const oxa::test::TempFolder work("demo-sluice-fall");
    work.WriteText("sluice.script", "150 move 100 0\n200 buttondown 0\n204 move 0 -8\n206 move 0 -8\n"
                                    "220 buttonup 0\n300 move -540 140\n320 buttondown 0\n322 buttonup 0\n"
                                    "340 buttondown 0\n342 buttonup 0\n900 move 0 -100\n920 buttondown 0\n"
                                    "922 buttonup 0\n940 buttondown 0\n942 buttonup 0\n1300 close\n");
    constexpr uint32_t kDragged = 215, kFallen = 299, kBack = 1250;
    const ProgramRun run({"-input.script", work.Native("sluice.script"), "-input.frame_time", "20",
                          "-set_initial_context", kSluice, "-capture.folder", work.Native("captures"),
                          "-capture.frames", std::to_string(kDragged) + "," + std::to_string(kFallen) + "," +
                                                 std::to_string(kBack),
                          "-Detection.GameOptions.SuggestedResX", "640", "-Detection.GameOptions.SuggestedResY",
                          "480", "-platform.save_dir",
                          oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    const auto lit = [&](uint32_t frame) {
        uint32_t width = 0, height = 0;
        return SluiceLit(DecodeImage(work.Native("captures/" + CaptureName(frame)), width, height), frame);
    };
    EXPECT_GT(lit(kDragged), 0.05) << "the shutter did not rise with the lever";
    EXPECT_LT(lit(kFallen), 0.05) << "the shutter did not fall back";
    EXPECT_LT(lit(kBack), 0.05) << "the sluice came back open";
}

} // namespace
