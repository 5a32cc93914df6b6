/*
 * Checks the two switches behind the effects' shader programs: the branch setting, and the front
 * end and loader that a recorder replaces. The second test drives the front end by hand, without
 * an effect, so it pins down the recorder's log format as well as its installation and removal.
 */
#include "ShaderLibFixture.h"
#include "ShaderProgramRecorder.h"

#include <ozm_shaderlib/ShaderPrograms.h>

#include <gtest/gtest.h>

namespace ozm_shaderlib_test {
namespace {

using ozm_shaderlib::ShaderProgramBranch;

class ShaderProgramsTest : public ShaderLibFixture {};

TEST_F(ShaderProgramsTest, TheLibraryTakesTheMacBranchUntilSwitched)
{
    EXPECT_EQ(ozm_shaderlib::GetShaderProgramBranch(), ShaderProgramBranch::Mac);
    EXPECT_FALSE(ozm_shaderlib::IsWindowsShaderProgramBranch());
    ozm_shaderlib::SetShaderProgramBranch(ShaderProgramBranch::Windows);
    EXPECT_TRUE(ozm_shaderlib::IsWindowsShaderProgramBranch());
    ozm_shaderlib::SetShaderProgramBranch(ShaderProgramBranch::Mac);
    EXPECT_FALSE(ozm_shaderlib::IsWindowsShaderProgramBranch());
}

TEST_F(ShaderProgramsTest, ARecorderTakesTheCallsAndLoadsUntilItGoes)
{
    // Taken before the recorder exists, to compare with what is in place after it has gone.
    ozm_shaderlib::ShaderProgramFrontEnd* compilers = &ozm_shaderlib::GetShaderProgramFrontEnd();
    {
        ShaderProgramRecorder recorder;
        EXPECT_EQ(&ozm_shaderlib::GetShaderProgramFrontEnd(), &recorder);
        orvo::ShaderLoader* loader = orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/x.asm");
        EXPECT_EQ(loader, recorder.AsmToken());
        ozm_shaderlib::ShaderProgramFrontEnd& frontEnd = ozm_shaderlib::GetShaderProgramFrontEnd();
        frontEnd.ASMBegin(loader);
        frontEnd.ASMSamplerBegin(2);
        frontEnd.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
        frontEnd.ASMSamplerEnd();
        frontEnd.ASMEnd();
        EXPECT_EQ(recorder.m_files, (std::vector<std::string>{"/common/shader/x.asm"}));
        // The first 2 is the sampler index; in "2 2" they are the W axis and the clamp mode as
        // integers.
        EXPECT_EQ(recorder.m_calls, (std::vector<std::string>{"ASMBegin token", "ASMSamplerBegin 2",
                                                              "DXSamplerSetTextureAddressMode 2 2", "ASMSamplerEnd",
                                                              "ASMEnd"}));
        // From here a load answers null although the recorder is still installed.
        recorder.m_failLoads = true;
        EXPECT_EQ(orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/x.asm"), nullptr);
    }
    // The block's end has destroyed the recorder, so the earlier front end must be back, at the
    // same address.
    EXPECT_EQ(&ozm_shaderlib::GetShaderProgramFrontEnd(), compilers);
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/x.asm"), nullptr);
}

} // namespace
} // namespace ozm_shaderlib_test
