/*
 * Tests the camera, look-at and orientation functions of ai, called directly and as script
 * commands, against the tavik camera and update manager behind them. These are singletons, so the
 * fixture destroys them around each test and every test starts from fresh ones. Look-ats run over
 * frames: the fixture's listeners collect the names reported at start and end, and RunLookAts
 * advances time until the two lists are equally long. Script blocks are checked by what they log
 * between frames.
 */
#include "world/BlockWorld.h"
#include "world/Listener.h"
#include "world/Rails.h"

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/OrientationModifierVibration.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// The default tolerance leaves room for expected directions rounded to five digits and for turns
// worked out over many frames.
void ExpectNear(const oxa::Vector3& expected, const oxa::Vector3& actual, float tolerance = 0.002f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The last column holds the translation, so the matrix moves a point without turning it.
oxa::Matrix44 Translation(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix(0, 3) = x;
    matrix(1, 3) = y;
    matrix(2, 3) = z;
    return matrix;
}

// The block world with the camera and look-at commands over a fresh
// camera and update manager; "global.ahead" is a scene node ten units to
// the right, "global.rail" a rail whose view is turned by 90 degrees and
// "global.hand" a geometry.
class CameraTest : public BlockWorld {
protected:
    void SetUp() override
    {
        // Runs before the world is set up, so that angles, modifiers or attached nodes left by an
        // earlier test cannot reach this one.
        DestroyViews();
        BlockWorld::SetUp();
        ai::RegisterCommandsCamera();
        ai::RegisterCommandsOrientation();
        tavik::Context* global = Manager()->GetGlobalContext();
        auto* ahead = new tavik::NevraNodeResource();
        ahead->SetName("ahead");
        ahead->SetLocalMatrix(Translation(10.0f, 0.0f, 0.0f));
        global->AddResource(ahead);
        auto* hand = new tavik::GeometryResource();
        hand->SetName("hand");
        global->AddResource(hand);
        auto* curve = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000);
        curve->SetName("curve");
        global->AddResource(curve);
        ASSERT_NE(nullptr, AddRail(*this, "rail", 90.0f));
        // The signals are connected last, so the lists hold only what the test itself sets off.
        ai::OrientationGetSignalStartOfLookAt().Connect(m_OnStart);
        ai::OrientationGetSignalEndOfLookAt().Connect(m_OnEnd);
    }
    void TearDown() override
    {
        // The listeners write into this fixture, so they are cut off before the world and the
        // managers are taken down.
        m_OnStart.Disconnect();
        m_OnEnd.Disconnect();
        BlockWorld::TearDown();
        DestroyViews();
    }
    static void DestroyViews()
    {
        tavik::COrientationUpdateManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
    }
    // Returns the command's result as text, which is how a test gets the id of a modifier made by
    // a command. Exceptions pass through to the caller, and the EXPECT_THROW checks rely on that.
    static std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // Frames until the look-ats ended, at most ten seconds.
    void RunLookAts()
    {
        // Stops once there are as many ends as starts, so it runs no frame when nothing has
        // started. A test that clears one list has to clear the other too, or the counts no longer
        // match.
        for (int i = 0; i < 100 && m_Ended.size() < m_Started.size(); ++i)
            Frame(100);
    }

    // Declared before the listeners that write to them, so they are destroyed after them.
    std::vector<std::string> m_Started;
    std::vector<std::string> m_Ended;
    FunctionListener<const oxa::BasicString&> m_OnStart{
        [this](const oxa::BasicString& name) { m_Started.emplace_back(name.c_str()); }};
    FunctionListener<const oxa::BasicString&> m_OnEnd{
        [this](const oxa::BasicString& name) { m_Ended.emplace_back(name.c_str()); }};
};

TEST_F(CameraTest, AnglesAndFieldOfViewAreTheCamerasAndResetsRestoreTheFullRanges)
{
    // The angles lie inside the limits set below, pitch 12.5 in -20 to 30 and yaw 45 in 10 to 200,
    // so the limits do not change them.
    Run("CameraSetFOV(55)");
    Run("CameraSetPitch(12.5)");
    Run("CameraSetYaw(45)");
    Run("CameraSetRoll(3)");
    Run("CameraSetMaxPitch(30)");
    ai::CameraSetMinPitch(-20.0f);
    ai::CameraSetStartYaw(10.0f);
    ai::CameraSetEndYaw(200.0f);
    EXPECT_FLOAT_EQ(55.0f, ai::CameraGetFOV());
    EXPECT_FLOAT_EQ(12.5f, ai::CameraGetPitch());
    EXPECT_FLOAT_EQ(45.0f, ai::CameraGetYaw());
    EXPECT_FLOAT_EQ(3.0f, ai::CameraGetRoll());
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(10.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(200.0f, ai::CameraGetEndYaw());
    // Read from the camera itself, to show that the command reached it and not just the ai getter.
    EXPECT_FLOAT_EQ(55.0f, tavik::Camera::GetSingletonInstance()->GetFOV());

    // The resets are checked on the limits: pitch goes back to -90 to 90 and yaw to 0 to 360.
    ai::CameraResetPitch();
    ai::CameraResetYaw();
    EXPECT_FLOAT_EQ(-90.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
}

TEST_F(CameraTest, OrientationMatricesAndViewports)
{
    // A direction of length 3 comes back with length 1.
    ai::CameraSetOrientation(oxa::Vector3(-3.0f, 0.0f, 0.0f));
    ExpectNear(oxa::Vector3(-1.0f, 0.0f, 0.0f), ai::CameraGetOrientation());
    // A node gives the direction toward its place: ten units along X become (1, 0, 0). A resource
    // that gives no such place, as global.lives below, throws.
    ai::CameraSetOrientation(ResPtr("global.ahead"));
    ExpectNear(oxa::Vector3(1.0f, 0.0f, 0.0f), ai::CameraGetOrientation());
    EXPECT_THROW(ai::CameraSetOrientation(ResPtr("global.lives")), oxa::Exception);

    // The matrix is rebuilt for the new orientation before it is read.
    const oxa::Matrix44 turned = ai::CameraGetTransformationMatrix();
    ai::CameraSetYaw(0.0f);
    ai::CameraSetPitch(0.0f);
    EXPECT_NE(turned, ai::CameraGetTransformationMatrix());
    // Yaw and pitch were set to 0 in between, so the direction (1, 0, 0) can only come back from
    // the matrix.
    ai::CameraSetTransformationMatrix(turned);
    ExpectNear(oxa::Vector3(1.0f, 0.0f, 0.0f), ai::CameraGetOrientation());
    EXPECT_EQ(tavik::Camera::GetUserToOrvo(), ai::CameraGetUserToOrvo());

    float x = 0, y = 0, width = 0, height = 0;
    Run("CameraSetViewport(0.1, 0.2, 0.5, 0.6)");
    ai::CameraGetViewport(x, y, width, height);
    // Vectors of float compare exactly, so the four numbers must come through the command without
    // any rounding of their own.
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.5f, 0.6f}), (std::vector<float>{x, y, width, height}));
    Run("CameraSetViewportToStdWide()");
    ai::CameraGetViewport(x, y, width, height);
    EXPECT_EQ((std::vector<float>{0.0f, 0.175f, 1.0f, 0.75f}), (std::vector<float>{x, y, width, height}));
}

TEST_F(CameraTest, AttachedRailsAreMarkedAndDetachingAnUnknownNameChangesNothing)
{
    // The cast is not checked at run time; it holds because SetUp added a rail under this name.
    auto* rail = static_cast<tavik::RailResource*>(tavik::Resource::GetResource("global.rail"));
    ResPtr railHandle("global.rail");
    ResPtr ahead("global.ahead");
    EXPECT_TRUE(ai::CameraAttachNode("lever", -10.0f, 10.0f, 0.0f, 90.0f, railHandle));
    EXPECT_TRUE(rail->IsAttachedToCamera());
    EXPECT_TRUE(ai::CameraAttachNode("lamp", -10.0f, 10.0f, 0.0f, 90.0f, ahead));
    EXPECT_FALSE(ai::CameraAttachNode("lamp", -10.0f, 10.0f, 0.0f, 90.0f, ahead)); // the name is taken

    // A rail refused for a taken name is not marked attached.
    ASSERT_NE(nullptr, AddRail(*this, "other"));
    ResPtr other("global.other");
    EXPECT_FALSE(ai::CameraAttachNode("lamp", -10.0f, 10.0f, 0.0f, 90.0f, other));
    EXPECT_FALSE(ai::CursorRailIsAttachedToCamera(other));

    // A false result means that no node of that name was attached. The rail's mark is tested after
    // each call, to show that only detaching its own name, lever, clears it.
    EXPECT_FALSE(ai::CameraDetachNode("never"));
    EXPECT_TRUE(rail->IsAttachedToCamera());
    EXPECT_TRUE(ai::CameraDetachNode("lamp"));
    EXPECT_TRUE(rail->IsAttachedToCamera());
    EXPECT_TRUE(ai::CameraDetachNode("lever"));
    EXPECT_FALSE(rail->IsAttachedToCamera());
    EXPECT_FALSE(ai::CameraDetachNode("lever"));

    ResPtr lives("global.lives");
    // A resource that is neither a rail nor a node is an error, where a taken name only gives
    // false.
    EXPECT_THROW(ai::CameraAttachNode("lives", 0.0f, 0.0f, 0.0f, 0.0f, lives), oxa::Exception);
}

TEST_F(CameraTest, LookAtsTurnTowardDirectionsAnglesAndResources)
{
    // A zero direction makes nothing.
    EXPECT_EQ(0u, ai::OrientationLookAt("none", oxa::Vector3(0.0f, 0.0f, 0.0f), 1.0f, nullptr));
    Frame(100);
    EXPECT_TRUE(m_Started.empty());

    struct Case {
        const char* command;
        const char* name;
        // Worked out as (-sin yaw * cos pitch, cos yaw * cos pitch, sin pitch). Pitch 10 and yaw
        // 90 give (-0.98481, 0, 0.17365); pitch -30 and yaw 0 give (0, 0.86603, -0.5).
        oxa::Vector3 direction;
    };
    const Case cases[] = {
        // Scripts give the pitch first: pitch 10, yaw 90.
        {"LookAtPitchYaw(10, 90, 2)", "CommandBlockLookAt", {-0.98481f, 0.0f, 0.17365f}},
        {"LookAtPitchYawWithName(-30, 0, 3, dive)", "dive", {0.0f, 0.86603f, -0.5f}},
        {"LookAtDefault(global.ahead, 2)", "CommandBlockLookAt", {1.0f, 0.0f, 0.0f}},
        // A rail: its look-at point, its view turned by 90 degrees.
        {"LookAtDefault(global.rail, 2)", "CommandBlockLookAt", {-1.0f, 0.0f, 0.0f}},
        // Neither a rail nor a node: straight ahead.
        {"LookAt(global.lives, 2, global.curve)", "CommandBlockLookAt", {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        m_Started.clear();
        m_Ended.clear();
        // Every case starts from the same slanted direction, which none of them expects, so a
        // look-at that does not turn the camera cannot pass.
        ai::CameraSetOrientation(oxa::Vector3(0.5f, 0.5f, 0.0f));
        Run(c.command);
        // The start is reported within the command, before any frame. Commands that take no name
        // report CommandBlockLookAt.
        EXPECT_EQ((std::vector<std::string>{c.name}), m_Started) << c.command;
        RunLookAts();
        EXPECT_EQ((std::vector<std::string>{c.name}), m_Ended) << c.command;
        ExpectNear(c.direction, ai::CameraGetOrientation());
    }
    auto* rail = static_cast<tavik::RailResource*>(tavik::Resource::GetResource("global.rail"));
    ExpectNear(rail->GetLookAtPoint(), oxa::Vector3(-1.0f, 0.0f, 0.0f));

    // The function form takes the yaw first.
    m_Ended.clear();
    m_Started.clear();
    // Yaw 90 and pitch 10, the same direction as the first case with the two angles swapped.
    EXPECT_NE(0u, ai::OrientationLookAt("turn", 90.0f, 10.0f, 2.0f, nullptr));
    RunLookAts();
    ExpectNear(oxa::Vector3(-0.98481f, 0.0f, 0.17365f), ai::CameraGetOrientation());

    // An interpolator that names nothing is an error, and makes no look-at.
    m_Started.clear();
    EXPECT_THROW(Run("LookAt(global.ahead, 2, global.nothing)"), oxa::Exception);
    EXPECT_THROW(Run("LookAtDefault(global.nothing, 2)"), oxa::Exception);
    EXPECT_TRUE(m_Started.empty());
}

TEST_F(CameraTest, BlocksWaitForTheStartAndTheEndOfAnyLookAt)
{
    ai::CommandBlock* block = Script("look",
                                     "Log(before)\r\nOrientationWaitSignalStartOfLookAt()\r\nLog(started)\r\n"
                                     "OrientationWaitSignalEndOfLookAt()\r\nLog(ended)\r\n");
    block->Start();
    Frame(10);
    EXPECT_EQ((Lines{"before"}), TakeLog());
    // Started by the test and not by the block: the waits answer to any look-at, whatever its
    // name.
    ai::OrientationLookAt("someone", oxa::Vector3(1.0f, 0.0f, 0.0f), 2.0f, nullptr);
    Frame(10);
    EXPECT_EQ((Lines{"started"}), TakeLog());
    RunLookAts();
    Frame(10);
    EXPECT_EQ((Lines{"ended"}), TakeLog());

    // A wait needs a block to hold, so outside of one both commands throw.
    EXPECT_THROW(Run("OrientationWaitSignalEndOfLookAt()"), oxa::Exception);
    EXPECT_THROW(Run("OrientationWaitSignalStartOfLookAt()"), oxa::Exception);
}

// A node's look around with one line cut short, as a damaged file holds
// it: that look-at is named and skipped, the wait after it does not wait for
// it, and the script goes on to its end.
TEST_F(CameraTest, ALookAtLineThatDoesNotCompileLeavesNoWaitForIt)
{
    ai::CommandBlock* block = Script("walk_on",
                                     "LookAtPitchYaw(0, 90, 2)\r\nOrientationWaitSignalEndOfLookAt()\r\n"
                                     "LookAtPitchYaw(0, 180, 2\r\nOrientationWaitSignalEndOfLookAt()\r\n"
                                     "LookAtPitchYaw(0, 270, 2)\r\nOrientationWaitSignalEndOfLookAt()\r\n"
                                     "Log(free)\r\n");
    // Checked before Start: the line is reported while the script is built, not when it runs.
    EXPECT_TRUE(m_Capture.Contains("\"walk_on\" leaves out line 3 of \"")) << m_Capture.Text();
    block->Start();
    // RunLookAts returns as soon as the ends catch up with the starts, and the block may need one
    // more frame to begin its next look-at. So the pair is run twice, once for each look-at left.
    RunLookAts();
    Frame(10);
    RunLookAts();
    Frame(10);
    EXPECT_EQ((Lines{"free"}), TakeLog());
    // Yaw 90 and yaw 270; the one for yaw 180 was skipped.
    EXPECT_EQ(2u, m_Ended.size());
    EXPECT_FALSE(block->IsRunning());
}

TEST_F(CameraTest, ModifiersImpulsesAndInertiaReachTheUpdateManager)
{
    tavik::COrientationUpdateManager& updates = *tavik::COrientationUpdateManager::GetSingletonInstance();
    // The command returns the new modifier's id as text, turned into a number here to find the
    // modifier in the manager. The second argument comes back as the amplitude, the fourth as the
    // angle.
    const uint32_t decreasing = static_cast<uint32_t>(std::stoul(Run("CameraAddVibration(1, 2, 3, 4, 5, 7)")));
    const uint32_t constant = ai::OrientationVibration(1.0f, 2.0f, 3.0f, 4.0f, 5.0f,
                                                       ai::ORIENTATION_VIBRATION_CONSTANT);
    ASSERT_NE(nullptr, updates.GetModifier(decreasing));
    auto* vibration = static_cast<tavik::COrientationModifierVibration*>(updates.GetModifier(decreasing));
    EXPECT_FLOAT_EQ(2.0f, vibration->GetAmplitude());
    EXPECT_FLOAT_EQ(4.0f, vibration->GetAngle());
    EXPECT_NE(nullptr, updates.GetModifier(constant));

    const uint32_t follow = ai::OrientationTargetAnim(ResPtr("global.hand"), 0.5f, 0.25f);
    const uint32_t fixed = ai::OrientationTargetAnimFixed(ResPtr("global.hand"));
    EXPECT_NE(nullptr, updates.GetModifier(follow));
    EXPECT_NE(nullptr, updates.GetModifier(fixed));
    // global.ahead is a scene node and not a geometry, so it is refused as a target.
    EXPECT_THROW(ai::OrientationTargetAnimFixed(ResPtr("global.ahead")), oxa::Exception);
    EXPECT_TRUE(ai::OrientationRemoveModifier(follow));
    // The id is gone after the first removal, so a second one reports false and does not throw.
    EXPECT_FALSE(ai::OrientationRemoveModifier(follow));

    ai::OrientationPauseAllModifier();
    EXPECT_TRUE(updates.AreModifiersPaused());
    ai::OrientationResumeAllModifier();
    EXPECT_FALSE(updates.AreModifiersPaused());

    ai::OrientationSetInertiaLevel(0.75f);
    EXPECT_FLOAT_EQ(0.75f, ai::OrientationGetInertiaLevel());
    // Impulses add up: (1, 2, 0) and (1, 0, 0) give a velocity of (2, 2, 0).
    ai::OrientationAddImpulse(oxa::Vector3(1.0f, 2.0f, 0.0f));
    ai::OrientationAddImpulse(oxa::Vector3(1.0f, 0.0f, 0.0f));
    oxa::Vector3 velocity;
    ai::OrientationGetVelocity(velocity);
    EXPECT_EQ(oxa::Vector3(2.0f, 2.0f, 0.0f), velocity);
    // A reset clears the velocity and removes the modifiers, but the inertia level is a setting
    // and stays at 0.75.
    ai::OrientationReset();
    ai::OrientationGetVelocity(velocity);
    EXPECT_EQ(oxa::Vector3(0.0f, 0.0f, 0.0f), velocity);
    EXPECT_EQ(nullptr, updates.GetModifier(decreasing));
    EXPECT_FLOAT_EQ(0.75f, ai::OrientationGetInertiaLevel());

    // A cursor move comes out spread over the next frames.
    std::vector<float> moves;
    FunctionListener<const oxa::Vector2&> onSmooth([&](const oxa::Vector2& move) { moves.push_back(move.x); });
    ai::OrientationGetSignalCursorSmoothMove().Connect(onSmooth);
    ai::OrientationAddCursorMove(oxa::Vector3(9.0f, 0.0f, 0.0f));
    Frame(10);
    // Has to be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(moves.empty());
    // The first frame gives out 5 of the 9 units, which leaves 4 for later ones.
    EXPECT_FLOAT_EQ(5.0f, moves.front());
}

} // namespace
} // namespace ai_test
