// Whole frames on OpenGL: a perspective camera, a textured opaque mesh, a
// blended sprite list and a screen sprite, each compiled from an effect and
// replayed when the camera's render groups flush, read back and compared
// with values worked out by hand; also drawn into a pooled render target
// and from there through a blur pass.

#include <CommandFixture.h>
#include <FrameScene.h>
#include <GLFixture.h>

#include <orvo_gl/PostProcess.h>
#include <orvo_gl/TextureBody.h>

#include <orvo/FrameBuffer.h>

#include <base/Matrix44.h>

namespace orvo_gl_test {
namespace {

class FrameTest : public GLFixture {};

void ExpectRgbNear(const Rgba& actual, const Rgba& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
}

// Where the frame is checked, and what it holds there.
struct FramePixel {
    uint32_t x, y;
    Rgba expected;
};

constexpr uint32_t kFrameWidth = 64;
constexpr uint32_t kFrameHeight = 48;

const FramePixel kFramePixels[] = {
    // The wall everywhere else: its texture × white.
    {2, 2, {0x33, 0x66, 0x99, 0xFF}},
    // The sprite over it: half red, half wall.
    {kFrameWidth / 2, kFrameHeight / 2, {(255 + 0x33) / 2, 0x66 / 2, 0x99 / 2, 0xFF}},
    // The screen sprite, opaque green: x 0.1 to 0.3 of 64, y 0.2 to 0.4 of 48.
    {12, 14, {0, 255, 0, 255}},
    {24, 14, {0x33, 0x66, 0x99, 0xFF}},
};

// The frame as read from the window (rows from the bottom), or from a
// render target, which holds the picture top row first.
void ExpectFrame(const std::vector<uint8_t>& image, bool renderTarget = false)
{
    for (const FramePixel& pixel : kFramePixels) {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        const uint32_t row = renderTarget ? kFrameHeight - 1 - pixel.y : pixel.y;
        ExpectRgbNear(PixelAt(image, kFrameWidth, pixel.x, row), pixel.expected);
    }
}

TEST_F(FrameTest, AMeshASpriteListAndAScreenSpriteDrawThroughTheCamera)
{
    FrameScene scene(CreateDevice());
    // The second frame replays what the first compiled.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        scene.DrawFrame();
        ExpectFrame(gl_test::ReadPixels(0, 0, kWidth, kHeight));
    }
}

using PooledFrameTest = CommandFixture;

TEST_F(PooledFrameTest, TheFrameDrawsIntoAPooledTargetAndThroughABlurPass)
{
    if (!orvo_gl::GetFragmentProgramState().arb)
        GTEST_SKIP() << "no fragment programs";
    orvo::Device& device = *m_device;
    FrameScene scene(&device);
    // A full-window texture in the device's pool, lent as effects borrow it.
    orvo::FrameBufferVector& pool = *device.GetFrameBufferVector();
    pool.AddFrameBufferCategory();
    pool.AddFrameBuffer(&device, 0, kWidth, kHeight, true);
    orvo::FrameBuffer request;
    request.SetMaxTextureWidth(kWidth);
    request.SetMaxTextureHeight(kHeight);
    orvo::TEXREF* lent = request.GetTexture();
    ASSERT_NE(lent, nullptr);
    orvo::Texture* frame = lent->Get();
    ASSERT_NE(frame, nullptr);
    if (frame->GetImpTexture()->GetBody().powerOfTwo)
        GTEST_SKIP() << "no rectangle textures";

    device.SetRenderTarget(frame, nullptr);
    scene.DrawFrame();
    ExpectFrame(gl_test::ReadPixels(0, 0, kWidth, kHeight), true);
    device.SetRenderTarget(nullptr, nullptr);

    // The blur pass over the window: the four units read the frame one
    // texel left, right, below and above, a quarter each. The quad's own
    // coordinates run up the window while the target holds its picture top
    // row first: the matrices turn t over, as the engine's coordinates are.
    UseIdentityTransforms();
    Api().Clear(7, nullptr, nullptr);
    orvo_gl::CommandPsImp blur(orvo_gl::PostProcessShader::Blur);
    blur.Build();
    oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    const float offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<oxa::RefPtr<orvo_api::CommandStage>> stages;
    for (uint32_t unit = 0; unit < 4; ++unit) {
        stages.push_back(orvo_api::CommandStage::Create(unit));
        stages.back()->SetTexture(frame);
        stages.back()->SetLastStage(unit == 3);
        oxa::Matrix44 shift = oxa::Matrix44::Identity;
        shift(0, 3) = offsets[unit][0] / kWidth;
        shift(1, 1) = -1.0f;
        shift(1, 3) = 1.0f + offsets[unit][1] / kHeight;
        vertex->SetTexCoordMatrix(shift, unit);
        vertex->RegisterStage(stages.back().Get());
    }
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    render->SetQuad(true);
    Draw({&blur, vertex.Get(), stages[0].Get(), stages[1].Get(), stages[2].Get(), stages[3].Get(), render.Get()});

    // Inside a region nothing changes; the screen sprite's last green column
    // (18) and row (18) have one wall neighbour, the first wall column and
    // row beyond it one green neighbour.
    const Rgba wall{0x33, 0x66, 0x99, 0xFF};
    const Rgba green{0, 255, 0, 255};
    auto mix = [](const Rgba& a, const Rgba& b, int quartersOfA) {
        Rgba result{};
        for (int i = 0; i < 4; ++i)
            result[i] = static_cast<uint8_t>((a[i] * quartersOfA + b[i] * (4 - quartersOfA) + 2) / 4);
        return result;
    };
    const FramePixel blurred[] = {
        kFramePixels[0], kFramePixels[1], kFramePixels[2], kFramePixels[3],
        {18, 14, mix(green, wall, 3)}, {19, 14, mix(green, wall, 1)},
        {12, 18, mix(green, wall, 3)}, {12, 19, mix(green, wall, 1)},
    };
    const std::vector<uint8_t> image = gl_test::ReadPixels(0, 0, kWidth, kHeight);
    for (const FramePixel& pixel : blurred) {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        ExpectRgbNear(PixelAt(image, kWidth, pixel.x, pixel.y), pixel.expected);
    }
}

} // namespace
} // namespace orvo_gl_test
