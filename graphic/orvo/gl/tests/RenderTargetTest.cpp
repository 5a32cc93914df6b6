/*
 * Draws into textures created with ACCESS_RENDER_TARGET and checks the switch of target, the
 * OpenGL state it leaves and the pixels that come out. A test hands such a texture to
 * SetRenderTarget, clears or fills it, and reads the result from the framebuffer, the bound
 * texture or a modifiable copy. Api() drives the back end directly, while Body() shows what it has
 * recorded. ReadPixels reads whichever target is current, so the order of switches and reads
 * matters.
 */
#include <GLFixture.h>

#include <orvo_gl/TextureBody.h>

#include <orvo_api/Camera.h>
#include <orvo_api/Texture.h>

#include <base/Exception.h>

#include <cstring>

namespace orvo_gl_test {
namespace {

using GLRenderTargetTest = GLFixture;

const Rgba kTargetRed{255, 0, 0, 255};
const Rgba kTargetBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};

// The pixel (x, y) of a top-down image `width` pixels wide.
Rgba TopDownPixel(const uint8_t* image, uint32_t pitch, uint32_t x, uint32_t y)
{
    // pitch counts bytes per row and may exceed width * 4, so rows are stepped by it. With a pitch
    // of 128, pixel (3, 4) starts at 4 * 128 + 3 * 4 = byte 524.
    const uint8_t* p = image + y * pitch + x * 4; // B, G, R, A in memory
    return {p[2], p[1], p[0], p[3]};
}

TEST_F(GLRenderTargetTest, DrawingGoesIntoTheTextureAndBackIntoTheWindow)
{
    orvo::Device* device = CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 16, 1, orvo::ACCESS_RENDER_TARGET);
    // The window goes blue before the switch. Had the red clear further down hit the window
    // instead of the texture, the blue expected at its pixel (5, 5) would be gone.
    device->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    device->Clear(orvo::Device::COLOR_BUFFER);

    orvo_api::Camera camera;
    // A window-sized viewport is in force before the switch. The checks below show that the switch
    // leaves it alone, while the scissor box shrinks to the 32 by 16 target.
    camera.SetViewport(0, 0, kWidth, kHeight);
    Api().SetRenderTarget(target, nullptr);
    EXPECT_EQ(gl_test::GetCallCount("glFlush"), 1u);
    EXPECT_NE(gl_test::GetInteger("GL_FRAMEBUFFER_BINDING"), 0);
    EXPECT_EQ(gl_test::GetIntegers("GL_SCISSOR_BOX", 4), (std::vector<int32_t>{0, 0, 32, 16}));
    EXPECT_EQ(gl_test::GetIntegers("GL_VIEWPORT", 4), (std::vector<int32_t>{0, 0, kWidth, kHeight})); // the camera's
    uint32_t width = 0, height = 0;
    Api().GetRenderTargetSize(width, height);
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 16u);

    Api().SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    Api().Clear(orvo::Device::COLOR_BUFFER, target, nullptr);
    // The upper quarter, as a camera sees it, in green: the surface holds
    // the picture top row first, as uploaded images are.
    camera.SetViewport(0, 0, 32, 4);
    // Fills what the camera's viewport has left as the scissor box: rows 0 to 3 of 16, a quarter
    // of the height. Row 4 is the first to stay red.
    gl_test::FillScissorBox(0.0f, 1.0f, 0.0f, 1.0f);
    const std::vector<uint8_t> surface = gl_test::ReadPixels(0, 0, 32, 16);
    EXPECT_EQ(PixelAt(surface, 32, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(surface, 32, 0, 4), kTargetRed);

    Api().SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(gl_test::GetInteger("GL_FRAMEBUFFER_BINDING"), 0);
    // The camera last asked for 32 by 4, so the full window size here comes from the switch back.
    EXPECT_EQ(gl_test::GetIntegers("GL_VIEWPORT", 4), (std::vector<int32_t>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(PixelAt(gl_test::ReadPixels(0, 0, kWidth, kHeight), kWidth, 5, 5), kTargetBlue);

    // Read back, the picture's top row is the copy's first.
    oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(nullptr);
    ASSERT_NE(copy, nullptr);
    m_textures.push_back(copy);
    EXPECT_EQ(Body().colorTarget, nullptr); // back to the window afterwards
    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    copy->ModifyBegin(false);
    copy->GetImageLODAddress(0, address, pitch, slicePitch);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(TopDownPixel(address, pitch, 3, 0), kGreen);
    EXPECT_EQ(TopDownPixel(address, pitch, 3, 3), kGreen);
    EXPECT_EQ(TopDownPixel(address, pitch, 3, 4), kTargetRed);
    EXPECT_EQ(TopDownPixel(address, pitch, 31, 15), kTargetRed);
    copy->ModifyEnd();
}

TEST_F(GLRenderTargetTest, AModifiableCopyOfARegionHoldsThatRegionTopRowFirst)
{
    CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 16, 1, orvo::ACCESS_RENDER_TARGET);
    Api().SetRenderTarget(target, nullptr);
    Api().SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    Api().Clear(orvo::Device::COLOR_BUFFER, target, nullptr);
    // As a camera sees the target: the top-left quarter green, the
    // bottom-right one blue, the rest red; one blue row across the top.
    orvo_api::Camera camera;
    camera.SetViewport(0, 0, 16, 8);
    gl_test::FillScissorBox(0.0f, 1.0f, 0.0f, 1.0f);
    camera.SetViewport(16, 8, 16, 8);
    gl_test::FillScissorBox(0.0f, 0.0f, 1.0f, 1.0f);
    // Drawn last, so that it also covers the first row of the green quarter. This one-row stripe
    // tells an upright copy from one turned upside down.
    camera.SetViewport(0, 0, 32, 1);
    gl_test::FillScissorBox(0.0f, 0.0f, 1.0f, 1.0f);
    Api().SetRenderTarget(nullptr, nullptr);

    // region is in fractions of the texture, as left, top, width and height: {0.5, 0.5, 0.5, 0.5}
    // of 32 by 16 pixels starts at (16, 8) and is 16 by 8. topRow is expected in the copy's row 0,
    // rest in the rows below it.
    struct Case {
        const char* name;
        orvo::Rect region;
        Rgba topRow;
        Rgba rest;
    };
    // Both upper regions begin with the blue stripe. The lower ones miss it and are of one colour
    // each, which shows that the vertical offset is counted from the top.
    const Case cases[] = {
        {"top left", {0.0f, 0.0f, 0.5f, 0.5f}, kTargetBlue, kGreen},
        {"top right", {0.5f, 0.0f, 0.5f, 0.5f}, kTargetBlue, kTargetRed},
        {"bottom right", {0.5f, 0.5f, 0.5f, 0.5f}, kTargetBlue, kTargetBlue},
        {"bottom left", {0.0f, 0.5f, 0.5f, 0.5f}, kTargetRed, kTargetRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(&c.region);
        ASSERT_NE(copy, nullptr);
        m_textures.push_back(copy);
        uint16_t width = 0, height = 0, depth = 0;
        copy->GetTextureDimensions(width, height, depth);
        ASSERT_EQ(width, 16u);
        ASSERT_EQ(height, 8u);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        copy->ModifyBegin(false);
        copy->GetImageLODAddress(0, address, pitch, slicePitch);
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(TopDownPixel(address, pitch, 0, 0), c.topRow);
        EXPECT_EQ(TopDownPixel(address, pitch, 15, 0), c.topRow);
        EXPECT_EQ(TopDownPixel(address, pitch, 0, 1), c.rest);
        EXPECT_EQ(TopDownPixel(address, pitch, 15, 7), c.rest);
        copy->ModifyEnd();
    }
}

TEST_F(GLRenderTargetTest, ATextureKeepsItsOneSurfaceAndShowsItWhenSampled)
{
    CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    Api().SetRenderTarget(target, nullptr);
    // Naming the target already set is no change. Of the five calls of SetRenderTarget up to the
    // counts below, four change the target, hence four flushes.
    Api().SetRenderTarget(target, nullptr);
    Api().SetClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    Api().Clear(orvo::Device::COLOR_BUFFER, target, nullptr);
    Api().SetRenderTarget(nullptr, nullptr);
    Api().SetRenderTarget(target, nullptr);
    Api().SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(gl_test::GetCallCount("glGenFramebuffers"), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glFlush"), 4u); // one per change of target

    orvo_api::Texture::Body& body = target->GetImpTexture()->GetBody();
    body.Bind();
    ASSERT_TRUE(body.offscreen);
    EXPECT_TRUE(body.offscreen->IsBoundAsTexture());
    EXPECT_EQ(PixelAt(gl_test::GetBoundTextureImage("GL_TEXTURE_2D", 0), 16, 8, 8), kGreen);
    // Made the target again, it is released first.
    Api().SetRenderTarget(target, nullptr);
    // Sampling a texture while drawing into it is a feedback loop with undefined results in
    // OpenGL, so the surface must not stay bound as a texture once it is the target.
    EXPECT_FALSE(body.offscreen->IsBoundAsTexture());
    Api().SetRenderTarget(nullptr, nullptr);
}

TEST_F(GLRenderTargetTest, ATargetHoldsNoCopyUntilItsPixelsAreAskedForAndClonesCarryThem)
{
    CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    const orvo_api::Texture::Body& body = target->GetImpTexture()->GetBody();
    EXPECT_EQ(body.copy, nullptr);
    Api().SetRenderTarget(target, nullptr);
    Api().SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(body.copy, nullptr);

    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    // The first request for an address creates the copy, and the address handed out is the copy
    // itself, so the pixel written below lands where Clone finds it.
    target->GetImageLODAddress(0, address, pitch, slicePitch);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address, body.copy);
    const uint32_t pixel = 0xFF00FF00u;
    std::memcpy(address + 5 * pitch + 4 * 4, &pixel, sizeof(pixel));

    oxa::RefPtr<orvo::Texture> clone = static_cast<orvo::Texture*>(target->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(clone, nullptr);
    m_textures.push_back(clone);
    const orvo_api::Texture::Body& cloned = clone->GetImpTexture()->GetBody();
    ASSERT_NE(cloned.copy, nullptr);
    uint32_t read = 0;
    // The clone has the target's size and format, so the offset of pixel (4, 5) in the source is
    // used for it too.
    std::memcpy(&read, cloned.copy + 5 * pitch + 4 * 4, sizeof(read));
    EXPECT_EQ(read, pixel);
}

TEST_F(GLRenderTargetTest, ATargetOfAnySizeIsARectangleTexture)
{
    CreateDevice();
    ASSERT_TRUE(Config().caps.texture.may_not_be_pow2_exception);
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 100, 20, 1, orvo::ACCESS_RENDER_TARGET);
    uint16_t width = 0, height = 0, depth = 0;
    target->GetTextureDimensions(width, height, depth);
    EXPECT_EQ(width, 100u);
    EXPECT_EQ(height, 20u);
    Api().SetRenderTarget(target, nullptr);
    Api().SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    Api().Clear(orvo::Device::COLOR_BUFFER, target, nullptr);
    EXPECT_EQ(gl_test::GetIntegers("GL_SCISSOR_BOX", 4), (std::vector<int32_t>{0, 0, 100, 20}));
    Api().SetRenderTarget(nullptr, nullptr);
    orvo_api::Texture::Body& body = target->GetImpTexture()->GetBody();
    body.Bind();
    EXPECT_EQ(PixelAt(gl_test::GetBoundTextureImage("GL_TEXTURE_RECTANGLE", 0), 100, 99, 19), kTargetRed);
    EXPECT_EQ(gl_test::GetCallCount("glTexParameteri"), 2u); // the surface filters; no mipmap switch
}

TEST_F(GLRenderTargetTest, ASurfaceThatCannotBeMadeIsRefusedAndTheTargetStays)
{
    CreateDevice();
    orvo::Texture* good = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    const auto side = static_cast<uint16_t>(gl_test::GetInteger("GL_MAX_TEXTURE_SIZE") * 2);
    // Making the texture does not yet make its surface. The refusal comes at the switch, where the
    // surface is first needed.
    orvo::Texture* huge = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, side, 16, 1, orvo::ACCESS_RENDER_TARGET);
    Api().SetRenderTarget(good, nullptr);
    const int32_t framebuffer = gl_test::GetInteger("GL_FRAMEBUFFER_BINDING");
    try {
        Api().SetRenderTarget(huge, nullptr);
        FAIL() << "a surface larger than OpenGL allows was made";
    } catch (const oxa::Exception& failure) {
        EXPECT_NE(std::string(failure.GetReason()).find("unchanged"), std::string::npos);
    }
    // The recorded target, the OpenGL binding and the refused texture's own body are checked
    // apart, because a switch that failed halfway could leave them disagreeing.
    EXPECT_EQ(Body().colorTarget, good);
    EXPECT_EQ(gl_test::GetInteger("GL_FRAMEBUFFER_BINDING"), framebuffer);
    EXPECT_FALSE(huge->GetImpTexture()->GetBody().offscreen);
    Api().SetRenderTarget(nullptr, nullptr);
}

TEST_F(GLRenderTargetTest, ALostContextMakesNoSurfaceAndDoesNotHangTheSwitch)
{
    CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    // A scope guard: its destructor gives the context back even if a check ends the test early,
    // and it runs before the fixture's TearDown.
    struct Lost {
        Lost() { gl_test::SetContextLost(true); }
        ~Lost() { gl_test::SetContextLost(false); }
    } lost;
    gl_test::ResetCallCounts();
    EXPECT_THROW(Api().SetRenderTarget(target, nullptr), oxa::Exception);
    // A lost context may go on reporting errors, so a loop that drains glGetError until it reports
    // none might not end. The bound of 100 leaves room for some calls but not for endless
    // draining.
    EXPECT_LT(gl_test::GetCallCount("glGetError"), 100u);
    EXPECT_FALSE(target->GetImpTexture()->GetBody().offscreen);
    EXPECT_EQ(Body().colorTarget, nullptr);
}

TEST_F(GLRenderTargetTest, TheDeviceKeepsItsTargetsWhenTheBackEndRefusesASwitch)
{
    orvo::Device* device = CreateDevice();
    orvo::Texture* good = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    const auto side = static_cast<uint16_t>(gl_test::GetInteger("GL_MAX_TEXTURE_SIZE") * 2);
    orvo::Texture* huge = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, side, 16, 1, orvo::ACCESS_RENDER_TARGET);
    device->SetRenderTarget(good, nullptr);
    // The front end keeps its own record of the targets. Were that changed before the back end
    // threw, GetRenderTarget would name a texture that is not bound.
    EXPECT_THROW(device->SetRenderTarget(huge, nullptr), oxa::Exception);
    orvo::Texture* color = nullptr;
    orvo::Texture* depth = nullptr;
    device->GetRenderTarget(color, depth);
    EXPECT_EQ(color, good);
    EXPECT_EQ(Body().colorTarget, good);
    device->SetRenderTarget(nullptr, nullptr);
}

TEST_F(GLRenderTargetTest, TheDepthTargetIsOnlyRecordedWithAChangeOfColourTarget)
{
    CreateDevice();
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    orvo::Texture* depth = MakeTexture(gfx_tools::PIXELFORMAT_D_16, 16, 16, 1, orvo::ACCESS_RENDER_TARGET);
    Api().SetRenderTarget(target, nullptr);
    // The colour target is the one already set, so the call is no change and the depth texture
    // passed along with it is not taken up.
    Api().SetRenderTarget(target, depth);
    EXPECT_EQ(Body().depthTarget, nullptr);
    Api().SetRenderTarget(nullptr, nullptr);
}

} // namespace
} // namespace orvo_gl_test
