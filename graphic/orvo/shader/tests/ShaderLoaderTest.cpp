#include <orvo_shaderlib/ShaderLoader.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Hands out a loader token per kind and remembers what it was asked for.
class TokenLoaders final : public orvo_shaderloader::StandIn {
public:
    orvo::ShaderLoaderHLSL* CreatePixelShaderHLSL(const oxa::BasicString& fileName,
                                                  const oxa::BasicString& entryPoint) override
    {
        // Joins both arguments, so one comparison such as "b.hlsl@main" at the end of the path
        // covers them.
        m_asked = std::string(fileName.c_str()) + "@" + entryPoint.c_str();
        // The address serves as a recognisable value for comparison and is not a real loader, so
        // it must not be dereferenced.
        return reinterpret_cast<orvo::ShaderLoaderHLSL*>(&m_hlslToken);
    }
    orvo::ShaderLoader* CreatePixelShaderASM(const oxa::BasicString& fileName) override
    {
        m_asked = fileName.c_str();
        return reinterpret_cast<orvo::ShaderLoader*>(&m_asmToken);
    }

    std::string m_asked;
    int m_hlslToken = 0;
    int m_asmToken = 0;
};

class ShaderLoaderTest : public ::testing::Test {
protected:
    // Also runs after a failed test, so no pointer to a test's local object stays behind.
    void TearDown() override { orvo_shaderloader::SetStandIn(nullptr); }
};

TEST_F(ShaderLoaderTest, ThisBuildLoadsNoShaderProgram)
{
    EXPECT_EQ(orvo_shaderloader::GetStandIn(), nullptr);
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/ps_lightmap_1_mod_1_add.asm"), nullptr);
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderHLSLFromFile("/common/shader/ps.hlsl", "main"), nullptr);
}

TEST_F(ShaderLoaderTest, AStandInAnswersUntilItIsRemoved)
{
    TokenLoaders loaders;
    orvo_shaderloader::SetStandIn(&loaders);
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/a.asm"),
              reinterpret_cast<orvo::ShaderLoader*>(&loaders.m_asmToken));
    EXPECT_EQ(loaders.m_asked, "/common/shader/a.asm");
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderHLSLFromFile("/common/shader/b.hlsl", "main"),
              reinterpret_cast<orvo::ShaderLoaderHLSL*>(&loaders.m_hlslToken));
    EXPECT_EQ(loaders.m_asked, "/common/shader/b.hlsl@main");

    orvo_shaderloader::SetStandIn(nullptr);
    EXPECT_EQ(orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/a.asm"), nullptr);
}

} // namespace
