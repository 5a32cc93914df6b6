/*
 * Checks two shader effects, a projector and a volumetric light, in two ways: by reading the
 * parameter lists and default values of a freshly made effect, and by compiling the effect into a
 * render task and inspecting what was recorded. In the compile tests, textures, matrices and flags
 * are set first, then CompileWith yields a reader from which the state changes and the passes with
 * their stages are taken. The tests share no effect between them; device, textures and recording
 * come through the base fixture.
 */
#include "BasicEffectsFixture.h"

namespace ozm_shaderlib_test {
namespace {

// Adds nothing to the base; it gives these tests their own suite name. GoogleTest builds a new
// fixture object for each TEST_F.
class ProjectorEffectsTest : public BasicEffectsFixture {};

TEST_F(ProjectorEffectsTest, ProjectorListsOnlyTheSpotAndDefaultsItsOtherMembers)
{
    // Called before the effect is made, as in the other test that reads names out of a parameter
    // list.
    KeepOptionalInfo();
    oxa::RefPtr<ozm_shaderlib::EffectProjector> effect = Make<ozm_shaderlib::EffectProjector>();
    EXPECT_EQ(effect->GetClassID(), 0x457005B6u);
    EXPECT_EQ(effect->GetVersionNumber(), 1u);
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    // Compares whole vectors, so an extra, missing or reordered id fails too.
    EXPECT_EQ(ListedIds(ozm_shaderlib::EffectProjector::ms_parameterList), (std::vector<uint32_t>{0}));
    EXPECT_STREQ(ozm_shaderlib::EffectProjector::ms_parameterList.GetParameterEntry(0)->m_info->m_name, "spot texture");
    EXPECT_TRUE(InOrder({&effect->m_material, &effect->m_blendSrc, &effect->m_blendOp, &effect->m_blendDst,
                         &effect->m_texture, &effect->m_texCoordId, &effect->m_projection, &effect->m_colorOp,
                         &effect->m_alphaOp, &effect->m_addressU, &effect->m_addressV, &effect->m_filter,
                         &effect->m_texCoordMode}));
    // Starts at 0, unlike the expected value, so the check passes only if the getter writes to it.
    // The exponent below is seeded the same way.
    uint32_t emitted = 0;
    effect->m_material.m_emitted.Get(emitted);
    EXPECT_EQ(emitted, 0xFFFFFFFFu);
    float exponent = 0.0f;
    effect->m_material.m_specularExponent.GetData(exponent);
    EXPECT_EQ(exponent, 1.0f);
    // One and zero replace the destination outright, which agrees with the effect reporting itself
    // as not semi-transparent.
    EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_EQ(effect->m_texCoordId[0].Get(), 0);
    EXPECT_EQ(effect->m_texCoordId[1].Get(), 1);
    EXPECT_EQ(effect->m_colorOp[0].Get(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(effect->m_alphaOp[1].Get(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(effect->m_filter[0].Get(), orvo::TEXTUREFILTERTYPE_LINEAR);
    EXPECT_EQ(effect->m_filter[1].Get(), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(effect->m_addressV[1].Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
}

TEST_F(ProjectorEffectsTest, ProjectorDrawsTwoProjectedStagesThroughItsMatrices)
{
    oxa::RefPtr<orvo::Texture> spot = MakeTexture();
    oxa::RefPtr<orvo::Texture> second = MakeTexture();
    oxa::RefPtr<ozm_shaderlib::EffectProjector> effect = Make<ozm_shaderlib::EffectProjector>();
    effect->m_texture[0].Set(spot.Get());
    effect->m_texture[1].Set(second.Get());
    for (int s = 0; s < 2; ++s) {
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        // Gives stage 0 the value 0.5 and stage 1 the value 1.0, so swapped matrices would fail
        // the checks below.
        matrix.m[0] = 0.5f * static_cast<float>(s + 1);
        effect->m_projection[s].Set(matrix);
    }
    oxa::RefPtr<orvo::RenderTask> task;
    PassReader reader = CompileWith(*effect, task);
    EXPECT_TRUE(reader.StateChanges(Bed().GetDevice()).empty()); // no lighting or culling pushed
    std::vector<RecordedPass> passes = reader.Passes();
    // ASSERT rather than EXPECT, because the code below indexes the pass and its stages and must
    // not run if they are absent.
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[0], 0.5f);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(1).m[0], 1.0f);
    const orvo::Texture* textures[] = {spot.Get(), second.Get()};
    for (uint32_t s = 0; s < 2; ++s) {
        const orvo_api::CommandStage& stage = *passes[0].stages[s];
        EXPECT_EQ(stage.GetTexture(), textures[s]);
        // Coordinates are derived from the camera-space position instead of the mesh's own sets,
        // so the stage matrix decides where the texture lands. Four components with the projected
        // flag make the last one the divisor.
        EXPECT_EQ(stage.GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
        EXPECT_EQ(stage.GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT4);
        EXPECT_TRUE(stage.IsTexCoordProjected());
        EXPECT_EQ(stage.GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_CLAMP);
    }
    EXPECT_EQ(passes[0].stages[0]->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(passes[0].stages[1]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(passes[0].stages[1]->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ZERO);
}

TEST_F(ProjectorEffectsTest, VolumetricLightListsThreeSectionedStages)
{
    KeepOptionalInfo();
    oxa::RefPtr<ozm_shaderlib::EffectVolumetricLight> effect = Make<ozm_shaderlib::EffectVolumetricLight>();
    EXPECT_EQ(effect->GetClassID(), 0x427001AFu);
    EXPECT_EQ(effect->GetVersionNumber(), 1u);
    EXPECT_TRUE(effect->IsSemiTransparent(nullptr));
    // The order matters: six high ids, then 1 to 4, then 5 to 19 from the loop, 25 entries in all.
    std::vector<uint32_t> expected = {0x10000000u, 0x20000000u, 0x30000000u, 0x40000000u, 0x50000000u,
                                      0x60000000u, 1, 2, 3, 4};
    for (uint32_t id = 5; id <= 19; ++id)
        expected.push_back(id);
    orvo::ParameterList& list = ozm_shaderlib::EffectVolumetricLight::ms_parameterList;
    EXPECT_EQ(ListedIds(list), expected);
    ASSERT_EQ(list.GetSections().size(), 3u);
    EXPECT_EQ(std::string(list.GetSections()[1].m_name.c_str()), "Stage noise2 (optional)");
    // Looks up by id, not by position: in the expected order id 17 sits at index 22.
    EXPECT_STREQ(list.GetParameterEntryFromId(17)->m_info->m_name, "texture shadow");
    EXPECT_TRUE(InOrder({&effect->m_material, &effect->m_blendSrc, &effect->m_blendOp, &effect->m_blendDst,
                         &effect->m_lighting, &effect->m_texCoordId, &effect->m_texCoordMatrix, &effect->m_texture,
                         &effect->m_colorOp, &effect->m_alphaOp}));
    EXPECT_EQ(effect->m_colorOp[1].Get(), orvo::TEXTUREOP_BLENDCURRENTALPHA);
    EXPECT_EQ(effect->m_colorOp[2].Get(), orvo::TEXTUREOP_MODULATE2X);
    EXPECT_EQ(effect->m_alphaOp[1].Get(), orvo::TEXTUREOP_ADD);
    EXPECT_EQ(effect->m_texCoordId[2].Get(), 1);
}

TEST_F(ProjectorEffectsTest, VolumetricLightIsTwoSidedWithThreeStagesOrTwo)
{
    orvo::Effect::LightVector lights;
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID));
    oxa::RefPtr<orvo::Texture> textures[3] = {MakeTexture(), MakeTexture(), MakeTexture()};
    oxa::RefPtr<ozm_shaderlib::EffectVolumetricLight> effect = Make<ozm_shaderlib::EffectVolumetricLight>();
    for (int s = 0; s < 3; ++s) {
        effect->m_texture[s].Set(textures[s].Get());
        // Sets coordinate ids 1, 2 and 3, so each element can be recognised by its index after
        // compiling, even when it moves to another stage.
        effect->m_texCoordId[s].Set(s + 1);
    }
    // One device setup with its expected outcome. The entry at position s in elements names the
    // effect element that stage s must come from.
    struct Case {
        uint32_t deviceStages;
        bool lighting;
        std::vector<int> elements;
        Calls changes;
    };
    // Eight device stages hold all three elements. With two, element 1 is dropped and element 2
    // moves up to stage 1, where coordinate index 3 is expected. The value pushed for 11 is 1 with
    // lighting on and 0 with it off, and the pops run in reverse order of the pushes.
    const Case cases[] = {
        {8, true, {0, 1, 2}, {"StatePush 10 0", "StatePush 11 1", "StatePop 11", "StatePop 10"}},
        {2, false, {0, 2}, {"StatePush 10 0", "StatePush 11 0", "StatePop 11", "StatePop 10"}},
    };
    oxa::RefPtr<orvo::RenderTask> task;
    for (const Case& c : cases) {
        // The stage limit and the lighting flag must be in place before CompileWith, since the
        // recorded commands are checked against both.
        Bed().SetMaxStages(c.deviceStages);
        effect->m_lighting.Set(c.lighting);
        PassReader reader = CompileWith(*effect, task, lights);
        EXPECT_EQ(reader.StateChanges(Bed().GetDevice()), c.changes) << c.deviceStages;
        std::vector<RecordedPass> passes = reader.Passes();
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].lights.size(), 1u) << "lights are handed lit or not";
        EXPECT_EQ(passes[0].vertex->GetStageCount(), c.elements.size());
        ASSERT_EQ(passes[0].stages.size(), c.elements.size());
        for (std::size_t s = 0; s < c.elements.size(); ++s) {
            // Maps the compiled stage back to its element; s and e differ once an element has been
            // dropped.
            const int e = c.elements[s];
            const orvo_api::CommandStage& stage = *passes[0].stages[s];
            EXPECT_EQ(stage.GetTexture(), textures[e].Get()) << s;
            // Expects the effect's own current value, so this checks the hand-over to the stage,
            // not a particular operation.
            EXPECT_EQ(stage.GetColorOp(), effect->m_colorOp[e].Get()) << s;
            EXPECT_EQ(stage.GetTexCoordIndex(), static_cast<uint32_t>(e + 1)) << s;
            EXPECT_EQ(stage.GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_WRAP);
            EXPECT_EQ(stage.GetTextureFilterType(orvo::TEXTURE_FILTER_MIN), orvo::TEXTUREFILTERTYPE_LINEAR);
            EXPECT_EQ(stage.GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
        }
        EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    }
    // The lighting flag was read: a change compiles again.
    effect->m_lighting.Set(true);
    // The last case left lighting false, so setting it to true is a real change. Masking tests
    // this one flag and ignores whatever else is dirty.
    EXPECT_NE(task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
}

} // namespace
} // namespace ozm_shaderlib_test
