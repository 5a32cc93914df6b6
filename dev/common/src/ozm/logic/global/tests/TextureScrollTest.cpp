/*
 * Checks an object that scrolls the texture coordinates of a material's stages a little on every
 * frame, with an optional share from the camera's rotation. The fixture registers a four-texture
 * effect as "global.water"; Scroll configures the object, Enter activates it, and Turn and Frame
 * then drive it. Offsets accumulate in the effect's matrices, so each expected value is the sum of
 * all frames so far.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiTextureScroll.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/PixelEffectResource.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <base/Matrix44.h>

#include <algorithm>

namespace ai_logic_test {
namespace {

class TextureScrollTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        m_Effect = oxa::RefPtr<orvo::Effect>(
            static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_4Texture::Create()));
        // The instance name is what makes the effect reachable as "global.water", so it is set
        // before the effect is registered.
        m_Effect->SetInstanceName("water");
        Manager()->GetGlobalContext()->AddResource(tavik::PixelEffectResource::CreateForEffect(m_Effect.Get()));
    }
    // Base speeds (stage + 1) / 100 in u and (stage + 1) / 1000 in v; a
    // camera factor of 0.5 in u and 2 in v on every stage.
    void Scroll(uint32_t link, uint32_t count, const char* material = "global.water")
    {
        std::string init = std::string("m_destinationMaterialResName(string, ") + material + ")\n" +
                           "m_camLinkMethod(u32, " + std::to_string(link) + ")\n" + "m_textureCount(u32, " +
                           std::to_string(count) + ")\n";
        // Every stage gets its own speed, such as 0.03 in u and 0.003 in v for stage 2, so
        // mixed-up stages or axes give a wrong offset.
        for (int i = 0; i < 4; ++i)
            init += "m_baseSpeedU[" + std::to_string(i) + "](float, " + std::to_string((i + 1) / 100.0) + ")\n";
        for (int i = 0; i < 4; ++i)
            init += "m_baseSpeedV[" + std::to_string(i) + "](float, " + std::to_string((i + 1) / 1000.0) + ")\n";
        for (int i = 0; i < 4; ++i)
            init += "m_camSpeedFactorU[" + std::to_string(i) + "](float, 0.5)\n";
        for (int i = 0; i < 4; ++i)
            init += "m_camSpeedFactorV[" + std::to_string(i) + "](float, 2)\n";
        AddLogic("AiTextureScroll", "scroll", init);
    }
    // Where stage `stage`'s coordinates have been moved to.
    oxa::Vector2 Offset(uint32_t stage)
    {
        // The fourth column of the matrix holds the translation, with u in row 0 and v in row 1.
        oxa::Matrix44 matrix;
        ai::ResPtr water("global.water");
        ai::PfxGetTexCoordMatrix(water, stage, matrix);
        return oxa::Vector2(matrix(0, 3), matrix(1, 3));
    }
    // The camera turns and, rebuilding its view, tells its listeners.
    static void Turn(float pitch, float yaw)
    {
        ai::CameraSetPitch(pitch);
        ai::CameraSetYaw(yaw);
        // The result is not needed; the call is made because setting the angles alone does not
        // rebuild the view and notify the listeners.
        ai::CameraGetTransformationMatrix();
    }
    static std::string ConsoleText()
    {
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        if (!page)
            return text;
        for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line) {
            std::string shown(line->c_str());
            // For a line of spaces only, find_last_not_of returns npos, and adding 1 wraps to 0,
            // so the whole line is erased.
            shown.erase(shown.find_last_not_of(' ') + 1);
            text += shown + "\n";
        }
        return text;
    }

    // Holds a reference for the length of the test, as the resource is created from the bare
    // pointer.
    oxa::RefPtr<orvo::Effect> m_Effect;
};

TEST_F(TextureScrollTest, EachFrameMovesTheCountedStagesByTheirBaseWhateverItsLength)
{
    // A count of 6 is more than the four stages, and all four still move. Link 0 ignores the turns
    // made below.
    Scroll(0, 6);
    Enter();
    Turn(10.0f, 30.0f);
    Frame(16);
    Turn(20.0f, 60.0f);
    Frame(100);
    // Two frames of lengths 16 and 100 give two equal steps, so stage 3 ends at 0.08 in u and
    // 0.008 in v.
    for (uint32_t stage = 0; stage < 4; ++stage) {
        EXPECT_NEAR(2 * (stage + 1) / 100.0f, Offset(stage).x, 1e-5f) << stage;
        EXPECT_NEAR(2 * (stage + 1) / 1000.0f, Offset(stage).y, 1e-6f) << stage;
    }
}

TEST_F(TextureScrollTest, OnlyTheStagesCountedMove)
{
    Scroll(0, 1);
    Enter();
    Frame(16);
    EXPECT_NEAR(0.01f, Offset(0).x, 1e-6f);
    EXPECT_EQ(0.0f, Offset(1).x);
    Leave();
    Frame(16);
    EXPECT_NEAR(0.01f, Offset(0).x, 1e-6f) << "deactivated";
}

TEST_F(TextureScrollTest, TheCameraLinkAddsTheTurnSinceThePreviousFrame)
{
    Scroll(1, 2);
    Enter();
    Turn(10.0f, 40.0f);
    Frame(16);
    EXPECT_NEAR(0.01f, Offset(0).x, 1e-5f) << "the first frame has no camera term";
    // Yaw goes from 40 to 50 and feeds u: 10 x 0.5 = 5, plus two base steps of 0.01, gives 5.02.
    // Pitch goes from 10 to 15 and feeds v: 5 x 2 = 10, plus 0.002, gives 10.002.
    Turn(15.0f, 50.0f);
    Frame(16);
    EXPECT_NEAR(0.02f + 10 * 0.5f, Offset(0).x, 1e-4f);
    EXPECT_NEAR(0.002f + 5 * 2.0f, Offset(0).y, 1e-4f);
    EXPECT_NEAR(0.04f + 10 * 0.5f, Offset(1).x, 1e-4f);

    // Activated again, its first frame adds the turn made since the last
    // frame before.
    ai::AiTextureScroll& scroll = Object<ai::AiTextureScroll>("scroll");
    scroll.OnDesactivate();
    Turn(15.0f, 64.0f);
    Frame(16);
    EXPECT_NEAR(0.02f + 10 * 0.5f, Offset(0).x, 1e-4f) << "inert meanwhile";
    // The angles of the last active frame outlast the deactivation, so yaw 50 to 64 adds 14 x 0.5
    // = 7 to the earlier 5. Pitch has stayed at 15, so v gains only its base step.
    scroll.OnActivate();
    Frame(16);
    EXPECT_NEAR(0.03f + 24 * 0.5f, Offset(0).x, 1e-4f);
    EXPECT_NEAR(0.003f + 5 * 2.0f, Offset(0).y, 1e-4f);
}

TEST_F(TextureScrollTest, WithoutTheLinkTheCameraDoesNotCount)
{
    // Link 2 acts like 0 here: the turn between the frames adds nothing.
    Scroll(2, 1);
    Enter();
    Frame(16);
    Turn(15.0f, 50.0f);
    Frame(16);
    EXPECT_NEAR(0.02f, Offset(0).x, 1e-5f);
    EXPECT_NEAR(0.002f, Offset(0).y, 1e-6f);
}

TEST_F(TextureScrollTest, AMissingMaterialWarnsTwiceAndLeavesTheObjectInert)
{
    // The whole console text is compared below, so lines from before have to go first.
    ai::ConsoleClear();
    Scroll(1, 2, "global.nothing");
    Enter();
    Frame(16);
    // The console wraps long lines at its width.
    std::string text = ConsoleText();
    // Joining the lines with spaces makes the comparison independent of where they wrap; the final
    // line break becomes the space at the end of the expected text.
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ("[WARN] The AI 'scroll' of type AiTextureScroll cannot start because        resource 'global.nothing' "
              "is invalid (see init struct ). ",
              text);
    EXPECT_EQ(0.0f, Offset(0).x);
}

} // namespace
} // namespace ai_logic_test
