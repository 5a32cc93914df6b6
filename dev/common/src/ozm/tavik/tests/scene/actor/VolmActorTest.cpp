/*
 * Drives actors by emitting the engine's frame signal by hand and checks what clips do to the root
 * matrix, the bones and the signals an actor emits. The fixture makes one figure model and one
 * actor over it; tests add clips to that model, apply them or jump to a time, then emit frames, so
 * time moves only when a test says so. The engine is a singleton shared by the actors of a test,
 * and teardown destroys it after the fixture's actor. Further tests cover actors without a model,
 * clones of one model and the binary form read through the resource loader.
 */
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "ActorTestSupport.h"
#include "TestObject.h"
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/ResourceLoader.h>

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/Bone.h>

#include <nevra/Node.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::VolmActor;
using tavik::VolmClip;
using tavik::VolmModel;

// Writes down the actor's signals.
struct ActorListener {
    // One string per signal in order of arrival, so a single comparison checks both order and
    // content.
    std::vector<std::string> calls;
    void Finish(VolmActor*, VolmClip* clip) { calls.push_back(std::string("finish ") + clip->GetName()); }
    void Apply(VolmActor*, VolmClip* clip) { calls.push_back(std::string("apply ") + clip->GetName()); }
    void Event(VolmActor*, uint32_t id, const char* emitter, const oxa::Matrix44& global)
    {
        // The x translation is cut to an int to keep the text stable in form; 3.2 reads "x=3", but
        // 2.99 would read "x=2".
        calls.push_back("event " + std::to_string(id) + " " + emitter + " x=" + std::to_string(int(global.m[3])));
    }
    // Listen binds these to this object's address, so a listener must stay where it is once it
    // listens.
    VolmActor::ClipSignal::Descriptor::FunctionMember<ActorListener> finish, apply;
    VolmActor::EventSignal::Descriptor::FunctionMember<ActorListener> event;

    // Each slot is bound before it is connected, so no signal can reach an unbound one.
    void Listen(VolmActor& actor)
    {
        finish.Set(this, &ActorListener::Finish);
        apply.Set(this, &ActorListener::Apply);
        event.Set(this, &ActorListener::Event);
        actor.VolmClipFinishSignal.Connect(finish);
        actor.VolmClipApplySignal.Connect(apply);
        actor.VolmEventSignal.Connect(event);
    }
};

class VolmActorTest : public testing::Test {
protected:
    // The library globals come up before any model or actor is made, and the actor gets its model
    // before CreateActor, which fails without one.
    void SetUp() override
    {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        m_Model.SetName("figure");
        m_Model.SetActorModel(figure.Get());
        m_Actor = std::make_unique<VolmActor>();
        m_Actor->SetName("hero");
        m_Actor->SetModel(&m_Model);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // GetActor() without checking it.
        ASSERT_TRUE(m_Actor->CreateActor());
    }
    void TearDown() override
    {
        // The actor steps on the engine's signal, so it goes before the engine does.
        m_Actor.reset();
        tavik::CCollisionManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
    }

    // A clip child of the model over one animation.
    VolmClip* Clip(const char* name, float duration, std::initializer_list<VOLM::Track*> tracks, bool looping)
    {
        oxa::RefPtr<VOLM::Animation> animation = volmtest::MakeAnimation(duration, tracks);
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), looping));
        // The result is a plain pointer to a child of m_Model; the tests use it while the model
        // lives and do not delete it.
        return m_Model.AddClip(name, clip.Get());
    }
    // Stands in for the engine's loop: the first argument is the elapsed time in milliseconds.
    static void Frame(uint32_t ms) { tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(ms, 1); }
    // Element 3 of the matrix is the x translation.
    float X() const { return m_Actor->GetActor()->GetLocalMatrix().m[3]; }

    // Declared before m_Actor and so destroyed after it, since the actor is given the bare address
    // of this model.
    VolmModel m_Model;
    std::unique_ptr<VolmActor> m_Actor;
};

TEST_F(VolmActorTest, AnAppliedClipStepsWithTheEngineAndCarriesItsRootMotion)
{
    ActorListener listener;
    listener.Listen(*m_Actor);
    // The root covers 10 units in 10 seconds, which is 0.1 for every 100 ms stepped.
    VolmClip* walk = Clip("walk", 10.0f, {volmtest::Walk("displacement", 10.0f, 10.0f)}, true);
    EXPECT_FALSE(m_Actor->IsAnimate()) << "inert until a clip plays";
    Frame(50);
    EXPECT_EQ(X(), 0.0f);

    m_Actor->Apply(*walk, 0.0f);
    EXPECT_TRUE(m_Actor->IsAnimate());
    // The apply signal comes from within Apply, before any frame has run.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"apply walk"});
    // A long frame is shortened: 250 ms moves the root by 0.1 and not 0.25, and the 50 ms after it
    // bring x to 0.15.
    Frame(250); // taken as 100 ms
    EXPECT_NEAR(X(), 0.1f, 0.02f);
    Frame(50);
    EXPECT_NEAR(X(), 0.15f, 0.02f);

    // A context pause keeps the wish to step; the logic's stop does not.
    m_Actor->ResPause();
    // Were this frame stepped in spite of the pause, x would reach 0.25.
    Frame(100);
    EXPECT_NEAR(X(), 0.15f, 0.02f);
    m_Actor->ResResume();
    EXPECT_TRUE(m_Actor->IsAnimate());
    // Animation is switched off before the pause here, so the resume has nothing to take up again,
    // unlike the pair above.
    m_Actor->SetAnimate(false);
    m_Actor->ResPause();
    m_Actor->ResResume();
    EXPECT_FALSE(m_Actor->IsAnimate());
}

TEST_F(VolmActorTest, GotoShowsThePoseOfAPausedActorAtOnce)
{
    // The key runs straight from x = 0 at 0 s to x = 10 at 10 s, so the time 2.0 must put the root
    // bone at x = 2.
    VolmClip* walk = Clip("walk", 10.0f,
                          {volmtest::MakeTrack<VOLM::TrackLinear_Vec3, oxa::Vector3>(
                              "root p", {{0.0f, oxa::Vector3(0, 0, 0)}, {10.0f, oxa::Vector3(10, 0, 0)}})},
                          true);
    // No frame is emitted in this test; the pose has to come from Goto itself, and the actor stays
    // stopped.
    m_Actor->Goto(*walk, 2.0f);
    EXPECT_FALSE(m_Actor->IsAnimate());
    EXPECT_NEAR(m_Actor->GetActor()->GetBone(0)->GetGlobalMatrix().m[3], 2.0f, 0.02f) << "shown at once";
}

TEST_F(VolmActorTest, EventsCarryTheEmitterAndFinishedClipsTheirResource)
{
    ActorListener listener;
    listener.Listen(*m_Actor);
    // The event lies at 0.15 s of a clip that ends at 0.2 s and does not loop.
    VolmClip* wave = Clip("wave", 0.2f, {volmtest::Events("ground a", {{0.15f, 7u}})}, false);
    m_Actor->Apply(*wave, 0.0f);
    // Drops the "apply wave" that Apply has just recorded.
    listener.calls.clear();
    // The second frame passes the event at 0.15 s. The third runs beyond the clip's end, so a late
    // finish is still caught and a repeated signal would show up as an extra entry.
    Frame(100);
    Frame(100);
    Frame(100);
    // The emitter's name as the library filters it, its matrix as drawn.
    const std::vector<std::string> expected = {"event 7 Ground x=3", "finish wave"};
    EXPECT_EQ(listener.calls, expected);

    // A clip that no resource wraps is not told of.
    oxa::RefPtr<VOLM::Animation> bare = volmtest::MakeAnimation(0.1f, {volmtest::Events("ground b", {})});
    oxa::RefPtr<VOLM::Clip> unwrapped(VOLM::Clip::Create(0, bare.Get(), false));
    // Applied straight to the library's actor, going round the model, so there is no VolmClip
    // whose name a listener could be given.
    m_Actor->GetActor()->Apply(*unwrapped, 0.0f, 0.0f, nullptr, 0.0f);
    listener.calls.clear();
    // Two frames cover the clip's 0.1 s, so its finish has had the chance to be signalled when the
    // list is checked.
    Frame(100);
    Frame(100);
    EXPECT_TRUE(listener.calls.empty());
}

// Channels without geometry are passed over: the actor keeps what it was
// asked. The geometry's side is VolmGeometryTest's.
TEST_F(VolmActorTest, VisibilityAndAlphaPassOverChannelsWithoutGeometry)
{
    VolmClip* walk = Clip("walk", 10.0f, {volmtest::Walk("displacement", 10.0f, 10.0f)}, true);
    m_Actor->Goto(*walk, 0.0f);
    m_Actor->Visible(false);
    // The alpha is not read back; the call only has to get past channels that have nothing to set
    // it on.
    m_Actor->SetBlendAlpha(0.5f);
    EXPECT_FALSE(m_Actor->IsVisible());
    m_Actor->Visible(true);
    EXPECT_TRUE(m_Actor->IsVisible());
}

// Hidden and shown, with or without the library's actor, the actor answers
// what was last asked of it and tells its visibility's listeners.
TEST_F(VolmActorTest, HidingAndShowingKeepTheVisibleFlag)
{
    struct VisibilityLog {
        std::vector<bool> told;
        void On(tavik::Resource*, bool visible) { told.push_back(visible); }
        tavik::GeometryResource::VisibilitySignal::Descriptor::FunctionMember<VisibilityLog> slot{this,
                                                                                               &VisibilityLog::On};
    };
    VolmActor lone;
    lone.SetName("lone");
    // The fixture's actor has a library actor behind it, while lone has neither model nor library
    // actor; both must answer alike.
    for (VolmActor* actor : {m_Actor.get(), &lone}) {
        VisibilityLog log;
        actor->GetSignalVisibility().Connect(log.slot);
        EXPECT_TRUE(actor->IsVisible());
        // The repeated false matters: listeners are told of each call and not only of changes, so
        // four calls give four entries.
        for (const bool visible : {false, false, true, false}) {
            actor->Visible(visible);
            EXPECT_EQ(visible, actor->IsVisible()) << actor->GetName() << " " << visible;
        }
        EXPECT_EQ((std::vector<bool>{false, false, true, false}), log.told) << actor->GetName();
    }
}

TEST_F(VolmActorTest, AnActorWithoutModelDoesNothing)
{
    VolmActor lone;
    lone.SetName("lone");
    // Capturing starts before CreateActor, whose message has to name the actor it failed for.
    oxa::test::DebuggerCapture capture;
    EXPECT_FALSE(lone.CreateActor());
    EXPECT_TRUE(capture.Contains("lone"));
    // Steps the actor both by a direct call and through the engine's signal; neither may need a
    // library actor.
    lone.OnDoFrame(100, 1);
    lone.SetAnimate(true);
    Frame(100);
    EXPECT_EQ(lone.GetActor(), nullptr);
}

TEST_F(VolmActorTest, AMultiActorMakesSteppingActorsOfOneModel)
{
    VolmClip* walk = Clip("walk", 10.0f, {volmtest::Walk("displacement", 10.0f, 10.0f)}, true);
    tavik::VolmMultiActor crowd;
    crowd.SetName("crowd");
    tavik::MultiGeometry::SerializerData data;
    data.m_CloneCount = 3;
    data.m_CloneEffects = true;
    crowd.MakeActors(&m_Model, data);
    ASSERT_EQ(crowd.GetNbrOfClones(), 3u);
    // Clones are named by their index, "0" to "2", and found under that name in the holder. They
    // are set to step from the start, whereas a lone actor waits for a clip.
    for (uint32_t i = 0; i < 3; ++i) {
        auto* actor = static_cast<VolmActor*>(crowd.GetClone(i));
        EXPECT_STREQ(actor->GetName(), std::to_string(i).c_str());
        EXPECT_EQ(crowd.GetHolder().FindResource(std::to_string(i).c_str()), actor);
        EXPECT_TRUE(actor->IsAnimate());
        EXPECT_EQ(actor->GetModel(), &m_Model);
        EXPECT_EQ(actor->GetLayerNodeType(), tavik::Node::LAYER_NODE_GEOMETRY);
    }
    auto* first = static_cast<VolmActor*>(crowd.GetClone(0));
    first->Apply(*walk, 0.0f);
    Frame(100);
    EXPECT_NEAR(first->GetActor()->GetLocalMatrix().m[3], 0.1f, 0.02f);
    EXPECT_EQ(static_cast<VolmActor*>(crowd.GetClone(1))->GetActor()->GetLocalMatrix().m[3], 0.0f)
        << "each actor plays its own clips";

    tavik::VolmMultiActor none;
    oxa::test::DebuggerCapture capture;
    // A null model yields no clones, although the data still asks for three.
    none.MakeActors(nullptr, data);
    EXPECT_EQ(none.GetNbrOfClones(), 0u);
}

TEST_F(VolmActorTest, TheBinaryFormNamesTheModelAndTheParent)
{
    // Writes the fields by hand in the order the actor reads them: the resource's own fields, the
    // model's path, the parent flag, then the parent's path that the flag announces.
    const std::string bytes = tavik_test::Write(tavik_test::Format::Native, [](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "hero");
        tavik::WriteScrambledBlock(s, "w1_z1_n1.figure");
        bool parent = true;
        s.Serialize(parent);
        tavik::WriteScrambledBlock(s, "w1_z1_n1.room");
        s.End();
    });
    std::unique_ptr<tavik::Resource> read;
    tavik_test::Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        read.reset(tavik::ResourceLoader::Instance().CreateResource(VolmActor::ResourceID(), s));
    });
    ASSERT_NE(read, nullptr);
    auto* actor = static_cast<VolmActor*>(read.get());
    EXPECT_STREQ(actor->GetName(), "hero");
    EXPECT_EQ(actor->GetModelPath(), "w1_z1_n1.figure");
    EXPECT_TRUE(actor->HasParent());
    EXPECT_EQ(actor->GetParentPath(), "w1_z1_n1.room");
    EXPECT_EQ(actor->GetLayerNodeType(), tavik::Node::LAYER_NODE_GEOMETRY);
    EXPECT_EQ(actor->GetActor(), nullptr) << "made when activated";

    // Cut short: the stream's exception.
    tavik_test::Read(tavik_test::Format::Native, bytes.substr(0, bytes.size() - 4), [&](oxa::Serializer& s) {
        // With the last four bytes gone the read runs out at the end of the data and must throw
        // instead of returning a half-filled actor.
        EXPECT_THROW(tavik::ResourceLoader::Instance().CreateResource(VolmActor::ResourceID(), s), oxa::Exception);
    });
}

} // namespace
