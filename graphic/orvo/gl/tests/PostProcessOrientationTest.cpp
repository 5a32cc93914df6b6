// A picture drawn into a render target and from there through a full-screen
// pass, as the after effects draw, keeps its top at the top: through a
// post-process program and through a plain stage, into the window and into
// another target.

#include <CommandFixture.h>

#include <orvo_gl/PostProcess.h>
#include <orvo_gl/TransformState.h>

#include <orvo/Array.h>
#include <orvo/SpriteList.h>

#include <vector>

namespace orvo_gl_test {
namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

class PostProcessOrientationTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // Screen sprites placed as the engine's cameras leave them: no
        // change of coordinate system.
        orvo_api::TransformState& state = *orvo_api::TransformState::GetSingletonInstance();
        m_saved = {state.m_engineToUser, state.m_userToEngine};
        state.m_engineToUser = oxa::Matrix44::Identity;
        state.m_userToEngine = oxa::Matrix44::Identity;
        // The halves and the passes drawn over one another, as the after
        // effects draw, without a depth test.
        oxa::RefPtr<orvo::CommandImp> noDepthTest = orvo_api::CreateStatePush<orvo::RENDERSTATE_ZENABLE>(false);
        noDepthTest->Execute(&Api());
        Api().GetStateCache().ApplyPending(&Api());
    }
    void TearDown() override
    {
        orvo_api::TransformState& state = *orvo_api::TransformState::GetSingletonInstance();
        state.m_engineToUser = m_saved[0];
        state.m_userToEngine = m_saved[1];
        CommandFixture::TearDown();
    }

    // A screen sprite from (x0, y0) to (x1, y1), texture coordinates (0, 0)
    // to (1, 1), in `color` when one is given.
    orvo::PrimitiveInterface* Sprite(float x0, float y0, float x1, float y1, const oxa::ColorPacked* color = nullptr)
    {
        oxa::RefPtr<orvo::SpriteList2D> sprite = orvo::SpriteList2D::Create();
        const oxa::Vector3 corners[2] = {{x0, y0, 0}, {x1, y1, 0}};
        const oxa::Vector2 texCoords[2] = {{0, 0}, {1, 1}};
        sprite->SetArrayVertexPos(orvo::ArrayVertexPos::Create(2, corners));
        sprite->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(2, texCoords));
        if (color) {
            const oxa::ColorPacked colors[2] = {*color, *color};
            sprite->SetArrayVertexColor(orvo::ArrayVertexColor::Create(2, colors));
        }
        orvo::CompileInfo info;
        sprite->Compile(info);
        m_sprites.push_back(sprite);
        return sprite->GetImpPrimitive();
    }

    // A render command drawing `primitive` as a run of its own.
    void DrawAlone(orvo::PrimitiveInterface* primitive)
    {
        oxa::RefPtr<orvo_api::CommandRender> render = Render(primitive);
        render->SetFirstInRun(true);
        render->SetLastInRun(true);
        render->Execute(&Api());
    }

    // The picture: red over the upper half, blue over the lower one, drawn
    // into `target` with the sprites' own colours.
    void DrawPicture(orvo::Texture* target)
    {
        const oxa::ColorPacked red(0xFF0000FFu);
        const oxa::ColorPacked blue(0x0000FFFFu);
        Api().SetRenderTarget(target, nullptr);
        Api().Clear(7, nullptr, nullptr);
        oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
        vertex->Execute(&Api());
        DrawAlone(Sprite(0, 0.5f, 1, 1, &red));
        DrawAlone(Sprite(0, 0, 1, 0.5f, &blue));

    }

    // The full-screen pass of the after effects: `source` through the
    // blur program (its four units reading the same texel) or through one
    // plain stage, over all of `target`.
    void DrawPass(orvo::Texture* source, orvo::Texture* target, bool program)
    {
        Api().SetRenderTarget(target, nullptr);
        Api().Clear(7, nullptr, nullptr);
        orvo_gl::CommandPsImp blur(orvo_gl::PostProcessShader::Blur);
        blur.Build();
        oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
        std::vector<oxa::RefPtr<orvo_api::CommandStage>> stages;
        const uint32_t units = program ? 4 : 1;
        for (uint32_t unit = 0; unit < units; ++unit) {
            stages.push_back(orvo_api::CommandStage::Create(unit));
            stages.back()->SetTexture(source);
            stages.back()->SetLastStage(unit + 1 == units);
            vertex->RegisterStage(stages.back().Get());
        }
        if (program)
            blur.Execute(&Api());
        vertex->Execute(&Api());
        for (const auto& stage : stages)
            stage->Execute(&Api());
        DrawAlone(Sprite(0, 0, 1, 1));
        Api().SetRenderTarget(nullptr, nullptr);
    }

    // A row near the picture's top and one in its lower half, at mid width,
    // read from the window (rows from the bottom) or from a copy of a target
    // (top row first).
    std::pair<Rgba, Rgba> WindowTopAndBottom()
    {
        const std::vector<uint8_t> image = gl_test::ReadPixels(0, 0, kWidth, kHeight);
        return {PixelAt(image, kWidth, kWidth / 2, kHeight - 2), PixelAt(image, kWidth, kWidth / 2, 1)};
    }
    std::pair<Rgba, Rgba> TargetTopAndBottom(orvo::Texture* target)
    {
        oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(nullptr);
        if (!copy)
            return {};
        m_textures.push_back(copy);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        copy->ModifyBegin(false);
        copy->GetImageLODAddress(0, address, pitch, slicePitch);
        auto at = [&](uint32_t row) {
            const uint8_t* p = address + row * pitch + (kWidth / 2) * 4; // B, G, R, A in memory
            return Rgba{p[2], p[1], p[0], p[3]};
        };
        // The copy holds the picture's top rows, as many as it has (more
        // than half of them).
        uint16_t width = 0, height = 0, depth = 0;
        copy->GetTextureDimensions(width, height, depth);
        const std::pair<Rgba, Rgba> rows =
            address && height > kHeight / 2 + 2 ? std::pair{at(1), at(height - 2u)} : std::pair<Rgba, Rgba>{};
        copy->ModifyEnd();
        return rows;
    }

    std::array<oxa::Matrix44, 2> m_saved;
    std::vector<oxa::RefPtr<orvo::SpriteList2D>> m_sprites;
};

TEST_F(PostProcessOrientationTest, APassKeepsThePicturesTopAtTheTopInTheWindowAndInATarget)
{
    orvo::Texture* source = SolidTexture(0xFF000000u, kWidth, kHeight, orvo::ACCESS_RENDER_TARGET);
    orvo::Texture* target = SolidTexture(0xFF000000u, kWidth, kHeight, orvo::ACCESS_RENDER_TARGET);
    DrawPicture(source);
    Api().SetRenderTarget(nullptr, nullptr);
    ASSERT_EQ(TargetTopAndBottom(source), std::pair(kRed, kBlue)) << "the picture itself";

    for (const bool program : {false, true}) {
        if (program && !orvo_gl::GetFragmentProgramState().arb)
            continue; // the plain stage only
        SCOPED_TRACE(program ? "through the blur program" : "through a plain stage");
        DrawPass(source, nullptr, program);
        EXPECT_EQ(WindowTopAndBottom(), std::pair(kRed, kBlue)) << "into the window";
        DrawPass(source, target, program);
        EXPECT_EQ(TargetTopAndBottom(target), std::pair(kRed, kBlue)) << "into a target";
        // And from that target on to the window, as the next effect reads it.
        DrawPass(target, nullptr, false);
        EXPECT_EQ(WindowTopAndBottom(), std::pair(kRed, kBlue)) << "from the target into the window";
    }
}

} // namespace
} // namespace orvo_gl_test
