#include "../SceneRenderFixture.h"

#include <nevra/Light.h>
#include <nevra/NodeVisitorCull.h>
#include <nevra/NodeVisitorRenderLighted.h>

#include <orvo/Light.h>
#include <orvo/RenderTask.h>

#include <string>

namespace {

using nevra_test::SceneRenderFixture;
using nevra_test::Tags;

class LightedRenderTest : public SceneRenderFixture {
protected:
    void TearDown() override
    {
        m_coreLights.clear();
        SceneRenderFixture::TearDown();
    }

    // A light node at (x, 5, 0) whose core light reaches `radius` around it
    // (no volume at all for a negative radius).
    nevra::Light* AddLight(float x, float radius)
    {
        auto* core = static_cast<orvo::Light*>(orvo::LightStdOmni::Create());
        m_coreLights.emplace_back(core);
        core->SetBoundingVolume(radius >= 0 ? new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), radius) : nullptr);
        nevra::Node* node = nevra::Node::Create();
        node->SetLocalMatrix(Translation(x, 5));
        nevra::Light* light = nevra::Light::Create(core);
        node->SetObject(light);
        m_root->AddChild(node);
        return light;
    }

    Tags RenderFrame(nevra::NodeVisitorRenderLighted& lighted)
    {
        m_device->BeginRendering();
        lighted.Render();
        m_device->EndRendering();
        return Drawn();
    }

    std::vector<oxa::RefPtr<orvo::Light>> m_coreLights;
};

TEST_F(LightedRenderTest, LightsReachTheTasksTheirVolumesMeetAndClearOnRequest)
{
    nevra::GeometricInstance* a = AddInstance(0);
    nevra::GeometricInstance* b = AddInstance(6);
    AddInstance(40); // culled
    nevra::Light* nearA = AddLight(1, 1.5f);
    AddLight(60, 1.0f); // culled by the frustum: never collected
    Refresh();

    nevra::NodeVisitorRenderLighted lighted;
    lighted.SetCamera(m_cameraNode);
    lighted.SetFrustum(&m_frustum);
    m_root->Accept(&lighted);
    EXPECT_EQ(lighted.GetNumberOfCollectedLights(), 1u);
    EXPECT_EQ(lighted.GetNumberOfCollectedRenderTasks(), 2u);
    EXPECT_EQ(RenderFrame(lighted), (Tags{"0", "6"}));
    orvo::RenderTask* taskA = a->GetLOD(0)->GetRenderTask(0);
    orvo::RenderTask* taskB = b->GetLOD(0)->GetRenderTask(0);
    ASSERT_EQ(taskA->GetLightNb(), 1u);
    EXPECT_EQ(taskA->GetLight(0), nearA->GetLight());
    EXPECT_EQ(taskB->GetLightNb(), 0u);
    EXPECT_EQ(lighted.GetNumberOfCollectedRenderTasks(), 0u);

    // Lights stay for a later walk; a light without volume reaches every task.
    lighted.ClearLights();
    nevra::Light* everywhere = AddLight(3, -1.0f);
    EXPECT_EQ(everywhere->GetTransformedBoundingVolume(), nullptr);
    Refresh();
    everywhere->GetNode()->Accept(&lighted);
    lighted.ClearLightsOnRender(true);
    m_root->Accept(&lighted); // collects the lights once more, and the tasks
    EXPECT_EQ(lighted.GetNumberOfCollectedLights(), 3u);
    RenderFrame(lighted);
    EXPECT_EQ(taskB->GetLightNb(), 2u);
    EXPECT_EQ(lighted.GetNumberOfCollectedLights(), 0u);

    // An empty render-task list submits nothing and still clears the lights.
    everywhere->GetNode()->Accept(&lighted);
    lighted.Render();
    EXPECT_EQ(lighted.GetNumberOfCollectedLights(), 0u);
}

// Notes each task's verdict as "x:culled:mask".
class CullRecorder : public nevra::NodeVisitorCull {
public:
    void ProcessRenderTask(orvo::RenderTask* task, bool isCulled, uint32_t planeMask) override
    {
        m_seen.push_back(std::to_string(static_cast<int>(task->GetWorldMatrix()->GetMatrix44()->m[3])) + ":" +
                         (isCulled ? "culled" : "kept") + ":" + std::to_string(planeMask));
    }
    std::vector<std::string> m_seen;
};

TEST_F(LightedRenderTest, CullingVerdictsInWorldAndCameraSpace)
{
    AddInstance(0);
    AddInstance(-10.5f);
    nevra::GeometricInstance* far = AddInstance(30, 1.0f, 2);
    far->GetLOD(0)->GetRenderTask(1)->GetPrimitive(); // both tasks bounded
    Refresh();

    CullRecorder world;
    world.SetCullingFrustum(&m_frustum, false);
    m_root->Accept(&world);
    EXPECT_EQ(world.m_seen, (std::vector<std::string>{"0:kept:0", "-10:kept:1", "30:culled:0", "30:culled:0"}));

    // In camera space: the camera moved to x = 30 sees the far instance only.
    m_cameraNode->SetLocalMatrix(Translation(30, 0));
    Refresh();
    CullRecorder camera;
    camera.SetCullingFrustum(&m_frustum, true);
    m_root->Accept(&camera);
    EXPECT_TRUE(camera.m_seen.empty()); // no camera: nothing to cull with
    camera.SetCamera(m_cameraNode);
    m_root->Accept(&camera);
    ASSERT_EQ(camera.m_seen.size(), 4u);
    EXPECT_EQ(camera.m_seen[0], "0:culled:0");
    EXPECT_EQ(camera.m_seen[2], "30:kept:0");
}

} // namespace
