/*
 * Drives panel state changes, geometry, display settings and signals through both the ai functions
 * and their text commands. The fixture builds one panel from parsed text, gives it a picture and
 * two videos as states and a third video as a component, and makes two global variables that serve
 * as key frames. Tests then watch which videos still play and which frames they show, which tells
 * a change that restarts videos from one that does not. Command text goes through Run, and the
 * script test uses the block world to wait on a panel signal across frames.
 */
#include "world/BlockWorld.h"
#include "world/CountedVideoSource.h"
#include "world/Raised.h"

#include <ozm_aisdk/Panel.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <base/Parser.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// A panel made in memory from its plane values, as loading makes it.
class TestPanel : public tavik::PanelResource {
public:
    // Wraps the values in a panel block, parses that text and loads the panel from it. The parsed
    // file is freed when Build returns.
    void Build(const std::string& values)
    {
        const std::string text = "{panel " + values + "}";
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "panel.dsc"));
        LoadParameters(file.get(), nullptr);
    }
};

// The frames a video showed, in order.
class ShownFrames : public tavik::Video::VideoFrameSignal::Descriptor::Slot {
public:
    void Call(tavik::Resource*, uint32_t frame) override { m_Frames.push_back(frame); }
    std::vector<uint32_t> m_Frames;
};

class PanelTest : public BlockWorld {
protected:
    void SetUp() override
    {
        tavik::Node::Init();
        BlockWorld::SetUp();
        // Run can execute the panel commands by name once they are registered here.
        ai::RegisterCommandsPanel();
        m_Global = Manager()->GetGlobalContext();
        m_Panel = new TestPanel();
        m_Panel->SetName("p");
        m_Global->AddResource(m_Panel);
        m_Panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2) "
                       "spherised(bool, true)");
        // States are added as picture, movie, other. The enumeration test expects movie, other,
        // picture, so the order of adding is not the order handed out.
        tavik::ContainerResource* states = m_Panel->GetStatesContainer();
        m_Picture = tavik::TextureResource::CreateResource("picture", nullptr);
        states->AddResource(m_Picture);
        m_Movie = AddVideo(states, "movie");
        m_Other = AddVideo(states, "other");
        // This video sits among the components and not the states. Leaving a state does not touch
        // it, so whether it still plays shows if a change stopped the videos of the whole panel.
        m_Loop = AddVideo(m_Panel->GetComponentsContainer(), "loop");
        auto* keyframe = new tavik::VariableResource();
        keyframe->SetName("key");
        // The value is typed as an unsigned number, which is what makes this variable usable as
        // key frame 6. The next variable holds text and so gives no frame.
        keyframe->SetValue(ozm_base::Any(uint32_t(6)));
        m_Global->AddResource(keyframe);
        auto* notFrame = new tavik::VariableResource();
        notFrame->SetName("word");
        notFrame->SetValue(ozm_base::Any("six"));
        m_Global->AddResource(notFrame);
        // Connected once for the whole test, so frames pile up in m_OtherShown until
        // ShowPlayingMovie clears them.
        m_Other->VideoFrameChangeSignal.Connect(m_OtherShown);
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        tavik::Node::DeInit();
    }
    static tavik::Video* AddVideo(tavik::Resource* holder, const char* name)
    {
        auto* video = new tavik::Video();
        video->SetName(name);
        holder->AddResource(video);
        return video;
    }
    std::string Run(const std::string& command)
    {
        // The command writes its answer as text into result, so getters are compared with strings
        // such as "1.5". Errors raised by the command pass through to the caller.
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // The movie shown and playing, the component video playing too.
    void ShowPlayingMovie()
    {
        m_Panel->SetState(static_cast<tavik::Resource*>(m_Movie));
        m_Movie->Play();
        m_Loop->Play();
        // Drops what earlier steps showed, so that a test sees the frames of its own change.
        m_OtherShown.m_Frames.clear();
    }

    // A member, so it exists before SetUp creates the first video.
    InstalledVideoSource m_Source;
    tavik::Context* m_Global = nullptr;
    TestPanel* m_Panel = nullptr;
    tavik::TextureResource* m_Picture = nullptr;
    tavik::Video* m_Movie = nullptr;
    tavik::Video* m_Other = nullptr;
    tavik::Video* m_Loop = nullptr;
    ShownFrames m_OtherShown;
    ResPtr m_Handle{"global.p"};
    ResPtr m_OtherHandle{"global.p.states.other"};
};

TEST_F(PanelTest, EachFormOfStateChangeShowsTheStateAndRestartsOnlyWhatItSays)
{
    struct Case {
        const char* form;
        std::function<void()> change;
        bool restarts;              // every video below the panel stopped
        std::vector<uint32_t> shown; // frames the new state's video showed
    };
    // Frame 3 is the start frame given to the other video below, 5 is passed as a number and 6 is
    // the value of global.key. Three different numbers show where each form took its frame from.
    // The form without restart shows no frame at all.
    const Case cases[] = {
        {"PanelSetState", [this] { Run("PanelSetState(global.p, global.p.states.other)"); }, true, {3}},
        {"PanelSetStateVideo",
         [this] { Run("PanelSetStateVideo(global.p, global.p.states.other)"); }, true, {3}},
        {"PanelSetStateTexture",
         [this] { Run("PanelSetStateTexture(global.p, global.p.states.other)"); }, true, {3}},
        {"no restart", [this] { ai::PanelSetStateWithNoRestart(m_Handle, m_OtherHandle); }, false, {}},
        {"key frame number",
         [this] { ai::PanelSetStateWithKeyFrame(m_Handle, m_OtherHandle, 5u); }, false, {5}},
        {"key frame variable",
         [this] {
             ResPtr keyframe("global.key");
             ai::PanelSetStateWithKeyFrame(m_Handle, m_OtherHandle, keyframe);
         },
         false, {6}},
    };
    m_Other->Initialize();
    m_Other->StartFrame(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The previous case left the other video as the current state, so the movie is shown again
        // first. Each case then leaves one video for another.
        ShowPlayingMovie();
        c.change();
        EXPECT_EQ(m_Other, m_Panel->GetCurrentState());
        // Leaving a video state stops it whatever the form: the panel does.
        EXPECT_FALSE(m_Movie->Playing());
        // The component video tells the forms apart: it stops with the three restarting commands
        // and plays on with the other three.
        EXPECT_EQ(!c.restarts, m_Loop->Playing());
        EXPECT_EQ(c.shown, m_OtherShown.m_Frames);
        EXPECT_FALSE(m_Other->Playing()) << "the new state is shown, not played";
        // The forms without restart leave this video playing, so it is stopped before the next
        // case starts it anew.
        m_Loop->Stop();
    }
}

TEST_F(PanelTest, SettingTheCurrentStateAgainStopsItAndRewindsItToItsStart)
{
    ShowPlayingMovie();
    // Start frame 2 and playhead 8 differ, so a rewind to 2 cannot be mistaken for a playhead that
    // never moved.
    m_Movie->StartFrame(2);
    m_Movie->Codec().Goto(8);
    ShownFrames shown;
    // Connected after the jump to 8, so what it records comes from setting the state. One entry is
    // expected, the start frame.
    m_Movie->VideoFrameChangeSignal.Connect(shown);
    ResPtr movie("global.p.states.movie");
    ai::PanelSetState(m_Handle, movie);
    EXPECT_EQ(m_Movie, m_Panel->GetCurrentState());
    EXPECT_FALSE(m_Movie->Playing());
    EXPECT_FALSE(m_Loop->Playing());
    EXPECT_EQ(std::vector<uint32_t>{2}, shown.m_Frames);
    EXPECT_EQ(2u, m_Movie->Codec().CurrentFrame());

    // Without the restart the same state plays on where it was.
    m_Movie->Play();
    m_Movie->Codec().Goto(8);
    ai::PanelSetStateWithNoRestart(m_Handle, movie);
    EXPECT_TRUE(m_Movie->Playing());
    EXPECT_EQ(8u, m_Movie->Codec().CurrentFrame());
}

TEST_F(PanelTest, AStateThatIsNoVideoRewindsItsOwnVideosAndAPlainTextureNone)
{
    // A texture state with a video of its own below it: the video is the
    // state's, a grandchild is not.
    tavik::Video* child = AddVideo(m_Picture, "sparkle");
    tavik::Video* grandchild = AddVideo(child, "glint");
    child->Initialize();
    // A start frame other than zero, so the rewind of the child can be recognised as frame 4.
    child->StartFrame(4);
    ShownFrames childShown;
    ShownFrames grandchildShown;
    child->VideoFrameChangeSignal.Connect(childShown);
    grandchild->VideoFrameChangeSignal.Connect(grandchildShown);
    child->Play();
    grandchild->Play();
    // The command accepts a texture state although its name speaks of a video; the state becomes
    // current and its direct child video is rewound.
    Run("PanelSetStateVideo(global.p, global.p.states.picture)");
    EXPECT_EQ(m_Picture, m_Panel->GetCurrentState());
    EXPECT_FALSE(child->Playing());
    EXPECT_FALSE(grandchild->Playing()) << "every video below the panel stops";
    EXPECT_EQ(std::vector<uint32_t>{4}, childShown.m_Frames);
    EXPECT_TRUE(grandchildShown.m_Frames.empty());

    // A state without videos below it. The other video was never shown in this test, so its list
    // must still be empty after both changes.
    tavik::TextureResource* plain = tavik::TextureResource::CreateResource("plain", nullptr);
    m_Panel->GetStatesContainer()->AddResource(plain);
    Run("PanelSetState(global.p, global.p.states.plain)");
    EXPECT_EQ(plain, m_Panel->GetCurrentState());
    EXPECT_TRUE(m_OtherShown.m_Frames.empty());
}

TEST_F(PanelTest, BadHandlesChangeNothingAndAKeyframeWithoutAFrameSeeksNothing)
{
    ShowPlayingMovie();
    // Three failures follow: a missing state, a handle that is no panel, and a key frame handle of
    // the wrong class. Each must raise before any video is stopped or the state replaced, which
    // the playing videos and the current state bear out.
    EXPECT_EQ("Resource not found: global.p.states.none", Raised([&] {
                  Run("PanelSetState(global.p, global.p.states.none)");
              }));
    EXPECT_TRUE(m_Loop->Playing()) << "a missing state stops nothing";
    EXPECT_EQ(m_Movie, m_Panel->GetCurrentState());
    EXPECT_TRUE(IsCastError(Raised([&] { Run("PanelSetState(global.key, global.p.states.other)"); })));
    EXPECT_TRUE(m_Loop->Playing());
    EXPECT_TRUE(IsCastError(Raised([&] {
                      ResPtr picture("global.p.states.picture");
                      ai::PanelSetStateWithKeyFrame(m_Handle, m_OtherHandle, picture);
                  })));
    EXPECT_EQ(m_Movie, m_Panel->GetCurrentState()) << "a keyframe of the wrong class changes nothing";

    // Opened after the failing calls, so it captures the messages of the call below. That call
    // does not raise: a variable without a number still changes the state, shows no frame and logs
    // why.
    oxa::test::DebuggerCapture capture;
    ResPtr word("global.word");
    ai::PanelSetStateWithKeyFrame(m_Handle, m_OtherHandle, word);
    EXPECT_EQ(m_Other, m_Panel->GetCurrentState());
    EXPECT_TRUE(m_OtherShown.m_Frames.empty());
    EXPECT_TRUE(capture.Contains("holds no frame number")) << capture.Text();
}

TEST_F(PanelTest, StopAllVideoStopsEveryVideoBelowThePanel)
{
    ShowPlayingMovie();
    // All three videos now play, two of them as states and one as a component, so both containers
    // are covered.
    m_Other->Play();
    ai::PanelStopAllVideo(m_Handle);
    for (const tavik::Video* video : {m_Movie, m_Other, m_Loop})
        EXPECT_FALSE(video->Playing()) << video->GetName();
    EXPECT_EQ(m_Movie, m_Panel->GetCurrentState());
}

TEST_F(PanelTest, EnumerateStatesAppendsBoundHandlesInThePanelsOrder)
{
    oxa::List<ResPtr> states;
    // The list starts with one entry, which must still be first afterwards. This shows that
    // enumeration appends and does not clear.
    states.emplace_back("global.key");
    ai::PanelEnumerateStates(m_Handle, states);
    std::vector<tavik::Resource*> found;
    for (ResPtr& state : states)
        found.push_back(state.GetPtr());
    // The first entry is the one placed by the test; the other three are the states. Pointers are
    // compared, so each handle must lead to the very resource in the panel.
    const std::vector<tavik::Resource*> expected{m_Global->FindResourceInHolder("key"), m_Movie, m_Other,
                                                 m_Picture};
    EXPECT_EQ(expected, found);
}

TEST_F(PanelTest, GeometryGettersFollowTheDepthAndTheOrientation)
{
    EXPECT_EQ("2", Run("PanelGetDepth(global.p)"));
    EXPECT_EQ("1.5", Run("PanelGetWidth(global.p)"));
    EXPECT_EQ("0.5", Run("PanelGetHeight(global.p)"));
    EXPECT_EQ("3", Run("PanelGetSubdivX(global.p)"));
    EXPECT_EQ("2", Run("PanelGetSubdivY(global.p)"));
    EXPECT_EQ("true", Run("PanelGetSpherised(global.p)"));
    // Width and height scale with the depth. From 2 to 4 the factor is 2, so 1.5 becomes 3 and 0.5
    // becomes 1; at depth 1 the width is 1.5 * 1 / 2 = 0.75.
    Run("PanelSetDepth(global.p, 4)");
    EXPECT_FLOAT_EQ(4.0f, ai::PanelGetDepth(m_Handle));
    EXPECT_FLOAT_EQ(3.0f, ai::PanelGetWidth(m_Handle));
    EXPECT_FLOAT_EQ(1.0f, ai::PanelGetHeight(m_Handle));

    Run("PanelSetOrientation(global.p, 12.5, 200)");
    EXPECT_EQ("12.5", Run("PanelGetPitch(global.p)"));
    EXPECT_EQ("200", Run("PanelGetYaw(global.p)"));
    Run("PanelSetDepth(global.p, 1)");
    EXPECT_FLOAT_EQ(12.5f, ai::PanelGetPitch(m_Handle)) << "a new depth keeps the orientation";
    EXPECT_FLOAT_EQ(0.75f, ai::PanelGetWidth(m_Handle));

    // The extra turns are handed on as given.
    Run("PanelRotateZ(global.p, 0.5)");
    // A unit quaternion holds the sine and cosine of half the angle. A turn of 0.5 about Z
    // therefore gives z = sin(0.25) and w = cos(0.25), which shows the angle is taken in radians.
    const oxa::Quaternion& turn = m_Panel->GetExtraRotation();
    EXPECT_FLOAT_EQ(std::sin(0.25f), turn.z);
    EXPECT_FLOAT_EQ(std::cos(0.25f), turn.w);
}

TEST_F(PanelTest, DisplayAndDepthSettingsReachThePanel)
{
    Run("PanelIdentify(global.p, true)");
    EXPECT_TRUE(m_Panel->IsWireframeShown());
    Run("PanelIdentify(global.p, false)");
    EXPECT_FALSE(m_Panel->IsWireframeShown());
    // There is no such node until writing is enabled, and the getter then answers null. Afterwards
    // it hands out the panel's own node.
    EXPECT_EQ(nullptr, ai::PanelGetDepthPanelZBufferWriteNode(m_Handle));
    Run("PanelEnableZBufferWrite(global.p, true)");
    EXPECT_EQ(m_Panel->GetDepthPanelZBufferWriteNode(), ai::PanelGetDepthPanelZBufferWriteNode(m_Handle));
    EXPECT_EQ(std::to_string(m_Panel->GetCurrentDOFDepthValue()), Run("PanelGetCurrentDOFDepthValue(global.p)"));
}

TEST_F(PanelTest, SignalGettersHandOutThePanelsOwnSignals)
{
    // Addresses are compared because a slot connected to a copy of the signal would never hear the
    // panel.
    EXPECT_EQ(&m_Panel->GetSignalOrientation(), &ai::PanelGetSignalOrientation(m_Handle));
    EXPECT_EQ(&m_Panel->GetSignalInsideFrustum(), &ai::PanelGetSignalPanelInsideFrustum(m_Handle));
    EXPECT_EQ(&m_Panel->GetSignalEnterFrustum(), &ai::PanelGetSignalEnterFrustum(m_Handle));
    EXPECT_EQ(&m_Panel->GetSignalLeaveFrustum(), &ai::PanelGetSignalLeaveFrustum(m_Handle));
    EXPECT_EQ(&m_Panel->GetSignalDepth(), &ai::PanelGetSignalDepthChanged(m_Handle));
    EXPECT_EQ(tavik::PanelResource::GetStaticType(), ai::PanelClass());
}

TEST_F(PanelTest, ABlockWaitsForTheOrientationToChangeBeyondTheThreshold)
{
    Run("PanelSetOrientation(global.p, 10, 20)");
    // The block has two commands: it waits, then logs. The word "turned" in the log therefore
    // proves that the wait ended.
    ai::CommandBlock* block = Script("turn", "PanelWaitSignalOrientation(global.p)\r\nLog(turned)\r\n");
    block->Start();
    ASSERT_TRUE(block->IsWaiting());
    // The pitch moves by 0.00005, which stays within the threshold. The later change of the yaw
    // from 20 to 21 goes beyond it and releases the block.
    Run("PanelSetOrientation(global.p, 10.00005, 20)");
    Frame(16);
    EXPECT_TRUE(block->IsWaiting()) << "a change within the threshold emits nothing";
    EXPECT_TRUE(TakeLog().empty());
    Run("PanelSetOrientation(global.p, 10, 21)");
    Frame(16);
    EXPECT_FALSE(block->IsWaiting());
    EXPECT_EQ(Lines{"turned"}, TakeLog());
    // Once is enough: the block let go of the signal.
    EXPECT_EQ(0u, m_Panel->GetSignalOrientation().GetSlotCount(0));

    // Outside a block the command has nothing to suspend and raises. With a handle of the wrong
    // class the cast error comes instead, which fixes the order of the two checks.
    EXPECT_NE(std::string::npos, Raised([&] { Run("PanelWaitSignalOrientation(global.p)"); })
                                     .find("Cannot use a Wait outside the scope of a command block"));
    EXPECT_TRUE(IsCastError(Raised([&] { Run("PanelWaitSignalOrientation(global.key)"); })))
        << "the handle is checked before the block";
}

} // namespace
} // namespace ai_test
