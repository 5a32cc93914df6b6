/*
 * Tests the animation commands and functions of ai against a real model, actor and clips. The
 * fixture builds them in the global context, and each test reaches them by resource name, through
 * C++ calls, script commands or both. Effects are read back from the tavik and VOLM objects
 * themselves, from signals written to a ClipLog, or from the log of a script block. Time moves
 * only when a test runs frames, so clip lengths and frame lengths are chosen together.
 */
#include "world/BlockWorld.h"
#include "world/CommandCalls.h"

#include <ozm_aisdk/Anim.h>

#include <ozm_tavik/Node.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "ActorTestSupport.h"
#include "TestObject.h"

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// Writes down the clips an actor's clip signal reports.
struct ClipLog {
    void OnClip(tavik::VolmActor*, tavik::VolmClip* clip) { clips.emplace_back(clip->GetName()); }
    // Holds the address of this ClipLog, so a log must not be copied or moved while connected. The
    // actor outlives the log of a test, so each test disconnects the slot before its log goes out
    // of scope.
    tavik::VolmActor::ClipSignal::Descriptor::FunctionMember<ClipLog> slot{this, &ClipLog::OnClip};
    std::vector<std::string> clips;
};

// A model "global.figure" with two clips and an actor "global.hero" of it.
class AnimTest : public BlockWorld {
protected:
    void SetUp() override
    {
        // The animation libraries are set up before the world, and TearDown closes the world
        // before it calls Node::DeInit.
        tavik::Node::Init();
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        BlockWorld::SetUp();
        // Without the registration RunCommand and Script would not know the Anim commands by name.
        ai::RegisterCommandsAnim();
        tavik::Context* global = Manager()->GetGlobalContext();
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        m_Model = new tavik::VolmModel();
        m_Model->SetName("figure");
        m_Model->SetActorModel(figure.Get());
        global->AddResource(m_Model);
        // The lengths in seconds matter to the wait test: wave (0.2) has to end well before nod
        // (0.4), and walk loops, so it does not run out during a test.
        m_Walk = Clip("walk", 10.0f, true);
        m_Wave = Clip("wave", 0.2f, false);
        m_Nod = Clip("nod", 0.4f, false);
        m_Actor = new tavik::VolmActor();
        m_Actor->SetName("hero");
        m_Actor->SetModel(m_Model);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on an actor
        // that was not created. TearDown runs all the same.
        ASSERT_TRUE(m_Actor->CreateActor());
        global->AddResource(m_Actor);
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        tavik::Node::DeInit();
    }
    // Wraps a one-track animation of the given length in a VOLM clip and adds it to m_Model, which
    // therefore has to exist first. The references held here end with the call; the returned
    // pointer is the model's clip.
    tavik::VolmClip* Clip(const char* name, float duration, bool looping)
    {
        oxa::RefPtr<VOLM::Animation> animation =
            volmtest::MakeAnimation(duration, {volmtest::Walk("displacement", duration, 1.0f)});
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), looping));
        return m_Model->AddClip(name, clip.Get());
    }

    // Plain pointers for direct checks, set anew by SetUp for each test. The fixture deletes none
    // of them.
    tavik::VolmModel* m_Model = nullptr;
    tavik::VolmActor* m_Actor = nullptr;
    tavik::VolmClip* m_Walk = nullptr;
    tavik::VolmClip* m_Wave = nullptr;
    tavik::VolmClip* m_Nod = nullptr;
};

// The actor is paused before each way of starting a clip, so IsAnimate tells whether that call
// resumed it. Goto moves a paused actor to a time in the clip and leaves it paused.
TEST_F(AnimTest, ApplyResumesAPausedActorWhileGotoNeitherResumesNorSignals)
{
    ClipLog log;
    ai::GetSignalAnimClipApply(ResPtr("global.hero")).Connect(log.slot);
    ai::AnimPause(ResPtr("global.hero"));
    EXPECT_FALSE(m_Actor->IsAnimate());

    ai::AnimGoto(ResPtr("global.hero"), ResPtr("global.figure.walk"), 2.0f);
    EXPECT_FALSE(m_Actor->IsAnimate());
    EXPECT_TRUE(log.clips.empty());

    ai::AnimApply(ResPtr("global.hero"), ResPtr("global.figure.walk"), 0.0f, 5.0f, 0.0f);
    EXPECT_TRUE(m_Actor->IsAnimate());
    ai::AnimPause(ResPtr("global.hero"));
    ai::AnimApplyTransition(ResPtr("global.hero"), ResPtr("global.figure.wave"), 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(m_Actor->IsAnimate());
    RunCommand("AnimPause(global.hero)");
    EXPECT_FALSE(m_Actor->IsAnimate());
    RunCommand("AnimResume(global.hero)");
    EXPECT_TRUE(m_Actor->IsAnimate());
    // The command form does with actor and clip alone, where the function takes three more
    // numbers.
    RunCommand("AnimApply(global.hero, global.figure.nod)");
    // Walk stands here once, from the apply; the earlier goto to the same clip added nothing.
    EXPECT_EQ(log.clips, (std::vector<std::string>{"walk", "wave", "nod"}));
    log.slot.Disconnect();
}

TEST_F(AnimTest, HandlesAreResolvedInTheirOrderAndCastToTheirClass)
{
    // Both names are missing, so the message shows which handle is resolved first: the actor for
    // AnimApply, the clip for AnimGoto.
    EXPECT_EQ(Raised([] { ai::AnimApply(ResPtr("global.nobody"), ResPtr("global.noclip"), 0, 0, 0); }),
              "Resource not found: global.nobody");
    EXPECT_EQ(Raised([] { ai::AnimGoto(ResPtr("global.nobody"), ResPtr("global.noclip"), 0); }),
              "Resource not found: global.noclip");
    // A clip given as the actor fails the cast before the clip is applied.
    const std::string cast =
        Raised([] { ai::AnimApply(ResPtr("global.figure.walk"), ResPtr("global.figure.walk"), 0, 0, 0); });
    EXPECT_TRUE(IsCastError(cast)) << cast;
    EXPECT_FALSE(m_Actor->IsAnimate());
    // The first command names an actor where a clip is wanted, the second gives a word where a
    // number is wanted; both end in an exception.
    EXPECT_THROW(RunCommand("AnimClipSetLooping(global.hero, true)"), oxa::Exception);
    EXPECT_THROW(RunCommand("AnimClipSetTimeScale(global.figure.walk, fast)"), oxa::Exception);

    EXPECT_TRUE(ResPtr("global.hero").IsInstanceOf(ai::AnimActorClass()));
    EXPECT_TRUE(ResPtr("global.figure").IsInstanceOf(ai::AnimModelClass()));
    EXPECT_TRUE(ResPtr("global.figure.walk").IsInstanceOf(ai::AnimClipClass()));
}

// Settings written by commands are read from the VOLM clip, then settings written by functions are
// read by the getters. The second round uses different values, so a getter cannot pass on what the
// first round left.
TEST_F(AnimTest, ClipSettingsReachTheAnimationClip)
{
    const ResPtr clip("global.figure.wave");
    RunCommand("AnimClipSetLayerId(global.figure.wave, 3)");
    RunCommand("AnimClipSetLooping(global.figure.wave, true)");
    RunCommand("AnimClipSetTimeScale(global.figure.wave, 2.5)");
    RunCommand("AnimClipSetBlending(global.figure.wave, 0.25)");
    RunCommand("AnimClipSetTransitionIn(global.figure.wave, 0.5)");
    RunCommand("AnimClipSetTransitionOut(global.figure.wave, 0.75)");
    const VOLM::Clip& settings = *m_Wave->GetClip();
    EXPECT_EQ(settings.GetLayerID(), 3);
    EXPECT_TRUE(settings.GetLooping());
    EXPECT_FLOAT_EQ(settings.GetTimeScale(), 2.5f);
    EXPECT_FLOAT_EQ(settings.GetBlending(), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetTransitionIn(), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetTransitionOut(), 0.75f);

    ai::AnimClipSetLayerId(clip, 7);
    ai::AnimClipSetLooping(clip, false);
    ai::AnimClipSetTimeScale(clip, 0.5f);
    ai::AnimClipSetBlending(clip, 1.0f);
    ai::AnimClipSetTransitionIn(clip, 0.1f);
    ai::AnimClipSetTransitionOut(clip, 0.2f);
    EXPECT_EQ(ai::AnimClipGetLayerId(clip), 7);
    EXPECT_FALSE(ai::AnimClipGetLooping(clip));
    EXPECT_FLOAT_EQ(ai::AnimClipGetTimeScale(clip), 0.5f);
    EXPECT_FLOAT_EQ(ai::AnimClipGetBlending(clip), 1.0f);
    EXPECT_FLOAT_EQ(ai::AnimClipGetTransitionIn(clip), 0.1f);
    EXPECT_FLOAT_EQ(ai::AnimClipGetTransitionOut(clip), 0.2f);
    // Still the length given in SetUp: the time scale of 0.5 set above does not stretch it to 0.4.
    EXPECT_FLOAT_EQ(ai::AnimClipGetDuration(clip), 0.2f);
}

TEST_F(AnimTest, WaitCommandsHoldTheBlockUntilTheFirstEmission)
{
    // Two clips on two layers: the shorter one's finish ends the wait.
    m_Nod->GetClip()->SetLayerID(1);
    ai::CommandBlock* block = Script("finish", "AnimApply(global.hero, global.figure.wave)\r\n"
                                               "AnimApply(global.hero, global.figure.nod)\r\n"
                                               "AnimWaitSignalClipFinish(global.hero)\r\n"
                                               "Log(finished)\r\n");
    ai::AnimClipSetTransitionIn(ResPtr("global.figure.wave"), 0.0f);
    ClipLog finished;
    ai::GetSignalAnimClipFinish(ResPtr("global.hero")).Connect(finished.slot);
    block->Start();
    // Lets the block start both clips and reach its wait. Only 10 ms have passed, so neither clip
    // can have finished.
    Frame(10);
    EXPECT_TRUE(TakeLog().empty());
    // At most 310 ms pass in all: enough for wave at 200 ms, too little for nod at 400 ms. The
    // loop stops early once the block has logged.
    for (int i = 0; i < 3 && BlockLog().empty(); ++i)
        Frame(100);
    EXPECT_EQ(TakeLog(), Lines{"finished"});
    EXPECT_EQ(finished.clips, std::vector<std::string>{"wave"}) << "the longer clip still plays";
    finished.slot.Disconnect();

    // The apply wait ends when a clip starts, whichever it is.
    ai::CommandBlock* apply = Script("apply", "AnimWaitSignalClipApply(global.hero)\r\nLog(applied)\r\n");
    // The block has to be waiting before the clip is applied below, and the empty log shows that
    // the clips applied earlier do not end this wait.
    apply->Start();
    Frame(10);
    EXPECT_TRUE(TakeLog().empty());
    ai::AnimApply(ResPtr("global.hero"), ResPtr("global.figure.walk"), 0, 0, 0);
    Frame(10);
    EXPECT_EQ(TakeLog(), Lines{"applied"});

    for (const char* wait : {"AnimWaitSignalClipFinish", "AnimWaitSignalClipEnded", "AnimWaitSignalClipReleased",
                             "AnimWaitSignalClipApply"})
        EXPECT_THROW(RunCommand(std::string(wait) + "(global.hero)"), oxa::Exception) << wait << " outside a block";
}

TEST_F(AnimTest, AGroupGivesItsActorsByIndexAndNothingPastTheEnd)
{
    auto* crowd = new tavik::VolmMultiActor();
    crowd->SetName("crowd");
    tavik::MultiGeometry::SerializerData data;
    // Two clones make 0 and 1 the valid indices, so the test asks for 1, the last, and for 2, the
    // first past the end.
    data.m_CloneCount = 2;
    data.m_ModelPath = "global.figure";
    crowd->SetSerializerData(data);
    crowd->MakeActors(m_Model, data);
    Manager()->GetGlobalContext()->AddResource(crowd);

    const ResPtr group("global.crowd");
    ASSERT_EQ(ai::AnimGetNbrOfActors(group), 2u);
    EXPECT_EQ(ai::AnimGetActor(group, 1), crowd->GetClone(1));
    EXPECT_STREQ(ai::AnimGetModelName(group), "global.figure");
    // Clears what was captured so far, so that the name found below comes from the failed lookup.
    m_Capture.Clear();
    EXPECT_EQ(ai::AnimGetActor(group, 2), nullptr);
    EXPECT_TRUE(m_Capture.Contains("crowd")) << "a warning names the group";
    EXPECT_THROW(ai::AnimGetNbrOfActors(ResPtr("global.hero")), oxa::Exception);

    ResPtr model;
    // The handle is filled with the model's pointer, not with a name to look up later.
    ai::AnimActorGetModel(ResPtr("global.hero"), model);
    EXPECT_TRUE(model.IsPointerBound());
    EXPECT_EQ(model.GetPtr(), m_Model);
}

TEST_F(AnimTest, SetParentTakesTheActorOutOfItsLayerAndHangsItBelowTheParent)
{
    const ResPtr hero("global.hero");
    // A null parent is allowed: the actor leaves its layer and its node hangs below nothing.
    ai::AnimActorSetParent(hero, nullptr);
    EXPECT_EQ(m_Actor->GetLayerNodeType(), tavik::Node::LAYER_NODE_NONE);
    EXPECT_EQ(m_Actor->GetNode()->GetFather(), nullptr);

    oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
    ai::AnimActorSetParent(hero, parent.Get());
    EXPECT_EQ(m_Actor->GetNode()->GetFather(), parent.Get());
    // The local reference to the parent ends with the test while the actor lives on until
    // TearDown, so the node is taken off first.
    parent->RemoveChild(m_Actor->GetNode());
}

} // namespace
} // namespace ai_test
