#include "SceneTestSupport.h"

namespace orvo_test {
namespace {

class FrameTest : public SceneFixture {};

TEST_F(FrameTest, AFrameDrawsOpaqueTasksAtOnceThenNestedGroupsAndBlendedTasksAtTheEndOfRendering)
{
    const oxa::RefPtr<SecondMethod> second = SecondMethod::Make();
    m_device->BeginRendering();
    m_camera->Render(MakeTask(1, 5));
    m_camera->Render(MakeTask(2, 3));
    m_camera->Render(MakeTask(3, 10, true, 0));
    m_camera->Render(MakeTask(4, 2, true, 1));
    m_camera->Render(MakeTask(5, 4, false, 0, second.Get()));
    m_camera->Render(MakeTask(6, 8, true, 0, second.Get()));
    // The default method draws its opaque tasks as they come.
    EXPECT_EQ(Drawn(), (Tags{"1", "2"}));

    m_device->EndRendering();
    const Calls calls = Log().GetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "Device::EndRendering");
    // Opaque pass: the nested group's opaque part. Transparent pass: by
    // priority, then farthest first; the nested group sits at the mean of
    // its tasks' centres (distance 6).
    EXPECT_EQ(Drawn(), (Tags{"FlushOpaque", "5", "4", "3", "FlushTransparent", "6"}));

    // The frame was purged: the next one starts empty and draws nothing.
    const orvo::RenderGroup* nested = Dispatcher().GetRenderGroup(second->GetGroupIndex());
    EXPECT_TRUE(nested->IsEmpty());
    EXPECT_FALSE(nested->IsLocked());
    EXPECT_TRUE(Dispatcher().GetRenderGroup(0)->IsEmpty());
    m_device->EndRendering();
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Device::EndRendering"}));
}

TEST_F(FrameTest, EachCameraDrawsItsOwnTasksThroughItsOwnViewport)
{
    const oxa::RefPtr<orvo::Camera> left = m_camera;
    const oxa::RefPtr<orvo::Camera> right = MakeCamera();
    static_cast<orvo::CameraOrthogonal*>(right.Get())->SetCameraOrthogonal(
        2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
    Log().TakeCalls();

    left->Render(MakeTask(1, 5));
    right->Render(MakeTask(2, 5));
    left->Render(MakeTask(3, 5, true));
    right->Render(MakeTask(4, 5, true));
    m_device->EndRendering();

    // Every draw follows the viewport of its own camera.
    Calls seen;
    for (const std::string& call : Log().TakeCalls()) {
        if (call.rfind("Camera::SetViewport", 0) == 0 || call.rfind("CommandVertexShader", 0) == 0 ||
            call == "Device::EndRendering")
            seen.push_back(call);
    }
    // Opaque tasks are drawn as they come; at the end of rendering each camera
    // flushes its own blended tasks, the camera attached last first, setting
    // its viewport only when it is not the current camera already.
    EXPECT_EQ(seen, (Calls{"Camera::SetViewport 0 0 800 600", "CommandVertexShader::Execute 1 5 0",
                           "Camera::SetViewport 400 0 400 600", "CommandVertexShader::Execute 2 5 0",
                           "CommandVertexShader::Execute 4 5 0", "Camera::SetViewport 0 0 800 600",
                           "CommandVertexShader::Execute 3 5 0", "Device::EndRendering"}));
}

TEST_F(FrameTest, AFrameWithNoTaskFlushesNothing)
{
    m_device->BeginRendering();
    m_device->EndRendering();
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Device::BeginRendering", "Device::EndRendering"}));
}

TEST_F(FrameTest, InvisibleTasksAreNotTaken)
{
    orvo::RenderTask* hidden = MakeTask(1, 5, true);
    hidden->SetVisible(false);
    m_camera->Render(hidden);
    EXPECT_TRUE(Dispatcher().GetRenderGroup(0)->IsEmpty());
    m_camera->Flush();
    EXPECT_EQ(Drawn(), Tags{});
}

} // namespace
} // namespace orvo_test
