/*
 * Compiles a single pass whose pixel shader is scripted stage by stage, and checks the stage
 * commands recorded, the device limits applied to them and the parameters bound to them. The
 * script runs when the pass is recorded, between the start of the pixel shader and the end of the
 * pass, and receives the technique number so that it can behave differently after a fallback. The
 * vertex shader command comes first in the list, so the first kept stage is at index 1 although
 * its stage index is 0. Limits are lowered in the device configuration before compiling.
 */
#include "CompilerTestSupport.h"

#include <orvo/Texture.h>

#include <test_support/DebuggerCapture.h>

#include <functional>

namespace orvo_test {
namespace {

class StageTest : public CompilerFixture {
protected:
    // One pass whose pixel shader is `stages`; the compile loop gives the
    // technique to `stages` too.
    void CompileStages(std::function<void(uint32_t)> stages)
    {
        // The shaders are locals of the definition and are handed over by address. They have to
        // outlive RenderPass, which is where they are described, so they cannot move into a
        // narrower scope around UseShader.
        m_effect->m_define = [this, stages](orvo::RenderTask* task, uint32_t technique) {
            ScriptedPixelShader pixel(task, [&] {
                m_compiler->PixelShaderBegin();
                stages(technique);
            });
            ScriptedVertexShader vertex(task, nullptr);
            m_compiler->EffectBegin();
            m_compiler->UseShader(&vertex, &pixel);
            m_compiler->RenderPass();
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        CompileTask();
    }
    // The index is a position in the command list, so 0 is the vertex shader command and would
    // give a null cast here. Stage n of a compile is found at n + 1.
    orvo_api::CommandStage* Stage(std::size_t index) const
    {
        return CommandAt<orvo::CommandStage>(index)->GetStage();
    }
    // A stage whose colour combiner reads the texture as argument 1.
    void TextureStage(orvo::TEXREF* texture = nullptr)
    {
        // The operation and its arguments are announced through RefreshCurStageIndex, which does
        // the counting of texture reads, as well as set on the stage. Here one read is counted,
        // through argument 1. Without a texture parameter the read still counts but nothing is
        // bound.
        orvo::TEXTUREOP op;
        op.Set(orvo::TEXTUREOP_MODULATE);
        orvo::TEXTUREARGUMENT texel, diffuse;
        texel.Set(orvo::TEXTUREARGUMENT_TEXTURE);
        diffuse.Set(orvo::TEXTUREARGUMENT_DIFFUSE);
        m_compiler->StageBegin();
        m_compiler->RefreshCurStageIndex(op, texel, diffuse, diffuse);
        m_compiler->SetColorOp(op);
        m_compiler->SetColorArg1(texel);
        if (texture)
            m_compiler->SetTexture(*texture);
        m_compiler->StageEnd();
    }
};

TEST_F(StageTest, StagesAreLimitedByTheBlendStagesOfTheDevice)
{
    Config().caps.min_max.max_texture_blend_stages = 2;
    // A shader that tests the limit records as many stages as fit.
    CompileStages([this](uint32_t) {
        // With a limit of 2, the test before the third stage ends the loop at i = 2. Two stages
        // with indices 0 and 1 remain, the second one marked as last.
        for (int i = 0; i < 3; ++i) {
            if (m_compiler->MaxStageExceeded())
                break;
            m_compiler->StageBegin();
            m_compiler->StageEnd();
        }
    });
    EXPECT_EQ(Kinds(), "VSSR");
    EXPECT_EQ(Stage(1)->GetStageIndex(), 0u);
    EXPECT_EQ(Stage(2)->GetStageIndex(), 1u);
    EXPECT_TRUE(Stage(2)->IsLastStage());
    EXPECT_TRUE(CommandAt<orvo::CommandVertexShader>(0)->GetVertexShader()->IsStageRegistered(1));

    // One that does not falls back at the third.
    std::vector<uint32_t> techniques;
    CompileStages([&](uint32_t technique) {
        techniques.push_back(technique);
        // Technique 0 asks for three stages without testing the limit and is refused, so the loop
        // comes back with technique 1, which asks for one. The recorded list holds that second
        // attempt alone.
        for (int i = 0; i < (technique == 0 ? 3 : 1); ++i) {
            m_compiler->StageBegin();
            m_compiler->StageEnd();
        }
    });
    EXPECT_EQ(techniques, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(Kinds(), "VSR");
}

TEST_F(StageTest, TextureReadsAreCountedOncePerArgumentPosition)
{
    // Arguments are listed in operand order, first to third. The expected number covers the colour
    // and alpha combiners of one stage together.
    struct Case {
        orvo::_TEXTUREOP colorOp;
        orvo::_TEXTUREARGUMENT color[3];
        orvo::_TEXTUREOP alphaOp;
        orvo::_TEXTUREARGUMENT alpha[3];
        uint16_t reads;
    };
    const auto T = orvo::TEXTUREARGUMENT_TEXTURE;
    const auto D = orvo::TEXTUREARGUMENT_DIFFUSE;
    const Case cases[] = {
        {orvo::TEXTUREOP_MODULATE, {T, D, D}, orvo::TEXTUREOP_SELECTARG1, {D, D, D}, 1},
        // Argument 1 unread by select-argument-2, argument 2 by select-argument-1.
        {orvo::TEXTUREOP_SELECTARG2, {T, D, D}, orvo::TEXTUREOP_SELECTARG1, {D, T, D}, 0},
        // The third argument counts for multiply-add and interpolation only.
        {orvo::TEXTUREOP_MODULATE, {D, D, T}, orvo::TEXTUREOP_LERP, {D, D, T}, 1},
        {orvo::TEXTUREOP_MULTIPLYADD, {D, D, T}, orvo::TEXTUREOP_ADD, {D, D, D}, 1},
        // Both combiners through the same position count once, through two
        // positions twice.
        {orvo::TEXTUREOP_MODULATE, {T, D, D}, orvo::TEXTUREOP_MODULATE, {T, D, D}, 1},
        {orvo::TEXTUREOP_MODULATE, {T, D, D}, orvo::TEXTUREOP_MODULATE, {D, T, D}, 2},
    };
    for (const Case& c : cases) {
        // The starting value is no possible expected count, so a script that never ran would fail
        // the check instead of passing as zero reads.
        uint16_t reads = 0xFFFF;
        CompileStages([&](uint32_t) {
            orvo::TEXTUREOP colorOp, alphaOp;
            orvo::TEXTUREARGUMENT color[3], alpha[3];
            colorOp.Set(c.colorOp);
            alphaOp.Set(c.alphaOp);
            for (int i = 0; i < 3; ++i) {
                color[i].Set(c.color[i]);
                alpha[i].Set(c.alpha[i]);
            }
            m_compiler->StageBegin();
            // Colour and alpha are announced separately within the same stage, and the count is
            // taken after both. In the fifth case both read the texture through argument 1 and
            // give 1; in the sixth alpha uses argument 2 and the count is 2.
            m_compiler->RefreshCurStageIndex(colorOp, color[0], color[1], color[2]);
            m_compiler->RefreshCurStageIndex(alphaOp, alpha[0], alpha[1], alpha[2]);
            reads = m_compiler->GetTextureStageCount();
            m_compiler->StageEnd();
        });
        EXPECT_EQ(reads, c.reads) << "colour op " << c.colorOp << ", alpha op " << c.alphaOp;
    }
}

TEST_F(StageTest, AStageReadingTooManyTexturesIsDroppedWithItsBindings)
{
    // The limit on blend stages stays at 8, so the single texture read allowed here is what stops
    // the second stage: its read would be the second.
    Config().caps.min_max.max_texture_stages = 1;
    orvo::TEXREF first, second;
    orvo::COLOR_U32 constant(0x11223344u);
    std::size_t slotsBefore = 0;
    uint16_t nextIndex = 0;
    CompileStages([&](uint32_t) {
        TextureStage(&first);
        // Measured after the first stage has ended, so its bindings are already included. Growth
        // beyond the pass's own slot would mean that the dropped stage left bindings behind.
        slotsBefore = m_task->GetSlotStackUserData().GetSize();
        orvo::TEXTUREOP op;
        op.Set(orvo::TEXTUREOP_MODULATE);
        orvo::TEXTUREARGUMENT texel, diffuse;
        texel.Set(orvo::TEXTUREARGUMENT_TEXTURE);
        diffuse.Set(orvo::TEXTUREARGUMENT_DIFFUSE);
        m_compiler->StageBegin();
        m_compiler->RefreshCurStageIndex(op, texel, diffuse, diffuse);
        m_compiler->SetTexture(second);
        m_compiler->SetStageConstantColor(constant);
        // The limit is reported while the stage is still open, and ending the stage is what
        // removes it. Afterwards the next stage index is back to 1 and the current command is
        // again the first stage, with no fallback to another technique.
        EXPECT_TRUE(m_compiler->MaxTexStageExceeded());
        m_compiler->StageEnd();
        nextIndex = m_compiler->GetCurrentStageIndex();
        EXPECT_EQ(m_compiler->GetCurrentStageCommand(), CommandAt<orvo::CommandStage>(1));
    });
    EXPECT_EQ(Kinds(), "VSR");
    EXPECT_EQ(nextIndex, 1u);
    EXPECT_EQ(m_task->GetSlotStackUserData().GetSize(), slotsBefore + 1); // and the pass's primitive
    // The dropped stage's parameters no longer reach anything.
    oxa::RefPtr<orvo::Texture> texture =
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 1, 1, 0, nullptr);
    second.Set(texture.Get());
    constant.Set(0x55667788u);
    first.Set(texture.Get());
    EXPECT_EQ(Stage(1)->GetTexture(), texture.Get());
}

TEST_F(StageTest, BoundStageValuesFollowTheirParametersWithoutACompile)
{
    orvo::TEXREF texture;
    orvo::COLOR_U32 constant(0x10203040u);
    orvo::F32 scale(2.0f);
    CompileStages([&](uint32_t) {
        m_compiler->StageBegin();
        m_compiler->SetTexture(texture);
        m_compiler->SetStageConstantColor(constant);
        m_compiler->SetBumpLuminanceScale(scale);
        m_compiler->StageEnd();
    });
    // The pointer can be kept across the changes below because no compile replaces the command
    // list in between. The first checks show the values taken while compiling, the later ones
    // those delivered by the parameters.
    orvo_api::CommandStage* stage = Stage(1);
    EXPECT_EQ(stage->GetConstantColor(), oxa::ColorPacked(0x10203040u));
    EXPECT_EQ(stage->GetBumpLuminanceScale(), 2.0f);
    oxa::RefPtr<orvo::Texture> image = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 1, 1, 0, nullptr);
    texture.Set(image.Get());
    constant.Set(0xAABBCCDDu);
    scale.Set(0.5f);
    EXPECT_EQ(stage->GetTexture(), image.Get());
    EXPECT_EQ(stage->GetConstantColor(), oxa::ColorPacked(0xAABBCCDDu));
    EXPECT_EQ(stage->GetBumpLuminanceScale(), 0.5f);
    // The count is still the one from the compile above, which proves that changing the three
    // parameters did not trigger another.
    EXPECT_EQ(m_primitive->m_compileCount, 1);
}

TEST_F(StageTest, SettingsReachTheirArgumentAndShapeSettingsAreCritical)
{
    orvo::TEXTUREARGUMENT third;
    third.Set(orvo::TEXTUREARGUMENT_CONSTANT);
    orvo::BOOL complement;
    complement.Set(true);
    orvo::TEXTUREADDRESSMODE clamp;
    clamp.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    CompileStages([&](uint32_t) {
        m_compiler->StageBegin();
        m_compiler->SetColorArg3(third);
        m_compiler->SetColorArg3Complement(complement);
        // Alpha replication is switched on and off again to show that clearing one modifier leaves
        // the other alone: just the complement is expected on the third argument.
        m_compiler->SetColorArg3AlphaReplicate(true);
        m_compiler->SetColorArg3AlphaReplicate(false);
        m_compiler->SetAlphaArg1(orvo::TEXTUREARGUMENT_TEMP);
        m_compiler->SetResultArg(orvo::TEXTUREARGUMENT_TEMP);
        m_compiler->SetResultArgAlphaReplicate(true);
        m_compiler->SetTexCoordType(orvo::TEXCOORDTYPE_COUNT3);
        m_compiler->SetTexCoordProjected(true);
        m_compiler->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, clamp);
        m_compiler->StageEnd();
    });
    orvo_api::CommandStage* stage = Stage(1);
    // Arguments are stored with the third operand at position 0 and the first at position 1, so
    // SetColorArg3 is read back at 0 and SetAlphaArg1 at 1.
    EXPECT_EQ(stage->GetColorArg(0), orvo::TEXTUREARGUMENT_CONSTANT); // the third operand
    EXPECT_EQ(stage->GetColorArgModifiers(0), orvo_api::CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(stage->GetAlphaArg(1), orvo::TEXTUREARGUMENT_TEMP);
    EXPECT_EQ(stage->GetResultArg(), orvo::TEXTUREARGUMENT_TEMP);
    EXPECT_EQ(stage->GetResultArgModifiers(), orvo_api::CommandStage::MODIFIER_ALPHAREPLICATE);
    // Criticality is checked on the settings passed as parameter objects. Those passed as plain
    // values have no parameter to mark.
    EXPECT_TRUE(third.IsCritical());
    EXPECT_TRUE(complement.IsCritical());
    EXPECT_TRUE(clamp.IsCritical());
    // The kept stage told the vertex processing its coordinate transform.
    orvo_api::CommandVertexShader* vertex = CommandAt<orvo::CommandVertexShader>(0)->GetVertexShader();
    // The vertex shader's own script is empty, so the coordinate type and projection found here
    // can only have come from the stage.
    EXPECT_EQ(vertex->GetStageTexCoordType(0), orvo::TEXCOORDTYPE_COUNT3);
    EXPECT_TRUE(vertex->IsStageProjected(0));
}

TEST_F(StageTest, CoordinateSetsComeFromThePrimitiveUnlessGenerated)
{
    m_primitive->m_texCoordIds = {7, 3};
    // The capture must exist before the compile, since the refusal is reported as debugger output
    // during it.
    oxa::test::DebuggerCapture debugger;
    std::vector<uint32_t> techniques;
    CompileStages([&](uint32_t technique) {
        techniques.push_back(technique);
        m_compiler->StageBegin();
        if (technique == 0) {
            // Set 3 is at position 1 of {7, 3} and is accepted. Set 5 is absent: it passes while
            // the coordinates are generated by the sphere map, but asking again in pass-through
            // mode reports an error and makes the compile fall back to technique 1, whose stage
            // asks for no set.
            m_compiler->SetTexCoordId(3);
            m_compiler->SetTexCoordMode(orvo::TEXCOORDMODE_SPHEREMAP);
            m_compiler->SetTexCoordId(5); // generated: the set is not looked for
            m_compiler->SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
            m_compiler->SetTexCoordId(5);
        }
        m_compiler->StageEnd();
    });
    EXPECT_EQ(techniques, (std::vector<uint32_t>{0, 1}));
    EXPECT_TRUE(debugger.Contains("CompilerFrontEndVersion1::SetTexCoordId -> WRONG\n"));

    CompileStages([&](uint32_t) {
        m_compiler->StageBegin();
        m_compiler->SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
        m_compiler->SetTexCoordId(3);
        m_compiler->StageEnd();
    });
    EXPECT_EQ(Stage(1)->GetTexCoordIndex(), 1u);
}

} // namespace
} // namespace orvo_test
