#pragma once

// The effect test bed with the game library's class-wide state put back
// around every test: its start count, the factory entries, the class lists,
// the name holders, the shader-program branch and the stand-ins.

#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/ShaderLib.h>
#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo_shaderlib/ShaderLoader.h>

#include <orvo_shader_test/ShaderFixture.h>

namespace ozm_shaderlib_test {

using orvo_shader_test::Calls;
using orvo_shader_test::PassReader;
using orvo_shader_test::RecordedPass;
using orvo_shader_test::ShaderTestBed;
using orvo_shader_test::TestPrimitive;

template <class E>
void ClearClassList()
{
    E::ms_parameterList.ClearParameterList();
}

class ShaderLibFixture : public orvo_shader_test::ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        ResetClassState();
    }
    void TearDown() override
    {
        // A test can end with starts still open, for instance when an ASSERT leaves it early. Two
        // open starts take two turns here.
        while (ozm_shaderlib::GetInitCount() > 0)
            ozm_shaderlib::Shutdown();
        ResetClassState();
        ShaderFixture::TearDown();
    }

    static void ResetClassState()
    {
        ClearClassList<ozm_shaderlib::EffectMultiTexture_1Texture>();
        ClearClassList<ozm_shaderlib::EffectMultiTexture_2Texture>();
        ClearClassList<ozm_shaderlib::EffectMultiTexture_3Texture>();
        ClearClassList<ozm_shaderlib::EffectMultiTexture_4Texture>();
        ozm_shaderlib::EffectMultiTexture_1Texture_StringHolder::effectName = "EffectMultiTexture_1Texture";
        ozm_shaderlib::EffectMultiTexture_2Texture_StringHolder::effectName = "EffectMultiTexture_2Texture";
        ozm_shaderlib::EffectMultiTexture_3Texture_StringHolder::effectName = "EffectMultiTexture_3Texture";
        ozm_shaderlib::EffectMultiTexture_4Texture_StringHolder::effectName = "EffectMultiTexture_4Texture";
        ozm_shaderlib::SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Mac);
        // Null withdraws a test's own front end, so the library answers with its built-in one
        // again.
        ozm_shaderlib::SetShaderProgramFrontEnd(nullptr);
        orvo_shaderloader::SetStandIn(nullptr);
    }

    template <class E>
    static oxa::RefPtr<E> Make()
    {
        // The downcast is unchecked, so E must be a class whose Create really makes an E.
        return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
    }
};

} // namespace ozm_shaderlib_test
