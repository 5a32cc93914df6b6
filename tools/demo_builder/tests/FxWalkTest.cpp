// The effects' part of the walk, from the courtyard as the help map's load
// left it: the travel panel to the chest room, through its gate to the
// fountain court, where pollen floats beside the basin and the hand takes a
// grain out of the air, carries it and loses it in a puff; then the lamp
// room's vision through the amulet. Before it, the walk's first part shows
// the chest room through the camera's lens. Watched in this process for what
// the engine holds, and captured by the game program for what the player
// sees. The effects' part is one block of the walk's script; its frames are
// counted from the block's first one.

#include "DemoWalk.h"
#include "WalkProgram.h"

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ParticleSystem.h>

#include <nevra/Node.h>

#include <selk/ParticleSystem.h>

namespace {

using namespace demo_test;

// The first frame of the effects' block in the walk script, and the frame
// of its move to the chest room's gate once the travel panel took the
// player there.
const uint32_t kFxStart = WalkBlockStart("fx");
const uint32_t kGate = kFxStart + 220;
// The cursor's last move towards the pollen, before it rises into it.
const uint32_t kReachOut = kGate + 85;
// The frames the game program captures: the hand under the pollen, the
// grain carried to the right of it, and the puff it left.
const uint32_t kPollenCapture = kGate + 86;
const uint32_t kCarriedCapture = kGate + 140;
const uint32_t kPuffCapture = kGate + 166;
// The walk's first part opens the interface bar's camera at frame 640 in
// the chest room: the frames just before and once its lens has faded in;
// the camera is put away before the interface's block.
constexpr uint32_t kLensClosedCapture = 630;
constexpr uint32_t kLensCapture = 655;
const uint32_t kFirstPartEnd = WalkBlockStart("interface");
// The lamp room once its turn is over, and a moment after the bar's
// "Amulet" was clicked there: its vision half-way into its grey.
const uint32_t kLampCapture = kGate + 460;
const uint32_t kVisionCapture = kGate + 500;
const bool kFxCaptures = CursorWalkProgramTest::Capture(
    {kLensClosedCapture, kLensCapture, kPollenCapture, kCarriedCapture, kPuffCapture, kLampCapture, kVisionCapture});
// The effects' block ends where the quit's begins; the walk has quit
// through the menu after this frame.
const uint32_t kQuitStart = WalkBlockStart("quit");
const uint32_t kWalkEnd = kQuitStart + 400;

constexpr const char* kCourt = "w1_z02_n010";
constexpr const char* kLampRoom = "w1_z02_n030";

oxa::Vector3 Translation(const nevra::Node& node)
{
    const oxa::Matrix44& m = *node.GetLocalMatrix();
    return oxa::Vector3(m.m[3], m.m[7], m.m[11]);
}

// How far `point` lies from the ray from the eye along `look`.
float FromRay(const oxa::Vector3& point, const oxa::Vector3& look)
{
    const float length = look.GetLength();
    if (!(length > 0.0f))
        return point.GetLength();
    const oxa::Vector3 along = look * (point.Dot(look) / (length * length));
    return (point - along).GetLength();
}

bool Bool(const char* path)
{
    auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path));
    const bool* value = variable ? variable->GetValue()->Get<bool>() : nullptr;
    return value && *value;
}

// The camera's lens in the walk's first part, and the effects' block.
struct FxWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame > kLensClosedCapture && frame < kFirstPartEnd) {
            auto* rim = dynamic_cast<tavik::GeometryResource*>(
                tavik::Resource::GetResource("global.camera_lens_highlight"));
            rimLoaded = rimLoaded || rim;
            rimHidden = rimHidden && (!rim || !rim->IsVisible());
            lensFrames += tavik::OrvoModuleBase::GetSingletonInstance()->GetLensEffect().IsEnabled() ? 1 : 0;
        }
        if (Bool("global.state.amulet.is_found") && foundFrame == 0)
            foundFrame = frame;
        if (frame < kFxStart || frame >= kQuitStart)
            return;
        const std::string node = DemoWalk::CurrentNode();
        if (node == kLampRoom) {
            if (lampFrame == 0)
                lampFrame = frame;
            const bool vision = tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect().IsEnabled();
            if (vision) {
                visionFrames += 1;
                visionEnd = frame;
                if (visionStart == 0)
                    visionStart = frame;
            }
        } else if (lampFrame != 0 && lampLeft == 0) {
            // The room counts its visions as the player leaves it.
            lampLeft = frame;
            visionsCounted = DemoWalk::U32("global.state.personality_test.player_personality_Amulet");
            visionOnAfterLamp = tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect().IsEnabled();
        }
        if (node != kCourt)
            return;
        ai::ResPtr system("w1_z02_n010.pollen");
        ai::ResPtr renderer("w1_z02_n010.pollen.renderer");
        if (!system.Exist() || !ai::AiCarryParticle::HasInstance())
            return;
        const uint32_t count = ai::ParticleSystemGetCurPartCount(system);
        if (courtFrame == 0) {
            courtFrame = frame;
            pollenAtEntry = count;
            geometrySystem = system.IsInstanceOf(tavik::GeometryParticleSystem::GetStaticType());
            for (uint32_t i = 0; i < count; ++i) {
                const nevra::Node* particle = ai::PSRendererGeometryGetGeometryNode(renderer, i);
                grainsShown = grainsShown && particle && particle->GetChildrenCount() == 1;
            }
        }
        const ai::AiCarryParticle& carry = ai::AiCarryParticle::GetInstance();
        auto* dummy = dynamic_cast<tavik::NevraNodeResource*>(tavik::Resource::GetResource("w1_z02_n010.hand_dummy"));
        if (carry.GetPickType() == ai::AiCarryParticle::PICK_TYPE_CARRIED && lostFrame == 0 && dummy) {
            const nevra::Node* carried = carry.GetCarriedNode();
            rode = rode && carried && carried->GetFather() == dummy->GetNode() && carried->GetChildrenCount() == 1;
            lastAt = Translation(*dummy->GetNode());
            farthest = std::max(farthest, FromRay(lastAt, ai::CursorGetLookAtVector()));
            if (pickFrame == 0) {
                pickFrame = frame;
                takenAt = lastAt;
            }
        }
        if (pickFrame != 0 && lostFrame == 0 && carry.GetPickType() != ai::AiCarryParticle::PICK_TYPE_CARRIED)
            lostFrame = frame;
        auto* puff = dynamic_cast<tavik::ParticleSystemBase*>(tavik::Resource::GetResource("w1_z02_n010.pollen_puff"));
        const uint32_t motes = puff ? puff->GetSelkBaseParticleSystem()->GetCurPartCount() : 0;
        puffMost = std::max(puffMost, motes);
        if (motes > 0 && puffFrame == 0) {
            puffFrame = frame;
            ai::ResPtr emitter("w1_z02_n010.pollen_puff.emitter");
            oxa::Matrix44 place;
            ai::PSPositionalGetGlobalMatrix(emitter, place);
            puffAt = oxa::Vector3(place.m[3], place.m[7], place.m[11]);
        }
    }

    // The pollen at the court's first frame in the block: its particles,
    // and whether each live one's node shows a copy of the grain.
    uint32_t courtFrame = 0, pollenAtEntry = 0;
    bool geometrySystem = false, grainsShown = true;
    // The carried grain: the frames it was taken and lost, whether it rode
    // on the hand's dummy showing a grain, the least agreement of the
    // dummy's place from the cursor's ray, and the dummy's place when the
    // grain was taken and last carried.
    uint32_t pickFrame = 0, lostFrame = 0;
    bool rode = true;
    float farthest = 0.0f;
    oxa::Vector3 takenAt{0, 0, 0}, lastAt{0, 0, 0};
    // The puff: the frame it first had particles, the most at once, and its
    // emitter's place then.
    uint32_t puffFrame = 0, puffMost = 0;
    oxa::Vector3 puffAt{0, 0, 0};
    // The amulet: the frame it was found; the lamp room's vision in the
    // block: the frames the player was in the room, the amulet effect's
    // frames there, and the visions counted once he left.
    uint32_t foundFrame = 0, lampFrame = 0, lampLeft = 0, visionStart = 0, visionEnd = 0, visionFrames = 0;
    uint32_t visionsCounted = 0;
    bool visionOnAfterLamp = true;
    // The camera's lens: the frames it was on, and whether its rim stayed
    // hidden in the scene meanwhile (the effect shows it only for its draw).
    uint32_t lensFrames = 0;
    bool rimHidden = true, rimLoaded = false;
};
const FxWatch& kFx = DemoWalk::Watching<FxWatch>();

using FxWalkTest = DemoWalk;

TEST_F(FxWalkTest, TheHandTakesAGrainOfPollenCarriesItAndLosesItInAPuff)
{
    const FxWatch& walk = kFx;
    ASSERT_NE(0u, kFxStart);
    ASSERT_TRUE(Played()) << Output();
    EXPECT_LT(LastFrame(), kWalkEnd) << "the walk did not end through the menu's quit";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();

    // The camera's lens is on while the camera is open, its rim a model of
    // the global context that only the effect shows.
    EXPECT_TRUE(walk.rimLoaded);
    EXPECT_TRUE(walk.rimHidden);
    EXPECT_GT(walk.lensFrames, 10u) << "the camera's lens never came on";

    // The pollen floats from the court's first frame (the steady state of
    // its record), each grain a copy of the model the logic gave the
    // system's renderer.
    ASSERT_NE(0u, walk.courtFrame) << "the gate never took the player to the fountain court";
    EXPECT_TRUE(walk.geometrySystem);
    EXPECT_GE(walk.pollenAtEntry, 10u);
    EXPECT_TRUE(walk.grainsShown) << "a particle's node shows no grain";

    // Touched from below by the rising hand, a grain is taken: it rides on
    // the hand's dummy where the cursor points (no farther from its ray than
    // the reach of the hand, 0.35), and follows the hand to the right.
    ASSERT_NE(0u, walk.pickFrame) << "the hand never took a grain";
    EXPECT_GT(walk.pickFrame, kReachOut);
    EXPECT_TRUE(walk.rode) << "the grain did not ride on the hand's dummy";
    EXPECT_LE(walk.farthest, 0.36f) << "the grain left the cursor's ray";
    EXPECT_GT(walk.lastAt.x - walk.takenAt.x, 0.3f) << "the grain did not follow the hand";
    EXPECT_NEAR(walk.takenAt.GetLength(), walk.lastAt.GetLength(), 0.05f) << "the grain came nearer or went farther";

    // Its life in the hand at this node is one second: then it bursts into
    // the puff where it was.
    ASSERT_NE(0u, walk.lostFrame) << "the grain never left the hand";
    EXPECT_NEAR(50.0, double(walk.lostFrame - walk.pickFrame), 2.0);
    ASSERT_NE(0u, walk.puffFrame) << "no puff where the grain was lost";
    EXPECT_LE(walk.puffFrame - walk.lostFrame, 2u);
    EXPECT_GE(walk.puffMost, 20u);
    EXPECT_LT((walk.puffAt - walk.lastAt).GetLength(), 0.1f) << "the puff is not where the grain was";

    // The lamp room offers its vision on the bar's "Amulet" (the player has
    // the amulet from the start), whose click shows it: the amulet effect on
    // for its curves' 2.4 s, off again before the player leaves, and the
    // vision counted.
    EXPECT_NE(0u, walk.foundFrame);
    ASSERT_NE(0u, walk.lampFrame) << "the walk never came back to the lamp room";
    ASSERT_NE(0u, walk.visionStart) << "the lamp room's vision never showed";
    const auto call = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), walk.visionStart);
    ASSERT_NE(s_PressFrames.begin(), call);
    EXPECT_GT(*std::prev(call), walk.lampFrame);
    EXPECT_LE(walk.visionStart - *std::prev(call), 3u)
        << "the vision began at frame " << walk.visionStart << ", not at a click";
    EXPECT_NEAR(120.0, double(walk.visionFrames), 6.0);
    EXPECT_EQ(walk.visionFrames, walk.visionEnd - walk.visionStart + 1) << "the vision stopped and started again";
    EXPECT_LT(walk.visionEnd + 1, walk.lampLeft);
    EXPECT_FALSE(walk.visionOnAfterLamp);
    EXPECT_EQ(1u, walk.visionsCounted);
}

// The game program plays the walk with captures of what the player sees,
// the hand among it (this run draws the cursor into its captures): the chest room through the camera's lens, the pollen
// beside the basin, a gold grain carried in the hand to its right, then no
// grain there; the lamp room, then its vision through the amulet.
TEST_F(CursorWalkProgramTest, TheGrainIsSeenInTheHandAndThenGone)
{
    ASSERT_TRUE(kFxCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Run().Output())) << Run().Output();

    // Gold: the grains' lit faces; neither the hand's skin nor the court's
    // stone and sky, nor the fountain's drops.
    const auto gold = [](uint32_t pixel) {
        const uint32_t red = (pixel >> 16) & 0xFFu, green = (pixel >> 8) & 0xFFu, blue = pixel & 0xFFu;
        return red > 0x90u && green > 0x60u && blue < 0x40u && red > blue + 0x70u;
    };
    // The gold pixels of a capture in the columns from `from` to `to`
    // (fractions of the width).
    const uint32_t width = 640;
    const auto goldIn = [&](const std::vector<uint32_t>& pixels, double from, double to) {
        size_t count = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const double column = double(i % width) / width;
            count += column >= from && column < to && gold(pixels[i]);
        }
        return count;
    };
    const auto capture = [&](uint32_t frame) {
        std::vector<uint32_t> pixels = Picture(frame);
        EXPECT_EQ(640u * 480u, pixels.size()) << frame;
        return pixels;
    };
    const std::vector<uint32_t> pollen = capture(kPollenCapture);
    const std::vector<uint32_t> carried = capture(kCarriedCapture);
    const std::vector<uint32_t> puff = capture(kPuffCapture);
    ASSERT_FALSE(pollen.empty() || carried.empty() || puff.empty());
    // The pollen: gold in the left third, none yet where the hand will carry
    // a grain.
    EXPECT_GT(goldIn(pollen, 0.0, 0.3), 100u) << "the pollen is not drawn";
    const double carriedFrom = 0.3, carriedTo = 0.37;
    EXPECT_LT(goldIn(pollen, carriedFrom, carriedTo), 5u);
    // The grain in the hand, where the pollen never was; then gone.
    EXPECT_GT(goldIn(carried, carriedFrom, carriedTo), 15u) << "no grain in the hand";
    EXPECT_LT(goldIn(puff, carriedFrom, carriedTo), 5u) << "the grain stayed where it was lost";

    // The camera's lens: the chest room seen through it, its brass rim drawn
    // over the left edge of the view, where the room's green shows before.
    const auto brassAtLeft = [&](const std::vector<uint32_t>& pixels) {
        size_t count = 0;
        for (uint32_t y = 40; y < 390; ++y)
            for (uint32_t x = 0; x < 40; ++x) {
                const uint32_t pixel = pixels[size_t(y) * width + x];
                const uint32_t red = (pixel >> 16) & 0xFFu, green = (pixel >> 8) & 0xFFu, blue = pixel & 0xFFu;
                count += red >= 0x30u && red > green + 0x0Cu && green > blue + 0x0Cu && blue < 0x40u;
            }
        return count;
    };
    const std::vector<uint32_t> closed = capture(kLensClosedCapture);
    const std::vector<uint32_t> lens = capture(kLensCapture);
    ASSERT_FALSE(closed.empty() || lens.empty());
    EXPECT_EQ(0u, brassAtLeft(closed));
    EXPECT_GT(brassAtLeft(lens), 40u * 350u / 2) << "the lens's rim is not drawn";
    size_t widest = 0;
    EXPECT_GT(ColourCount(lens, widest), 50u) << "the view is not seen through the lens";

    // The vision: the lamp room's colours greyed in the middle of the view
    // (the amulet effect's saturation), against the room as it was.
    const auto colourfulness = [&](const std::vector<uint32_t>& pixels) {
        double sum = 0.0;
        size_t count = 0;
        for (uint32_t y = 120; y < 300; ++y)
            for (uint32_t x = 160; x < 480; ++x) {
                const uint32_t pixel = pixels[size_t(y) * width + x];
                const uint32_t red = (pixel >> 16) & 0xFFu, green = (pixel >> 8) & 0xFFu, blue = pixel & 0xFFu;
                sum += double(std::max({red, green, blue}) - std::min({red, green, blue}));
                ++count;
            }
        return sum / double(count);
    };
    const std::vector<uint32_t> room = capture(kLampCapture);
    const std::vector<uint32_t> vision = capture(kVisionCapture);
    ASSERT_FALSE(room.empty() || vision.empty());
    EXPECT_LT(colourfulness(vision), 0.6 * colourfulness(room)) << "the vision does not grey the room";
}

} // namespace
