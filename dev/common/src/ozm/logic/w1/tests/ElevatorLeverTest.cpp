/*
 * Tests the shared lever base class through a small probe subclass that counts reported pulls.
 * EnterLever builds a node with a lever video, a rail and a grab hotspot, and the tests then
 * either drag the rail, which moves the video, or emit the signal for a reached vertex, which can
 * pull the lever. A pull sets a flag and releases the rail, and the release signal brings the
 * probe to count it. Grabbing again clears the flag, and locking shortens the rail's range.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/elevator_lever.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The smallest lever node: a release after a pull reports it.
class ProbeLever : public ai::elevator_lever {
public:
    static ai::Ai* Create() { return ai::CreateLogic<ProbeLever>(); }
    void OnActivate() override
    {
        // The base activates first, then the probe adds its own slot on the same rail.
        elevator_lever::OnActivate();
        Connect(ai::CursorGetSignalRailReleased(m_rail), this, &ProbeLever::OnReleased);
    }
    void OnLeverPulled() override { ++pulls; }
    float Sensitivity() const { return m_railSensitivity; }

    int pulls = 0;

private:
    void OnReleased(tavik::Resource*, float)
    {
        // A release happens after every grab, pulled or not, so the flag decides whether it
        // counts. The flag must therefore be set before the lever lets go of the rail.
        if (IsLeverPulled())
            OnLeverPulled();
    }
};

constexpr const char* kElevatorLeverNode = "w1_z01_n040";

KeyTable ElevatorLeverKeys()
{
    return {{"m_lever_panel", "string", "w1_z01_n040.lever"},
            {"m_lever_panel_state", "string", "w1_z01_n040.lever.states.pull"},
            {"m_rail", "string", "w1_z01_n040.rail"},
            {"m_railHotspot", "string", "w1_z01_n040.grab"},
            {"m_railSensitivity", "f32", "0.75"}};
}

class ElevatorLeverTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElevatorLeverNode);
        // The name must be registered before a node is entered, since the context table asks for
        // the logic by this class name.
        ai::Ai::RegisterCreator("probe_lever", &ProbeLever::Create);
    }
    // The node with a lever video of `frames` frames, entered; its rail has
    // three vertices, or one.
    ProbeLever& EnterLever(uint32_t frames = 101, const std::string& init = InitFile(ElevatorLeverKeys()).Text(),
                           bool oneVertex = false)
    {
        Describe(ContextTable(kElevatorLeverNode)
                     .Add("lever", "panel", {{"states", "pull:" + std::to_string(frames)}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("logic", "ai", {{"class", "probe_lever"}, {"init", init}}));
        // Replaces the rail's spline with one that has a single vertex. The file is written after
        // the node is described and before it is entered, so the rail is loaded from it.
        if (oneVertex)
            m_Data.WriteText(ai_test::NodeFolder(1, 1, 40) + "rails/rail_spline.spl",
                             "{spline\n  closed(bool, false)\n  pitch(f32, 0)\n  yaw(f32, 0)\n  {vertices\n"
                             "    {v position(vector3, 0, 10, 0) in(vector3, -1, 10, 0) out(vector3, 1, 10, 0)}\n"
                             "  }\n}\n");
        Enter(kElevatorLeverNode);
        return Logic<ProbeLever>(std::string(kElevatorLeverNode) + ".logic");
    }
    static uint32_t LeverFrame() { return ai::VideoGetCurrentFrame(ResPtr("w1_z01_n040.lever.states.pull")); }
    // Emits the signal by hand and leaves the control point where it is, so a test can reach a
    // vertex without dragging. On the usual rail the vertices are 0, 1 and 2, with 2 as the last.
    static void ReachVertex(uint32_t vertex)
    {
        ResPtr rail("w1_z01_n040.rail");
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex,
                                                               ai::CursorRailGetVertexPosition(rail, vertex));
    }
    static bool Grabbed() { return ai::CursorRailIsGrabbed(ResPtr("w1_z01_n040.rail")); }
};

TEST_F(ElevatorLeverTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    ProbeLever& lever = EnterLever();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ElevatorLeverKeys()));
    EXPECT_FLOAT_EQ(0.75f, lever.Sensitivity());
}

TEST_F(ElevatorLeverTest, ActivationShowsTheLeverAtTheFirstVertexAndTheVideoFollowsTheRail)
{
    EnterLever();
    EXPECT_EQ(ResPtr("w1_z01_n040.lever.states.pull").GetPtr(),
              ResPtr("w1_z01_n040.lever").Cast<tavik::PanelResource>()->GetCurrentState());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z01_n040.rail")));
    EXPECT_EQ(1u, LeverFrame());
    // Back and forth without the last vertex: the frames follow, no pull.
    struct Case {
        float position;
        uint32_t frame;
    };
    // With 101 frames, the position is multiplied by 100 and 1 is added: 0.5 gives 51 and 0.2
    // gives 21. The far end is held at 100 rather than 101.
    for (const Case& c : {Case{0.5f, 51}, Case{1.0f, 100}, Case{0.2f, 21}, Case{0.0f, 1}}) {
        Drag("w1_z01_n040.rail", c.position);
        EXPECT_EQ(c.frame, LeverFrame()) << c.position;
    }
    EXPECT_FALSE(Logic<ProbeLever>("w1_z01_n040.logic").IsLeverPulled());
    EXPECT_EQ(0, Logic<ProbeLever>("w1_z01_n040.logic").pulls);
}

TEST_F(ElevatorLeverTest, AClickGrabsTheLeverWithTheHoldingHand)
{
    EnterLever();
    const ClickResult click = ClickDirect("w1_z01_n040.grab");
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
    EXPECT_TRUE(Grabbed());
    EXPECT_EQ(6u, ai::AiUserControls::GetInstance().GetContextualState());
}

TEST_F(ElevatorLeverTest, OnlyTheLastVertexPullsAndReleasesAndARegrabClearsTheStalePull)
{
    ProbeLever& lever = EnterLever();
    ClickDirect("w1_z01_n040.grab");
    // The middle vertex must neither set the flag nor release the rail.
    ReachVertex(1);
    EXPECT_FALSE(lever.IsLeverPulled());
    EXPECT_TRUE(Grabbed());
    ReachVertex(2);
    EXPECT_TRUE(lever.IsLeverPulled());
    EXPECT_FALSE(Grabbed()) << "the pull lets go of the cursor";
    // One count shows that the flag was already set when the release signal arrived; had the
    // release come first, the probe would have counted nothing.
    EXPECT_EQ(1, lever.pulls);
    // Without the clearing on this second grab, the plain release below would find the old flag
    // and count a second pull.
    ClickDirect("w1_z01_n040.grab");
    EXPECT_FALSE(lever.IsLeverPulled());
    ai::CursorRailRelease(ResPtr("w1_z01_n040.rail"));
    EXPECT_EQ(1, lever.pulls) << "a release without a new pull reports nothing";
}

TEST_F(ElevatorLeverTest, ALockedLeverMovesATenthAndCannotBePulledUntilUnlocked)
{
    ProbeLever& lever = EnterLever();
    const ResPtr rail("w1_z01_n040.rail");
    // Moved away from the start first, so that the position of 0 checked below is the work of
    // LockLever.
    Drag("w1_z01_n040.rail", 0.6f);
    lever.LockLever();
    float low = -1.0f;
    float high = -1.0f;
    ai::CursorRailGetRange(rail, low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    EXPECT_FLOAT_EQ(0.1f, high);
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(rail));
    ClickDirect("w1_z01_n040.grab");
    // The signal for the last vertex is emitted even though the shortened range would keep the
    // lever from it, so the lock itself must refuse the pull.
    ReachVertex(2);
    EXPECT_FALSE(lever.IsLeverPulled());
    // Unlocking gives back the full range but leaves the lever at 0, and the same grab and vertex
    // that failed before must now pull.
    lever.UnlockLever();
    ai::CursorRailGetRange(rail, low, high);
    EXPECT_FLOAT_EQ(1.0f, high);
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(rail));
    ClickDirect("w1_z01_n040.grab");
    ReachVertex(2);
    EXPECT_TRUE(lever.IsLeverPulled());
}

// A missing lever video shows as one frame: its "last frame - 1" is 0 and
// every position shows frame 1 instead of a frame far past the end.
TEST_F(ElevatorLeverTest, AOneFrameLeverVideoShowsFrameOneAtEveryPosition)
{
    EnterLever(1);
    for (float position : {0.0f, 0.5f, 1.0f}) {
        Drag("w1_z01_n040.rail", position);
        EXPECT_EQ(1u, LeverFrame()) << position;
    }
}

// On a rail of one vertex the first vertex is the last: reaching it pulls.
TEST_F(ElevatorLeverTest, OnARailOfOneVertexTheFirstVertexPulls)
{
    ProbeLever& lever = EnterLever(101, InitFile(ElevatorLeverKeys()).Text(), true);
    const ResPtr rail("w1_z01_n040.rail");
    // Confirms that the written spline was taken up; with the usual three vertices, vertex 0 would
    // not be the last and the test would mean nothing.
    ASSERT_EQ(1u, ai::CursorRailGetNumberOfVertices(rail));
    ClickDirect("w1_z01_n040.grab");
    ReachVertex(0);
    EXPECT_TRUE(lever.IsLeverPulled());
    EXPECT_FALSE(Grabbed());
    EXPECT_EQ(1, lever.pulls);
}

} // namespace
} // namespace ai_bench
