/*
 * Checks which render tasks a NodeVisitorRender walk draws, and two visitors that change
 * visibility and render method across a subtree. Each frame is one walk over the tree between the
 * device's begin and end calls, and the drawn tags come back in walk order. Camera, frustum,
 * visibility and bounding flags decide what appears; the primitive counter runs on across the
 * frames of one visitor.
 */
#include "../SceneRenderFixture.h"

#include <nevra/Light.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/RenderTask.h>

namespace {

using nevra_test::SceneRenderFixture;
using nevra_test::Tags;

class RenderVisitorTest : public SceneRenderFixture {
protected:
    // Walks the tree with a render visitor and returns what the frame drew.
    Tags RenderFrame(nevra::NodeVisitorRender& render)
    {
        // Submission happens during the walk itself, so Accept belongs between the two device
        // calls.
        m_device->BeginRendering();
        m_root->Accept(&render);
        m_device->EndRendering();
        return Drawn();
    }
};

TEST_F(RenderVisitorTest, CullsLevelZeroTasksPerTaskAndStillWalksChildren)
{
    AddInstance(1);
    nevra::GeometricInstance* far = AddInstance(30);
    nevra::GeometricInstance* hidden = AddInstance(2);
    hidden->SetIsVisible(false);
    AddInstance(3, 1.0f, 1, hidden->GetNode()); // child of the hidden one: at x 5
    AddInstance(4, 1.0f, 1, far->GetNode());    // child of the culled one: at x 34, culled too
    AddInstance(-10.5f, 1.0f);                  // crosses plane 0
    // A second level is never rendered.
    nevra::GeometricInstanceLOD* level1 = nevra::GeometricInstanceLOD::Create();
    level1->AddRenderTask(MakeTask(0, 0));
    far->AddLOD(level1);
    Refresh();

    nevra::NodeVisitorRender render;
    render.SetCamera(m_cameraNode);
    render.SetFrustum(&m_frustum);
    // Hiding or culling an instance does not stop the walk: the hidden one's child still shows at
    // 2 + 3 = 5. The sphere at -10.5 spans -11.5 to -9.5 and is kept because it is partly inside.
    EXPECT_EQ(RenderFrame(render), (Tags{"1", "5", "-10.5"}));
    EXPECT_EQ(render.GetNumberOfPrimitivesRendered(), 3u);

    // Without a frustum nothing is culled; the counter adds up.
    render.SetFrustum(nullptr);
    EXPECT_EQ(RenderFrame(render), (Tags{"1", "30", "34", "5", "-10.5"}));
    // 3 from the first frame plus 5 from this one.
    EXPECT_EQ(render.GetNumberOfPrimitivesRendered(), 8u);
}

TEST_F(RenderVisitorTest, TasksThatNeedNoBoundingAreNeverCulledAndInvisibleTasksAreSkipped)
{
    nevra::GeometricInstance* far = AddInstance(30, 1.0f, 2);
    Refresh();
    nevra::NodeVisitorRender render;
    render.SetCamera(m_cameraNode);
    render.SetFrustum(&m_frustum);
    EXPECT_TRUE(RenderFrame(render).empty());

    // Both tasks are exempted from culling, so only the visible flag tells them apart; without the
    // exemption, task 1 would be culled anyway and its flag would prove nothing.
    far->GetLOD(0)->SetIsBoundingNeeded(0, false);
    far->GetLOD(0)->GetRenderTask(1)->SetVisible(false);
    far->GetLOD(0)->SetIsBoundingNeeded(1, false);
    EXPECT_EQ(RenderFrame(render), (Tags{"30"}));
}

TEST_F(RenderVisitorTest, WithoutACameraNothingIsSubmittedAndANonCameraNodeSetsNone)
{
    AddInstance(1);
    nevra::Node* lightNode = nevra::Node::Create();
    lightNode->SetObject(nevra::Light::Create(nullptr));
    m_root->AddChild(lightNode);
    Refresh();

    nevra::NodeVisitorRender render;
    render.SetCamera(lightNode);
    EXPECT_EQ(render.GetCamera(), nullptr);
    EXPECT_TRUE(RenderFrame(render).empty());
    EXPECT_EQ(render.GetNumberOfPrimitivesRendered(), 0u);

    render.SetCamera(m_cameraNode);
    EXPECT_EQ(render.GetCamera(), m_sceneCamera);
    EXPECT_EQ(RenderFrame(render), (Tags{"1"}));
}

TEST_F(RenderVisitorTest, VisibilityAndRenderMethodReachEveryInstanceAndLevel)
{
    nevra::GeometricInstance* a = AddInstance(1);
    nevra::GeometricInstance* b = AddInstance(2, 1.0f, 1, a->GetNode());
    nevra::GeometricInstanceLOD* level1 = nevra::GeometricInstanceLOD::Create();
    level1->AddRenderTask(MakeTask(0, 0));
    b->AddLOD(level1);

    nevra::NodeVisitorVisibility hide(false);
    m_root->Accept(&hide);
    EXPECT_FALSE(a->GetIsVisible());
    EXPECT_FALSE(b->GetIsVisible());

    const oxa::RefPtr<orvo_test::SecondMethod> second = orvo_test::SecondMethod::Make();
    nevra::NodeVisitorSetRenderMethod method(second.Get());
    // Starting at a's node is enough, since b sits on a child of it. Level 1 gets the method too,
    // although rendering draws level 0 only.
    a->GetNode()->Accept(&method);
    EXPECT_EQ(b->GetLOD(1)->GetRenderTask(0)->GetRenderMethod(), second.Get());
    EXPECT_EQ(a->GetLOD(0)->GetRenderTask(0)->GetRenderMethod(), second.Get());
    method.SetRenderMethod(nullptr);
    m_root->Accept(&method);
    EXPECT_EQ(b->GetLOD(1)->GetRenderTask(0)->GetRenderMethod(), nullptr);
}

} // namespace
