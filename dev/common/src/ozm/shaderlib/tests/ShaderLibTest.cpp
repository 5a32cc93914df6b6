/*
 * Checks how the library's start count governs the resource factory: the first start registers the
 * four multi-texture classes and the stop that brings the count back to zero removes them. The
 * tests look at this from outside, through the factory's registration, information and creation
 * calls and through the classes' static parameter lists. They may leave starts open, since the
 * fixture closes them.
 */
#include "ShaderLibFixture.h"

#include <orvo/Module.h>

#include <test_support/DebuggerCapture.h>

#include <algorithm>

#include <string>

namespace ozm_shaderlib_test {
namespace {

// Ordered by texture count: index 0 is the one-texture class, index 3 the four-texture one.
constexpr uint32_t kMultiTextureIds[] = {0x457005B0u, 0x457005B1u, 0x457005B2u, 0x457005B3u};

// True only if all four agree with the state asked for, so AllRegistered(false) means that none is
// registered, not just that one is missing.
bool AllRegistered(bool registered)
{
    for (uint32_t id : kMultiTextureIds) {
        if (orvo::ResourceParameterizedFactory::IsRegistered(id) != registered)
            return false;
    }
    return true;
}

using ShaderLibTest = ShaderLibFixture;

TEST_F(ShaderLibTest, StartsAndStopsByCount)
{
    EXPECT_TRUE(AllRegistered(false));
    ozm_shaderlib::Init();
    ozm_shaderlib::Init();
    EXPECT_TRUE(AllRegistered(true));
    // Two starts are open, so this stop only brings the count to one and the entries must stay.
    ozm_shaderlib::Shutdown();
    EXPECT_TRUE(AllRegistered(true));
    ozm_shaderlib::Shutdown();
    EXPECT_TRUE(AllRegistered(false));
    EXPECT_EQ(ozm_shaderlib::GetInitCount(), 0);
}

TEST_F(ShaderLibTest, AStopWithoutAStartIsReportedAndChangesNothing)
{
    {
        oxa::test::DebuggerCapture capture;
        ozm_shaderlib::Shutdown();
        EXPECT_EQ(capture.MessageCount(), 1u);
        EXPECT_TRUE(capture.Contains("without a matching"));
    }
    // The count must stay at zero: from -1 the next start would only reach 0, not the 1 of a first
    // start.
    EXPECT_EQ(ozm_shaderlib::GetInitCount(), 0);
    // The next start still registers.
    ozm_shaderlib::Init();
    EXPECT_TRUE(AllRegistered(true));
}

TEST_F(ShaderLibTest, TheModuleEntryPointsShareTheCount)
{
    EXPECT_STREQ(GetShaderLibName(), "VARDANE4");
    EXPECT_EQ(GetShaderLibVersion(), 1u);
    // One start through each entry point makes two, and the stops below come in the opposite
    // order.
    InitShaderLib();
    ozm_shaderlib::Init();
    EXPECT_EQ(ozm_shaderlib::GetInitCount(), 2);
    ozm_shaderlib::Shutdown();
    ShutdownShaderLib();
    EXPECT_TRUE(AllRegistered(false));
}

TEST_F(ShaderLibTest, ListedClassesShowInTheFactoryInformationUnderTheNamesReadAtStart)
{
    // Must come before Init, which reads the holder's name when it registers the class.
    ozm_shaderlib::EffectMultiTexture_2Texture_StringHolder::effectName = "Renamed two textures";
    ozm_shaderlib::Init();
    orvo::ResourceParameterizedFactory::InfoVector* infos = orvo::ResourceParameterizedFactory::CreateVectorOfResourceInfo(0);
    ASSERT_NE(infos, nullptr);
    std::vector<std::pair<uint32_t, std::string>> found;
    // Copies the names into strings, because the vector is destroyed before they are compared.
    for (const auto& info : *infos)
        found.emplace_back(info.m_classID, info.m_name);
    orvo::ResourceParameterizedFactory::DestroyVectorOfResourceInfo(infos);
    const std::pair<uint32_t, std::string> expected[] = {{0x457005B0u, "EffectMultiTexture_1Texture"},
                                                         {0x457005B1u, "Renamed two textures"},
                                                         {0x457005B2u, "EffectMultiTexture_3Texture"},
                                                         {0x457005B3u, "EffectMultiTexture_4Texture"}};
    // Searches for each row, so other registered classes and the order of the list don't matter.
    for (const auto& row : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), row), found.end()) << row.second;
}

TEST_F(ShaderLibTest, ClassesAreCreatedByIdentifierAndTheStopClearsTheirLists)
{
    ozm_shaderlib::Init();
    for (uint32_t id : kMultiTextureIds) {
        oxa::RefPtr<orvo::ResourceParameterized> made = orvo::ResourceParameterizedFactory::Create(id);
        ASSERT_NE(made.Get(), nullptr);
        EXPECT_EQ(made->GetClassID(), id);
        EXPECT_EQ(made->GetVersionNumber(), 3u);
        EXPECT_TRUE(made->GetParameterList()->IsInitialized());
    }
    // This reference keeps one effect alive across the stop, which empties its class's static
    // list.
    oxa::RefPtr<orvo::ResourceParameterized> kept = orvo::ResourceParameterizedFactory::Create(kMultiTextureIds[3]);
    ozm_shaderlib::Shutdown();
    EXPECT_FALSE(ozm_shaderlib::EffectMultiTexture_4Texture::ms_parameterList.IsInitialized());
    EXPECT_EQ(ozm_shaderlib::EffectMultiTexture_4Texture::ms_parameterList.GetParamNb(), 0u);
    // A live effect keeps working after the stop.
    EXPECT_EQ(kept->GetClassID(), kMultiTextureIds[3]);
    EXPECT_EQ(orvo::ResourceParameterizedFactory::Create(kMultiTextureIds[0]), nullptr);
}

} // namespace
} // namespace ozm_shaderlib_test
