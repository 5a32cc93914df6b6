/*
 * Drives a render task through compiling, replay, change events, cloning and destruction, and
 * reads the outcome from dirty flags, compile counters, signal slot counts and the recorded call
 * log. The fixture supplies a task that has not been compiled yet, so a test interested in one
 * change calls Compile first to bring the flags to 0 and then looks at what the change sets.
 * Compile runs the stages whose flags are set, the effect stage going through the fixture's front
 * end, and Render replays the command list that this recorded. The render method test also changes
 * the global method manager and resource factory, and has to undo that before it ends.
 */
#include "TaskTestSupport.h"

#include <orvo/CameraOrthogonal.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderMethod.h>
#include <orvo/RenderMethodManager.h>
#include <orvo_api/Device.h>

namespace orvo_test {
namespace {

using orvo::RenderTask;

// These are combined into the expected masks. The compile bit comes together with the bit of the
// stage that changed, so a new effect gives kCompile | kEffect, and a freshly compiled task reads
// 0.
constexpr uint32_t kCompile = RenderTask::DIRTY_COMPILE;
constexpr uint32_t kPrimitive = RenderTask::DIRTY_PRIMITIVE;
constexpr uint32_t kEffect = RenderTask::DIRTY_EFFECT;

oxa::Matrix44 TranslationMatrix(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.SetTranslation(oxa::Vector3(x, y, z));
    return matrix;
}

// A render method that draws nothing, so that a test sees just its group index and its reference
// count. The parameter list is static and thus shared by the instances; the constructor marks it
// initialised, while DefineParameters adds nothing to it.
class TaskTestMethod : public orvo::RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x7E5700E2u;
    static orvo::ResourceParameterized* Create() { return CreateInstance<TaskTestMethod>(); }
    TaskTestMethod() { ms_parameterList.IsInitialized() = true; }
    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter*) const override { return false; }
    void CreateSceneManagers(orvo::RenderGroup*) override {}
    void Render(orvo::RenderGroup*, orvo::RenderGroup*) override {}
    void Render(orvo::RenderGroup*, orvo::RenderTask*) override {}

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override {}
};

// The id 42 is the key by which the clone test finds this object again through
// GetExternalDataFromId.
class TaskTaggedData : public orvo::ExternalData {
public:
    uint32_t GetClassID() const override { return 42; }
};

using RenderTaskTest = RenderTaskFixture;

TEST_F(RenderTaskTest, ANewTaskCompilesBothStagesThroughItsEffectsFrontEnd)
{
    EXPECT_STREQ(m_task->GetClassName(), "orvo::RenderTask");
    // A task starts with both stages pending, which is why the first Compile runs the primitive
    // and the effect without any change being announced.
    EXPECT_EQ(m_task->GetDirtyFlags(), kCompile | kPrimitive | kEffect);
    EXPECT_EQ(m_task->GetCommandList(), nullptr);
    EXPECT_TRUE(m_task->IsVisible());
    EXPECT_EQ(m_task->GetGroupIndex(), 0u);
    TaskListener listener(m_task.Get());

    m_task->Compile();
    EXPECT_EQ(m_task->GetDirtyFlags(), 0u);
    EXPECT_EQ(m_primitive->m_compileCount, 1);
    EXPECT_EQ(m_primitive->m_compiledFor, m_task.Get());
    EXPECT_EQ(m_frontEnd.m_compileCount, 1);
    EXPECT_EQ(m_frontEnd.GetCurrentRenderTask(), m_task.Get());
    EXPECT_EQ(m_effect->GetCurrentCompilerFrontEnd(), &m_frontEnd);
    // The counter goes up with an effect compile, the first one included.
    // OnlyTheStageThatChangedIsRecompiled sees it reach 2 after the second.
    EXPECT_EQ(m_effect->m_destroyCount, 1);
    // An assertion that stops the test, because the next line reads through the pointer. The
    // single command comes from the description set in MakeEffect, which calls AddStage once.
    ASSERT_NE(m_task->GetCommandList(), nullptr);
    EXPECT_EQ(m_task->GetCommandList()->GetCommandCount(), 1u);
    EXPECT_EQ(listener.m_compiledCount, 1);

    // A clean task compiles nothing but still says it was compiled.
    m_task->Compile();
    EXPECT_EQ(m_primitive->m_compileCount, 1);
    EXPECT_EQ(m_frontEnd.m_compileCount, 1);
    EXPECT_EQ(listener.m_compiledCount, 2);
}

TEST_F(RenderTaskTest, SettersMarkOnlyTheStagesTheyChange)
{
    m_task->Compile();
    oxa::RefPtr<TestPrimitive> otherPrimitive = TestPrimitive::Make();
    oxa::RefPtr<TestEffect> otherEffect = MakeEffect();
    oxa::RefPtr<orvo::RenderState> state = orvo::RenderState::Create();
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(TranslationMatrix(1, 2, 3));

    struct Case {
        const char* name;
        std::function<void()> set;
        uint32_t dirty;
    };
    // The cases run in order on one task, so a setter's result stays in place for the rows after
    // it. Setting the present primitive or effect again, or a null primitive, leaves the flags at
    // 0. Render state, world matrix and visibility do not enter the compiled form and need no
    // compile either.
    const Case cases[] = {
        {"same primitive", [&] { m_task->SetPrimitive(m_primitive.Get()); }, 0},
        {"null primitive", [&] { m_task->SetPrimitive(nullptr); }, 0},
        {"new primitive", [&] { m_task->SetPrimitive(otherPrimitive.Get()); }, kCompile | kPrimitive},
        {"same effect", [&] { m_task->SetEffect(m_effect.Get()); }, 0},
        {"new effect", [&] { m_task->SetEffect(otherEffect.Get()); }, kCompile | kEffect},
        {"render state", [&] { m_task->SetRenderState(state.Get()); }, 0},
        {"world matrix", [&] { m_task->SetWorldMatrix(matrix.Get()); }, 0},
        {"visibility", [&] { m_task->SetVisible(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flags left by the previous case; without it the bits of "new primitive" would
        // still be set when "same effect" is checked.
        m_task->Compile();
        c.set();
        EXPECT_EQ(m_task->GetDirtyFlags(), c.dirty);
    }
    EXPECT_EQ(m_task->GetPrimitive(), otherPrimitive.Get());
    EXPECT_EQ(m_task->GetEffect(), otherEffect.Get());
    EXPECT_EQ(m_task->GetRenderState(), state.Get());
    // Only the current primitive and effect are listened to.
    EXPECT_EQ(m_primitive->m_changeSignal.GetSlotCount(0), 0u);
    // Exactly one slot: replacing a part has to disconnect the old one and connect the new one
    // once, or the task would react to a primitive it no longer has, or react twice to its own.
    EXPECT_EQ(otherPrimitive->m_changeSignal.GetSlotCount(0), 1u);
    EXPECT_EQ(m_effect->m_signal.GetSlotCount(0), 0u);
    EXPECT_EQ(otherEffect->m_signal.GetSlotCount(0), 1u);
}

TEST_F(RenderTaskTest, PrimitiveAndEffectEventsDirtyTheirStageAndOnlySomePassOn)
{
    struct Case {
        orvo::EnumEvent event;
        bool fromEffect;
        uint32_t dirty;
        bool passedOn;
    };
    // Dirtying and passing on are independent. A changed vertex position does both, a changed
    // normal just dirties, and the end of rendering is just passed on. The sender matters as well:
    // EVENT_PRIMITIVE_CHANGED dirties the primitive stage when the primitive sends it, but coming
    // from the effect it leaves the flags alone and goes on to the listeners.
    const Case cases[] = {
        {orvo::EVENT_PRIMITIVE_CHANGED, false, kCompile | kPrimitive, false},
        {orvo::EVENT_ARRAYVERTEXPOS_CHANGED, false, kCompile | kPrimitive, true},
        {orvo::EVENT_ARRAYVERTEXNORMAL_CHANGED, false, kCompile | kPrimitive, false},
        {orvo::EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED, false, kCompile | kPrimitive, false},
        {orvo::EVENT_SKINNINGPARAMETERS_CHANGED, false, kCompile | kPrimitive, false},
        {orvo::EVENT_DEVICE_END_RENDERING, false, 0, true},
        {static_cast<orvo::EnumEvent>(13), false, 0, true},
        {orvo::EVENT_EFFECT_PARAMETER_MODIFIED, true, kCompile | kEffect, false},
        {orvo::EVENT_PRIMITIVE_CHANGED, true, 0, true},
    };
    int data = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << (c.fromEffect ? " from the effect" : " from the primitive"));
        m_task->Compile();
        // Made anew for each case, so m_heard starts empty and holds nothing but the event of this
        // case.
        TaskListener listener(m_task.Get());
        // The signals are emitted directly instead of through Announce, so that the test can hand
        // in its own data pointer and recognise it at the other end.
        if (c.fromEffect)
            m_effect->m_signal.Emit(c.event, m_effect.Get(), &data);
        else
            m_primitive->m_changeSignal.Emit(c.event, m_primitive.Get(), &data);
        EXPECT_EQ(m_task->GetDirtyFlags(), c.dirty);
        // Has to stop the test on a mismatch, since m_heard[0] is read below.
        ASSERT_EQ(listener.m_heard.size(), c.passedOn ? 1u : 0u);
        if (c.passedOn) {
            EXPECT_EQ(listener.m_heard[0].event, c.event);
            // The task puts itself in as the sender, whereas the event and the data pointer arrive
            // unchanged.
            EXPECT_EQ(listener.m_heard[0].sender, m_task.Get());
            EXPECT_EQ(listener.m_heard[0].data, &data);
        }
    }
}

TEST_F(RenderTaskTest, OnlyTheStageThatChangedIsRecompiled)
{
    m_task->Compile();
    // Dirties the primitive stage alone: the primitive goes from one compile to two while the
    // front end stays at one.
    m_primitive->Announce(orvo::EVENT_ARRAYVERTEXCOLOR_CHANGED);
    m_task->Compile();
    EXPECT_EQ(m_primitive->m_compileCount, 2);
    EXPECT_EQ(m_frontEnd.m_compileCount, 1);

    // A critical parameter of the effect changes: only the effect recompiles.
    m_effect->m_weight.SetCritical();
    // The parameter is made critical before its value changes, so it is this new value that sets
    // the effect's flag.
    m_effect->m_weight.Set(3.0f);
    EXPECT_EQ(m_task->GetDirtyFlags(), kCompile | kEffect);
    m_task->Compile();
    EXPECT_EQ(m_primitive->m_compileCount, 2);
    EXPECT_EQ(m_frontEnd.m_compileCount, 2);
    EXPECT_EQ(m_effect->m_destroyCount, 2);
}

// Compile records commands into the list, but the list's executable form is built by the first
// Render after it. Later renders reuse that form until the effect is compiled again.
TEST_F(RenderTaskTest, ReplayBuildsTheExecutableFormOncePerEffectCompile)
{
    m_task->Render(); // never compiled: nothing to draw
    EXPECT_TRUE(Log().TakeCalls().empty());

    m_task->Compile();
    orvo::CommandList* list = m_task->GetCommandList();
    EXPECT_EQ(list->GetImp(), nullptr);
    m_task->Render();
    orvo::CommandListImp* built = list->GetImp();
    ASSERT_NE(built, nullptr);
    m_task->Render();
    EXPECT_EQ(list->GetImp(), built);
    // The first number is the stage index, which MakeEffect's description takes from the effect's
    // weight, here still 1. Two renders give two entries, and taking the calls empties the log for
    // the next check.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"CommandStage::Execute 1 0 0", "CommandStage::Execute 1 0 0"}));

    // A compile that leaves the effect alone keeps the form.
    m_primitive->Announce(orvo::EVENT_PRIMITIVE_CHANGED);
    m_task->Compile();
    // The pointer is unchanged because a primitive compile does not go through the front end, so
    // the list was neither cleared nor recorded again.
    EXPECT_EQ(list->GetImp(), built);

    m_effect->m_weight.SetCritical();
    m_effect->m_weight.Set(5.0f);
    m_task->Compile();
    EXPECT_EQ(m_task->GetCommandList(), list); // the list is reused
    // The front end found the task's list, cleared it and added a new command, so the form built
    // from the old commands is gone and the next Render has to build another.
    EXPECT_EQ(list->GetImp(), nullptr);
    m_task->Render();
    EXPECT_NE(list->GetImp(), nullptr);
    // The weight 5.0 became stage 5, which shows that the replay uses the commands of the second
    // compile and not those of the first.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"CommandStage::Execute 5 0 0"}));
}

// No Compile is called in this test: the blending state is renewed when the effect reports a
// change and when another effect is set, not when the task is compiled.
TEST_F(RenderTaskTest, BlendingFollowsTheEffectAtEveryChange)
{
    EXPECT_FALSE(m_task->IsBlended());
    m_effect->m_semiTransparent = true;
    // The notification comes after the field has its new value, since the task learns of the
    // change from this call.
    m_effect->OnParameterModified();
    EXPECT_TRUE(m_task->IsBlended());

    oxa::RefPtr<TestEffect> opaque = MakeEffect();
    m_task->SetEffect(opaque.Get());
    EXPECT_FALSE(m_task->IsBlended());
}

TEST_F(RenderTaskTest, TheWorldMatrixParameterFollowsTheMatrix)
{
    EXPECT_EQ(m_task->GetWorldMatrixParameter().Get(), oxa::Matrix44::Identity);
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(TranslationMatrix(1, 2, 3));
    int heard = 0;
    struct Counter {
        int* count;
        void On(const oxa::Matrix44&) { ++*count; }
    } counter{&heard};
    // The slot points at the counter and is declared after it, so it is destroyed first and never
    // refers to a dead counter.
    oxa::DescArg1<void, const oxa::Matrix44&>::FunctionMember<Counter> slot(&counter, &Counter::On);
    m_task->GetWorldMatrixParameter().m_signal.Connect(slot);

    m_task->SetWorldMatrix(matrix.Get());
    EXPECT_EQ(m_task->GetWorldMatrix(), matrix.Get());
    EXPECT_EQ(m_task->GetWorldMatrixParameter().Get(), TranslationMatrix(1, 2, 3));
    EXPECT_EQ(heard, 1);
    // The matrix changes in place and SetWorldMatrix is not called again; the task hears of it
    // from the matrix and copies the new value into its parameter.
    matrix->Set(TranslationMatrix(4, 5, 6));
    EXPECT_EQ(m_task->GetWorldMatrixParameter().Get(), TranslationMatrix(4, 5, 6));
    EXPECT_EQ(heard, 2);

    m_task->SetWorldMatrix(nullptr);
    EXPECT_EQ(m_task->GetWorldMatrixParameter().Get(), oxa::Matrix44::Identity);
    // The task has let go of this matrix, so the change must not reach the parameter. The count of
    // 3 is made up of setting the matrix, changing it and setting null; this last change adds
    // nothing.
    matrix->Set(TranslationMatrix(7, 8, 9));
    EXPECT_EQ(m_task->GetWorldMatrixParameter().Get(), oxa::Matrix44::Identity);
    EXPECT_EQ(heard, 3);
}

TEST_F(RenderTaskTest, RenderMethodsOfTheDefaultGroupAreNotKept)
{
    // Group indices are handed out by the manager, so it is emptied first to make the two methods
    // created below get 0 and 1.
    orvo::RenderMethodManager::GetInstance()->Clear();
    // The factory creates by class id, so the class has to be registered before the two Create
    // calls.
    orvo::ResourceParameterizedFactory::Register(TaskTestMethod::kClassID, "TaskTestMethod", &TaskTestMethod::Create, false, 1);
    oxa::RefPtr<orvo::RenderMethod> first =
        static_cast<orvo::RenderMethod*>(orvo::ResourceParameterizedFactory::Create(TaskTestMethod::kClassID));
    oxa::RefPtr<orvo::RenderMethod> second =
        static_cast<orvo::RenderMethod*>(orvo::ResourceParameterizedFactory::Create(TaskTestMethod::kClassID));
    ASSERT_EQ(first->GetGroupIndex(), 0u);
    ASSERT_EQ(second->GetGroupIndex(), 1u);

    m_task->SetRenderMethod(second.Get());
    EXPECT_EQ(m_task->GetRenderMethod(), second.Get());
    EXPECT_EQ(m_task->GetGroupIndex(), 1u);
    m_task->SetRenderMethod(second.Get()); // the same method survives being set again
    // One reference is the test's and one the task's. Setting the same method again must neither
    // add a reference nor release the one the task relies on.
    EXPECT_EQ(second->GetRefCount(), 2);

    // Group 0 is what a task without a method reports, so a method of that group is stored as null
    // and the previous one is dropped.
    m_task->SetRenderMethod(first.Get());
    EXPECT_EQ(m_task->GetRenderMethod(), nullptr);
    EXPECT_EQ(m_task->GetGroupIndex(), 0u);
    EXPECT_EQ(m_task->GetDirtyFlags(), kCompile | kPrimitive | kEffect);

    // A kept method is put back first, so that setting null really has something to remove.
    m_task->SetRenderMethod(second.Get());
    m_task->SetRenderMethod(nullptr);
    EXPECT_EQ(m_task->GetRenderMethod(), nullptr);
    EXPECT_EQ(m_task->GetGroupIndex(), 0u);

    // The task released its method above and the test's own references go here, before the manager
    // is cleared and the class is unregistered, so that the global registries are left without
    // this test's class.
    first.Reset();
    second.Reset();
    orvo::RenderMethodManager::GetInstance()->Clear();
    orvo::ResourceParameterizedFactory::Unregister(TaskTestMethod::kClassID);
}

TEST_F(RenderTaskTest, ClonesShareOrCopyTheirPartsButNeverTheRenderState)
{
    oxa::RefPtr<orvo::RenderState> state = orvo::RenderState::Create();
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(TranslationMatrix(1, 2, 3));
    oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
    oxa::RefPtr<TaskTaggedData> data = new TaskTaggedData;
    container->AddExternalData(data.Get());
    m_task->SetRenderState(state.Get());
    m_task->SetWorldMatrix(matrix.Get());
    m_task->SetExternalDataContainer(container.Get());
    m_task->SetVisible(false);
    m_task->SetTransparencyPriority(-5);
    // Compiling the source makes its flags 0 and gives it a command list, so the full flags and
    // null list of a clone show that neither was copied.
    m_task->Compile();
    TaskListener sourceListener(m_task.Get());

    for (orvo::EnumCloneType kind : {orvo::CLONE_SHARED, orvo::CLONE_DEEP}) {
        SCOPED_TRACE(kind);
        oxa::RefPtr<RenderTask> clone = static_cast<RenderTask*>(m_task->Clone(kind));
        ASSERT_NE(clone.Get(), nullptr);
        EXPECT_EQ(clone->GetRenderState(), nullptr);
        EXPECT_EQ(clone->GetCommandList(), nullptr);
        EXPECT_EQ(clone->GetDirtyFlags(), kCompile | kPrimitive | kEffect);
        EXPECT_FALSE(clone->IsVisible());
        EXPECT_EQ(clone->GetTransparencyPriority(), -5);
        // The container is the same object for a deep clone too, unlike the primitive, the effect
        // and the matrix below.
        EXPECT_EQ(clone->GetExternalDataContainer(), container.Get());
        EXPECT_EQ(clone->GetExternalDataContainer()->GetExternalDataFromId(42), data.Get());
        EXPECT_EQ(clone->GetWorldMatrixParameter().Get(), TranslationMatrix(1, 2, 3));
        // One expectation serves both kinds: the parts must be identical in a shared clone and
        // must be different objects in a deep one.
        const bool shared = kind == orvo::CLONE_SHARED;
        EXPECT_EQ(clone->GetPrimitive() == m_primitive.Get(), shared);
        EXPECT_EQ(clone->GetEffect() == m_effect.Get(), shared);
        EXPECT_EQ(clone->GetWorldMatrix() == matrix.Get(), shared);
        ASSERT_NE(clone->GetEffect(), nullptr);
        EXPECT_EQ(clone->GetEffect()->GetClassID(), TestEffect::kClassID);

        // The clone listens to its own parts and has no listeners of its own.
        TaskListener cloneListener(clone.Get());
        // The cast holds for both kinds, because TestPrimitive::Clone returns either the primitive
        // itself or a new TestPrimitive.
        static_cast<TestPrimitive*>(clone->GetPrimitive())->Announce(orvo::EVENT_ARRAYVERTEXPOS_CHANGED);
        EXPECT_EQ(cloneListener.m_heard.size(), 1u);
        clone->GetWorldMatrix()->Set(TranslationMatrix(0, 0, 1));
        EXPECT_EQ(clone->GetWorldMatrixParameter().Get(), TranslationMatrix(0, 0, 1));
        // In the shared round the clone's matrix is this very object and was just moved to (0, 0,
        // 1). It is set back so that the deep clone of the next round starts from (1, 2, 3) again.
        matrix->Set(TranslationMatrix(1, 2, 3));
    }
    // The shared clone's primitive is also the source's, so its event reached the source task
    // once. The deep clone announced through its own copy, which the source does not hear.
    EXPECT_EQ(sourceListener.m_heard.size(), 1u); // the shared primitive's event
    // A kind that is neither shared nor deep gives null rather than falling back to one of them.
    EXPECT_EQ(m_task->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST_F(RenderTaskTest, DepthIsThePrimitivesUnderTheWorldMatrix)
{
    oxa::RefPtr<orvo::CameraOrthogonal> camera = orvo::CameraOrthogonal::Create(
        m_device.Get(), 10.0f, orvo::Camera::APERTURE_HORIZONTAL, 1.0f, 100.0f, 0, 0, 1, 1, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1, 1);
    m_primitive->SetCenter(oxa::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(m_task->CalculateBoundingDepthInScreenSpace(camera.Get()),
                    m_primitive->CalculateBoundingDepthInScreenSpace(camera.Get(), &oxa::Matrix44::Identity));

    // Moves the centre (1, 2, 3) to (1, 9, -1), so the depth changes along the view as well as the
    // position across it.
    const oxa::Matrix44 world = TranslationMatrix(0.0f, 7.0f, -4.0f);
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(world);
    m_task->SetWorldMatrix(matrix.Get());
    const float expected = m_primitive->CalculateBoundingDepthInScreenSpace(camera.Get(), &world);
    EXPECT_FLOAT_EQ(m_task->CalculateBoundingDepthInScreenSpace(camera.Get()), expected);
    // Guards the comparison above: if both matrices gave the same depth, a task that ignored its
    // world matrix would pass as well.
    EXPECT_NE(expected, m_primitive->CalculateBoundingDepthInScreenSpace(camera.Get(), &oxa::Matrix44::Identity));
}

// Compile skips the front end and creates no list, yet still sends the compiled signal, so
// listeners cannot take that signal as proof of a command list. Render then finds nothing to
// replay.
TEST_F(RenderTaskTest, ATaskWithoutPrimitiveRecordsAndDrawsNothing)
{
    oxa::RefPtr<RenderTask> empty = RenderTask::Create(nullptr, m_effect.Get(), nullptr);
    TaskListener listener(empty.Get());
    empty->Compile();
    empty->Render();
    EXPECT_EQ(m_frontEnd.m_compileCount, 0);
    EXPECT_EQ(empty->GetCommandList(), nullptr);
    EXPECT_EQ(listener.m_compiledCount, 1);
    EXPECT_FALSE(empty->IsBlended());
}

TEST_F(RenderTaskTest, ATaskHoldsItsPartsUntilItDies)
{
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(TranslationMatrix(1, 2, 3));
    m_task->SetWorldMatrix(matrix.Get());
    m_task->Compile();
    // The counts are taken just before the task goes and compared by difference, as other holders
    // may exist. The matrix can be checked against 1 outright, because the test's own reference is
    // the one left.
    const int32_t primitiveCount = m_primitive->GetRefCount();
    const int32_t effectCount = m_effect->GetRefCount();
    m_task.Reset();
    EXPECT_EQ(m_primitive->GetRefCount(), primitiveCount - 1);
    EXPECT_EQ(m_effect->GetRefCount(), effectCount - 1);
    EXPECT_EQ(matrix->GetRefCount(), 1);
    // A slot left connected would call into the destroyed task at the next change, so all three
    // parts must have lost theirs.
    EXPECT_EQ(m_primitive->m_changeSignal.GetSlotCount(0), 0u);
    EXPECT_EQ(m_effect->m_signal.GetSlotCount(0), 0u);
    EXPECT_EQ(matrix->m_signal.GetSlotCount(0), 0u);
}

} // namespace
} // namespace orvo_test
