/*
 * Drives the geometry render method through a real render group and checks where tasks end up and
 * what state is set around them. The fixture builds a group with an orthogonal camera and the
 * method under test; each task carries its flags in an external data object. Render files a task
 * into one or more of the group's four scene managers, and the flush calls later draw those
 * managers. Results are read back from the managers, from the wireframe effect and from the shared
 * call log, which has to be drained before a flush is measured.
 */
#include "GeometryFixture.h"

#include <ozm_tavik/GeometryRenderMethod.h>

#include <orvo/CameraOrthogonal.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderGroup.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>

#include <algorithm>

namespace tavik_geometry_test {
namespace {

using tavik::GeometryExternalData;
using tavik::GeometryRenderMethod;

// The defaults describe a plain task: it writes colour, is not sorted by priority and lands in
// manager 0 alone.
struct Flags {
    bool writeToColor = true;
    bool wireframe = false;
    bool sorted = false;
};

class GeometryRenderMethodTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        m_Method = static_cast<GeometryRenderMethod*>(GeometryRenderMethod::Create());
        m_Camera = orvo::CameraOrthogonal::Create(&Bed().GetDevice(), 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                  100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                  orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
        m_Group = orvo::RenderGroup::Create(m_Camera.Get());
        m_Group->SetRenderMethod(m_Method.Get());
        m_Effect = NoTextureEffect("own");
    }
    void TearDown() override
    {
        m_Tasks.clear();
        m_Group.Reset();
        m_Camera.Reset();
        m_Method.Reset();
        m_Effect.Reset();
        // The parameter list is a static member, so without this it would outlive the test and
        // carry over into the next one.
        GeometryRenderMethod::ms_parameterList.ClearParameterList();
        GeometryFixture::TearDown();
    }

    // Returns a bare pointer that stays valid until TearDown, because m_Tasks keeps a reference.
    // With withData false the flags are ignored and the task gets no container at all.
    orvo::RenderTask* TaskWith(const Flags& flags, bool withData = true)
    {
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(m_Effect.Get());
        if (withData) {
            oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
            oxa::RefPtr<GeometryExternalData> data = new GeometryExternalData();
            data->WriteToColor(flags.writeToColor);
            data->RenderWireframe(flags.wireframe);
            data->SortUsingPriority(flags.sorted);
            container->AddExternalData(data.Get());
            task->SetExternalDataContainer(container.Get());
        }
        m_Tasks.push_back(task);
        return task.Get();
    }

    // Which of the four managers hold something.
    std::vector<bool> Filled() const
    {
        std::vector<bool> filled;
        for (uint32_t slot = 0; slot < 4; ++slot)
            filled.push_back(!m_Group->GetSceneManager(slot)->IsEmpty());
        return filled;
    }

    // Takes the calls out of the log, so a second call reports only what was logged since the
    // first. The rfind with position 0 is a prefix test; other calls are dropped for good.
    static std::vector<std::string> StateCalls()
    {
        std::vector<std::string> states;
        for (const std::string& call : Log().TakeCalls()) {
            if (call.rfind("StatePush", 0) == 0 || call.rfind("StatePop", 0) == 0)
                states.push_back(call);
        }
        return states;
    }

    oxa::RefPtr<GeometryRenderMethod> m_Method;
    oxa::RefPtr<orvo::Camera> m_Camera;
    oxa::RefPtr<orvo::RenderGroup> m_Group;
    oxa::RefPtr<orvo_shader::Effect_0Tex> m_Effect;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_Tasks;
};

TEST_F(GeometryRenderMethodTest, IdentityAndRegistration)
{
    EXPECT_EQ(GeometryRenderMethod::ClassID(), 0x49C00126u);
    EXPECT_EQ(m_Method->GetClassID(), 0x49C00126u);
    EXPECT_STREQ(GeometryRenderMethod::GetEditionClassName(), "Geometry render method (can also render wireframe)");
    EXPECT_EQ(GeometryExternalData::kClassID, 0x49C00128u);
    EXPECT_STREQ(GeometryExternalData::ClassName(), "GeometryExternalData");

    GeometryRenderMethod::Register(true);
    ASSERT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(0x49C00126u));
    oxa::RefPtr<orvo::ResourceParameterized> made(orvo::ResourceParameterizedFactory::Create(0x49C00126u));
    ASSERT_NE(made.Get(), nullptr);
    EXPECT_EQ(made->GetClassID(), 0x49C00126u);
    // The created object is released before its class is unregistered.
    made.Reset();
    GeometryRenderMethod::Unregister();
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(0x49C00126u));
    // Unregistering also resets the static parameter list, even though m_Method from SetUp is
    // still alive.
    EXPECT_FALSE(GeometryRenderMethod::ms_parameterList.IsInitialized());
}

TEST_F(GeometryRenderMethodTest, FourManagersInTheirSortModes)
{
    ASSERT_EQ(m_Group->GetNumberOfSceneManagers(), 4u);
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    // Slot 2, which takes the tasks sorted by priority, is the only one with a different mode. The
    // numbers go through the factory's conversion first, so they are not compared with GetSortMode
    // directly.
    const uint32_t modes[] = {3, 3, 4, 3};
    for (uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(uint32_t(m_Group->GetSceneManager(slot)->GetSortMode()), factory->GetConvertedSortMode(modes[slot]))
            << slot;
}

TEST_F(GeometryRenderMethodTest, TasksGoToTheManagerTheirFlagsName)
{
    struct Case {
        const char* name;
        Flags flags;
        bool withData;
        std::vector<bool> filled;
    };
    // Missing data counts as the default flags. Turning colour off is decided before sorting, so
    // {false, false, true} fills slot 1 and not slot 2. Wireframe adds to the normal drawing: the
    // task fills slot 0 and its copy fills slot 3.
    const Case cases[] = {
        {"plain", {}, true, {true, false, false, false}},
        {"no external data", {}, false, {true, false, false, false}},
        {"no colour write", {false, false, false}, true, {false, true, false, false}},
        {"no colour write wins over sorting", {false, false, true}, true, {false, true, false, false}},
        {"sorted by priority", {true, false, true}, true, {false, false, true, false}},
        {"wireframe", {true, true, false}, true, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one group, so whatever the previous case filed must go first or it would
        // still show up in Filled.
        m_Group->Purge();
        m_Group->ResetIsEmpty();
        for (uint32_t slot = 0; slot < 4; ++slot)
            m_Group->GetSceneManager(slot)->Purge();
        m_Method->Render(m_Group.Get(), TaskWith(c.flags, c.withData));
        EXPECT_EQ(Filled(), c.filled);
    }
}

TEST_F(GeometryRenderMethodTest, WireframeDrawsACopyWithTheWhiteEffectAndKeepsTheTasksOwn)
{
    orvo::RenderTask* task = TaskWith({true, true, false});
    m_Method->Render(m_Group.Get(), task);
    // Only the copy may wear the white effect. The task has to leave Render with its own effect
    // and without a pending effect change, which would otherwise mark it for another update.
    EXPECT_EQ(task->GetEffect(), m_Effect.Get());
    EXPECT_EQ(task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);

    auto* wireframe = static_cast<orvo_shader::Effect_0Tex*>(m_Method->GetWireframeEffect());
    ASSERT_NE(wireframe, nullptr);
    // These start at values that differ from the expected ones, for example diffuse at 1 where 0
    // is expected, so a getter that wrote nothing would be noticed.
    uint32_t emitted = 0;
    uint32_t diffuse = 1;
    float exponent = 0.0f;
    uint32_t src = 0;
    uint32_t dst = 1;
    wireframe->m_material.m_emitted.Get(emitted);
    wireframe->m_material.m_diffuse.Get(diffuse);
    wireframe->m_material.m_specularExponent.GetData(exponent);
    wireframe->m_blendSrc.GetData(src);
    wireframe->m_blendDst.GetData(dst);
    EXPECT_EQ(emitted, 0xFFFFFFFFu);
    EXPECT_EQ(diffuse, 0u);
    EXPECT_EQ(exponent, 1.0f);
    // One for the source and zero for the destination means the lines overwrite what is behind
    // them.
    EXPECT_EQ(src, uint32_t(orvo::OUTPUTBLENDARG_ONE));
    EXPECT_EQ(dst, uint32_t(orvo::OUTPUTBLENDARG_ZERO));

    // Drawn again next frame: the same copy, no new compilation of the task.
    orvo::CommandList* compiled = task->GetCommandList();
    m_Group->Purge();
    m_Method->Render(m_Group.Get(), task);
    // The same command list pointer shows that the second frame reused the earlier compilation.
    EXPECT_EQ(task->GetCommandList(), compiled);
}

TEST_F(GeometryRenderMethodTest, FlushesPushWireframeAndColourMaskOnlyAroundTheirManagers)
{
    uint32_t pass = 0;
    // A plain task sits in manager 0 only, so neither flush has a reason to touch the render
    // state.
    m_Method->Render(m_Group.Get(), TaskWith({}));
    Log().TakeCalls();
    m_Method->FlushOpaque(m_Group.Get(), &pass);
    m_Method->FlushTransparent(m_Group.Get(), &pass);
    EXPECT_TRUE(StateCalls().empty());

    m_Method->Render(m_Group.Get(), TaskWith({true, true, false}));
    m_Method->Render(m_Group.Get(), TaskWith({false, false, false}));
    // Drops whatever the two Render calls logged, so that the next check sees the flush alone.
    Log().TakeCalls();
    m_Method->FlushOpaque(m_Group.Get(), &pass);
    // Exactly one push with its matching pop: the state is restored before the flush returns, and
    // managers that need no special state add nothing to the list.
    EXPECT_EQ(StateCalls(), (std::vector<std::string>{"StatePush 1 1", "StatePop 1"}));
    m_Method->FlushTransparent(m_Group.Get(), &pass);
    EXPECT_EQ(StateCalls(), (std::vector<std::string>{"StatePush 9 0", "StatePop 9"}));
}

} // namespace
} // namespace tavik_geometry_test
