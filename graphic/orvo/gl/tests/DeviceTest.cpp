/*
 * Creates devices on a test window and compares what the device interface reports with the state,
 * pixels and call counts read from OpenGL itself. The clear tests first set write masks, a
 * viewport or stencil values, then check both the cleared buffers and the state left behind. The
 * others cover target sizes, the swap interval, back buffer textures and refused creation.
 * Settings in the configuration have to be made before the device is created.
 */
#include <GLFixture.h>

#include <orvo_api/Camera.h>

#include <base/ColorPacked.h>
#include <base/Exception.h>

namespace orvo_gl_test {
namespace {

using GLDeviceTest = GLFixture;

// The same red that is passed to SetClearColor as floats, in the bytes read back.
const Rgba kClearColor{255, 0, 0, 255};

TEST_F(GLDeviceTest, CreationOpensAContextWithTheDefaultStateAndSwapsItsFrames)
{
    orvo::Device* device = CreateDevice();
    EXPECT_TRUE(device->IsCurrent());
    EXPECT_EQ(orvo_api::Device::GetCurrentDevice(), &Api());
    EXPECT_STREQ(orvo::GetRendererImplementation(), "OpenGL");
    EXPECT_TRUE(Body().windowHasDepth);
    EXPECT_TRUE(Body().windowHasStencil);
    EXPECT_TRUE(gl_test::IsEnabled("GL_SCISSOR_TEST"));
    EXPECT_TRUE(gl_test::IsEnabled("GL_BLEND"));
    EXPECT_TRUE(gl_test::IsEnabled("GL_NORMALIZE"));
    EXPECT_FALSE(gl_test::IsEnabled("GL_CULL_FACE")); // the default state wins over the cull-mode entry
    EXPECT_EQ(gl_test::GetEnum("GL_DEPTH_FUNC"), "GL_LEQUAL");
    EXPECT_EQ(gl_test::GetEnum("GL_MATRIX_MODE"), "GL_MODELVIEW");
    // At most eight units are used: a driver reporting 16 gives 8, one reporting 4 gives 4.
    EXPECT_EQ(Body().textureUnitCount, std::min(gl_test::GetInteger("GL_MAX_TEXTURE_UNITS"), 8));
    EXPECT_TRUE(Api().SwapBuffers());
}

TEST_F(GLDeviceTest, ClearCoversTheWholeTargetAndPutsTheWriteMasksBack)
{
    orvo::Device* device = CreateDevice();
    orvo::RenderStateCache& cache = Api().GetStateCache();
    cache.Push(orvo::RENDERSTATE_COLORWRITEMASK, oxa::ColorPacked(0u)); // nothing writable
    cache.Push(orvo::RENDERSTATE_ZWRITEENABLE, false);
    // Pushed states have to reach OpenGL before the clear, otherwise the masks would still be open
    // and the test would prove nothing.
    cache.ApplyPending(&Api());
    orvo_api::Camera camera;
    camera.SetViewport(0, 0, 8, 8); // a small scissor box

    device->SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    device->SetClearDepth(0.25f);
    // Counting starts here so that the glClear checked at the end is the one made by this Clear.
    gl_test::ResetCallCounts();
    device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER);

    const std::vector<uint8_t> pixels = gl_test::ReadPixels(0, 0, kWidth, kHeight);
    // Opposite corners are compared because the 8 by 8 scissor box cannot contain both; a clear
    // limited to the box would miss one.
    EXPECT_EQ(PixelAt(pixels, kWidth, 0, 0), kClearColor);
    EXPECT_EQ(PixelAt(pixels, kWidth, kWidth - 1, kHeight - 1), kClearColor);
    EXPECT_FLOAT_EQ(gl_test::ReadDepth(kWidth / 2, kHeight / 2, 1, 1)[0], 0.25f);
    EXPECT_EQ(gl_test::GetIntegers("GL_COLOR_WRITEMASK", 4), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(gl_test::GetInteger("GL_DEPTH_WRITEMASK"), 0);
    EXPECT_TRUE(gl_test::IsEnabled("GL_SCISSOR_TEST"));
    // OpenGL counts rows from the bottom, so a viewport at the top starts at the target height
    // less its own 8 rows, here 40.
    EXPECT_EQ(gl_test::GetIntegers("GL_SCISSOR_BOX", 4), (std::vector<int32_t>{0, 40, 8, 8}));
    EXPECT_EQ(gl_test::GetCallCount("glClear"), 1u);
}

TEST_F(GLDeviceTest, ClearTouchesOnlyTheMasksThatAreOffAndClearsWhatTheTargetHas)
{
    orvo::Device* device = CreateDevice();
    // Both masks on: the clear changes neither.
    device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER);
    EXPECT_EQ(gl_test::GetCallCount("glColorMask"), 0u);
    EXPECT_EQ(gl_test::GetCallCount("glDepthMask"), 0u);

    // No flag left still clears nothing, between the scissor switches.
    gl_test::ResetCallCounts();
    device->Clear(0);
    EXPECT_EQ(gl_test::GetCallCount("glClear"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glDisable"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glEnable"), 1u);

    // A depth target without stencil keeps the stencil buffer.
    gl_test::FillStencil(5);
    // This format has 16 depth bits and no stencil, so the stencil flag of the next clear has
    // nothing to act on.
    orvo::Texture* depth = MakeTexture(gfx_tools::PIXELFORMAT_D_16, 16, 16, 1, orvo::ACCESS_DEFAULT);
    Api().Clear(orvo::Device::COLOR_BUFFER | orvo::Device::STENCIL_BUFFER, nullptr, depth);
    EXPECT_EQ(gl_test::ReadStencil(1, 1, 1, 1)[0], 5u);
    // Without a separate depth target the same flag reaches the window's stencil and sets it to 0.
    Api().Clear(orvo::Device::STENCIL_BUFFER, nullptr, nullptr);
    EXPECT_EQ(gl_test::ReadStencil(1, 1, 1, 1)[0], 0u);
}

TEST_F(GLDeviceTest, TheWindowTargetGetsTheFullViewportAndResetsKeepTheirSize)
{
    CreateDevice();
    Api().SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(gl_test::GetIntegers("GL_VIEWPORT", 4), (std::vector<int32_t>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(gl_test::GetIntegers("GL_SCISSOR_BOX", 4), (std::vector<int32_t>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(gl_test::GetCallCount("glFlush"), 0u); // no change of target, nothing flushed

    Api().ResetDevice(0, 0);
    // Both start at 1, so the zeros below must have been written by GetRenderTargetSize.
    uint32_t width = 1;
    uint32_t height = 1;
    Api().GetRenderTargetSize(width, height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    Api().SetFullScreen(true, 1, 1, nullptr); // no window: nothing changes
    Api().GetRenderTargetSize(width, height);
    EXPECT_EQ(width, 0u);
    // The arguments ask for 1 by 1, yet the size reported afterwards is the window's: with a
    // handle, the window decides.
    Api().SetFullScreen(false, 1, 1, m_window->GetHandle());
    Api().GetRenderTargetSize(width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
}

TEST_F(GLDeviceTest, TheSwapIntervalFollowsTheConfiguration)
{
    Config().general.swap_on_vsync = false;
    CreateDevice();
    EXPECT_EQ(gl_test::GetSwapInterval(), 0);
    // The first device is released before the setting changes and a second one is created on it.
    m_device.Reset();
    Config().general.swap_on_vsync = true;
    // Platforms that refuse an interval (Xvfb) still give a device.
    EXPECT_NE(CreateDevice(), nullptr);
}

// Pixel format and alpha flag change together between the two calls, so the expected permissions
// belong to the pair and not to either argument alone.
TEST_F(GLDeviceTest, BackBufferTexturesAreDiscardableWithoutAlphaOnly)
{
    CreateDevice();
    oxa::RefPtr<orvo::Texture> withAlpha =
        orvo_api::Device::CreateBackBufferTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 32, true);
    oxa::RefPtr<orvo::Texture> without =
        orvo_api::Device::CreateBackBufferTexture(gfx_tools::PIXELFORMAT_XRGB_8888, 32, 32, false);
    EXPECT_EQ(withAlpha->GetAccessPermissions(), 0u);
    EXPECT_EQ(without->GetAccessPermissions(), 3u);
}

TEST_F(GLDeviceTest, ADeviceWithoutAWindowOrAContextIsRefusedWithAReason)
{
    try {
        orvo::Device::Create(nullptr, kWidth, kHeight, kWidth, kHeight, false);
        FAIL() << "a device without a window was made";
    } catch (const oxa::Exception& failure) {
        // Only a part of the message is matched, which leaves its wording free as long as it names
        // the cause.
        EXPECT_NE(std::string(failure.GetReason()).find("window"), std::string::npos);
    }
    // A valid window handle gets past the missing-window case, so this creation fails later, for
    // want of a context.
    void* plain = gl_test::CreatePlainWindow();
    ASSERT_NE(plain, nullptr);
    try {
        orvo::Device::Create(plain, kWidth, kHeight, kWidth, kHeight, false);
        FAIL() << "a device on a window without OpenGL was made";
    } catch (const oxa::Exception& failure) {
        EXPECT_NE(std::string(failure.GetReason()).find("No OpenGL context"), std::string::npos);
    }
    gl_test::DestroyPlainWindow(plain);
    // Neither failed creation may leave a half-made device registered as the current one.
    EXPECT_EQ(orvo::Device::GetCurrentDevice(), nullptr);
    EXPECT_NE(CreateDevice(), nullptr); // the next creation works
}

} // namespace
} // namespace orvo_gl_test
