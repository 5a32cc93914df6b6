/*
 * Checks what the fixed-pipe vertex shader records when an effect is compiled: material, world
 * matrix, texture matrices, lights and skinning palette. A small effect template owns a material
 * and N matrices and hands their addresses to the shader inside DefineEffect; the test bed turns
 * the effect into a render task, compiles it and returns a reader over the recorded passes. The
 * tests then inspect the commands in those passes. Values are normally set before Compile; one
 * test changes them afterwards to show that they still arrive.
 */
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo_shader_test/ShaderFixture.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Matrix.h>
#include <orvo/SkinningParameters.h>

#include <functional>

namespace orvo_shader_test {
namespace {

// The translation goes into elements 3, 7 and 11, the last element of the first three groups of
// four. The tests read the same indices back, so Moved(0, 9, 0) shows up as m[7] == 9.
oxa::Matrix44 Moved(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.m[3] = x;
    matrix.m[7] = y;
    matrix.m[11] = z;
    return matrix;
}

// Describes no stage: the tests look at the vertex processing alone.
class NoStagePixelShader final : public orvo::PixelShader {
public:
    explicit NoStagePixelShader(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override {}
};

// One pass with the fixed-pipe vertex shader over a material and N matrices
// of its own; `m_lights` hands the shader a range of the task's lights.
template <uint8_t N>
class FixedPipeEffect final : public orvo::Effect {
public:
    static FixedPipeEffect* Make() { return static_cast<FixedPipeEffect*>(CreateInstance<FixedPipeEffect>()); }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    // N keeps the instantiations apart: N = 1 gives 0x7E570101 and N = 4 gives 0x7E570104.
    uint32_t GetClassID() const override { return 0x7E570100u + N; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        // Parameters are members of the effect, so an address from `this` up to one whole object
        // further on belongs to this instance.
        return IsAddressInside(parameter, this, this + 1);
    }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override
    {
        SetCurrentCompilerFrontEnd(orvo::GetCurrentCompilerFrontEndVersion());
        return GetCurrentCompilerFrontEnd();
    }
    // CreateCompilerFrontEnd hands out the current front end, not one made for this effect, so
    // nothing is released here.
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    // Only technique 0 describes a pass. For other numbers EffectBegin and EffectEnd still pair up
    // around nothing, and the result is RESULT_USE_DEFAULT.
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override
    {
        orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        compiler.EffectBegin();
        if (technique == 0) {
            orvo_shader::VertexShaderFixedPipe<N> vertex(task);
            // The shader gets the addresses of the effect's material and matrices, not copies. The
            // shader itself is a local that is gone when this block ends, while the effect lives
            // on with its parameters.
            vertex.m_material = &m_material;
            for (uint8_t stage = 0; stage < N; ++stage)
                vertex.m_texCoordMatrices[stage] = &m_matrices[stage];
            NoStagePixelShader pixel(task);
            // An empty function means SetActiveVertexLights is not called at all, which is a
            // different case from calling it with an empty list. The hook has to run before
            // UseShader and RenderPass, so that the light range is known when the pass is
            // described.
            if (m_lights)
                m_lights(compiler, vertex, task);
            compiler.UseShader(&vertex, &pixel);
            compiler.RenderPass();
        }
        compiler.EffectEnd();
        return technique == 0 ? RESULT_OK : RESULT_USE_DEFAULT;
    }

    orvo::MATERIAL m_material;
    orvo::F32_4x4 m_matrices[N];
    std::function<void(orvo::CompilerFrontEndVersion1&, orvo::VertexShader&, orvo::RenderTask*)> m_lights;

    static inline orvo::ParameterList ms_parameterList;

protected:
    friend class orvo::ResourceParameterized;
    FixedPipeEffect()
    {
        // The list is static, shared by the effects with the same N. Its flag is raised after the
        // definitions are through.
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }
    void DefineParameters() override
    {
        m_material.DefineParameters(this, 0, orvo::Parameter::PERSISTENCE_TRANSIENT);
        // Stage 0 gets x = 1, stage 1 gets x = 2 and so on. No two stages match and none is the
        // identity, so a swapped or skipped matrix shows up in the comparison. The matrices only
        // receive values here; unlike the material they are not defined as parameters.
        for (uint8_t stage = 0; stage < N; ++stage)
            m_matrices[stage].Set(Moved(stage + 1.0f, 0, 0));
    }
};

using VertexShaderFixedPipeTest = ShaderFixture;

template <uint8_t N>
void ExpectOneMatrixPerStage()
{
    oxa::RefPtr<FixedPipeEffect<N>> effect = FixedPipeEffect<N>::Make();
    effect->m_material.m_diffuse.Set(oxa::ColorPacked(0x10, 0x20, 0x30, 0xFF));
    effect->m_material.m_specularExponent.Set(12.0f);
    effect->m_material.m_alpha.Set(0.5f);
    ShaderTestBed bed;
    oxa::RefPtr<orvo::RenderTask> task = bed.MakeTask(effect.Get());
    oxa::RefPtr<orvo::Matrix> world = orvo::Matrix::Create(Moved(0, 9, 0));
    task->SetWorldMatrix(world.Get());

    PassReader reader = bed.Compile(*task);
    // With no light hook set, the pass records these two kinds and no light command.
    EXPECT_EQ(reader.Kinds(), "VR") << int(N);
    std::vector<RecordedPass> passes = reader.Passes();
    // A fatal check, because passes[0] is read next.
    ASSERT_EQ(passes.size(), 1u);
    orvo_api::CommandVertexShader* vertex = passes[0].vertex;
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(vertex->IsMaterialUsed());
    // The mask drops the low byte, which holds alpha, from both sides. Alpha comes from the
    // separate m_alpha parameter and is compared below as the float 0.5.
    EXPECT_EQ(vertex->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE).GetValue() & 0xFFFFFF00u,
              oxa::ColorPacked(0x10, 0x20, 0x30, 0x00).GetValue() & 0xFFFFFF00u);
    EXPECT_EQ(vertex->GetMaterialSpecularExponent(), 12.0f);
    EXPECT_FLOAT_EQ(vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE).a, 0.5f);
    EXPECT_EQ(vertex->GetWorldMatrix().m[7], 9.0f);
    ASSERT_EQ(vertex->GetStageCount(), std::size_t{N});
    for (uint32_t stage = 0; stage < N; ++stage)
        EXPECT_EQ(vertex->GetTexCoordMatrix(stage).m[3], stage + 1.0f) << int(N) << " stage " << stage;
}

TEST(VertexShaderFixedPipe, RecordsTheMaterialTheWorldAndOneMatrixPerStageInOrder)
{
    // N is a template argument, so each stage count is a class of its own and has to be spelled
    // out.
    ExpectOneMatrixPerStage<1>();
    ExpectOneMatrixPerStage<2>();
    ExpectOneMatrixPerStage<3>();
    ExpectOneMatrixPerStage<4>();
}

TEST_F(VertexShaderFixedPipeTest, DescribesOnlyTheStandardLightsOfItsRange)
{
    // Omni, plain, directional, spot, omni: four standard lights and one
    // that fixed-function lighting cannot describe.
    orvo::Effect::LightVector lights;
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID));
    lights.emplace_back(PlainLight::Make());
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID));
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdSpot::kClassID));
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID));

    // `handed` false leaves the effect's hook empty, and then offset and count are not used.
    // `expected` is in list order.
    struct Case {
        bool handed;
        uint32_t offset;
        uint32_t count;
        std::vector<orvo::Light*> expected;
    };
    // The count covers list entries, not described lights: offset 1 with count 2 spans the plain
    // and the directional light, and only the directional one remains. A count of 100 from offset
    // 2 stops at the end of the list, and offset 5, one past the last light, yields nothing.
    const Case cases[] = {
        {true, 0, orvo::Shader::ALL_LIGHTS, {lights[0].Get(), lights[2].Get(), lights[3].Get(), lights[4].Get()}},
        {true, 1, 2, {lights[2].Get()}},
        {true, 3, orvo::Shader::ALL_LIGHTS, {lights[3].Get(), lights[4].Get()}},
        {true, 2, 100, {lights[2].Get(), lights[3].Get(), lights[4].Get()}},
        {true, 5, orvo::Shader::ALL_LIGHTS, {}},
        {true, 0, 0, {}},
        {false, 0, 0, {}}, // a shader handed no list at all
    };
    for (const Case& c : cases) {
        oxa::RefPtr<FixedPipeEffect<1>> effect = FixedPipeEffect<1>::Make();
        if (c.handed) {
            // Captures by reference are enough because the effect is compiled within the same
            // iteration, while `lights` and `c` are still alive.
            effect->m_lights = [&](orvo::CompilerFrontEndVersion1& compiler, orvo::VertexShader& vertex,
                                   orvo::RenderTask* task) {
                compiler.SetActiveVertexLights(vertex, task, lights, c.offset, c.count);
            };
        }
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
        std::vector<RecordedPass> passes = Bed().Compile(*task).Passes();
        ASSERT_EQ(passes.size(), 1u);
        std::vector<orvo::Light*> described;
        // Each recorded command is traced back to its light by pointer. The outer loop follows the
        // recorded order, so the comparison checks the order of the lights as well as their
        // presence.
        for (orvo_api::CommandLight* command : passes[0].lights) {
            for (const oxa::RefPtr<orvo::Light>& light : lights) {
                if (light->GetCommand()->GetLight() == command)
                    described.push_back(light.Get());
            }
        }
        EXPECT_EQ(described, c.expected) << "offset " << c.offset << " count " << c.count;
    }

    // An empty list describes nothing either.
    const orvo::Effect::LightVector none;
    oxa::RefPtr<FixedPipeEffect<2>> effect = FixedPipeEffect<2>::Make();
    effect->m_lights = [&](orvo::CompilerFrontEndVersion1& compiler, orvo::VertexShader& vertex,
                           orvo::RenderTask* task) {
        compiler.SetActiveVertexLights(vertex, task, none, 0, orvo::Shader::ALL_LIGHTS);
    };
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    EXPECT_EQ(Bed().Compile(*task).Kinds(), "VR");
}

TEST_F(VertexShaderFixedPipeTest, BoundValuesReachTheRecordedCommandWithoutACompile)
{
    oxa::RefPtr<FixedPipeEffect<3>> effect = FixedPipeEffect<3>::Make();
    TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
    oxa::RefPtr<orvo::Matrix> world = orvo::Matrix::Create(Moved(1, 2, 3));
    task->SetWorldMatrix(world.Get());
    // The pointer to the recorded command is kept. The checks below read this same command again,
    // with no compile between the changes and the checks.
    orvo_api::CommandVertexShader* vertex = Bed().Compile(*task).Passes().at(0).vertex;
    const int compiles = primitive->m_compileCount;

    effect->m_material.m_emitted.Set(oxa::ColorPacked(0xFF, 0x00, 0x00, 0xFF));
    effect->m_material.m_alpha.Set(0.25f);
    // The last of the three stages moves from x = 3 to z = 7, so element 11 goes from 0 to 7. The
    // world matrix changes likewise from 2 to 5 in element 7.
    effect->m_matrices[2].Set(Moved(0, 0, 7));
    world->Set(Moved(4, 5, 6));

    EXPECT_EQ(vertex->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_EMISSIVE).GetValue(),
              oxa::ColorPacked(0xFF, 0x00, 0x00, 0xFF).GetValue());
    EXPECT_FLOAT_EQ(vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE).a, 0.25f);
    EXPECT_EQ(vertex->GetTexCoordMatrix(2).m[11], 7.0f);
    EXPECT_EQ(vertex->GetWorldMatrix().m[7], 5.0f);
    // Nothing was marked critical, so drawing again compiles nothing.
    task->Compile();
    EXPECT_EQ(primitive->m_compileCount, compiles);
}

TEST_F(VertexShaderFixedPipeTest, ASkinnedTaskGetsItsPalette)
{
    oxa::RefPtr<FixedPipeEffect<1>> effect = FixedPipeEffect<1>::Make();
    TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
    // The skinning parameters are on the primitive and both matrices are connected before Compile.
    // Slots 0 and 1 are filled, which matches the expected palette size of 2.
    oxa::RefPtr<orvo::SkinningParameters> bones = orvo::SkinningParameters::Create(2, 1);
    primitive->SetSkinningParameters(bones.Get());
    oxa::RefPtr<orvo::Matrix> first = orvo::Matrix::Create(Moved(1, 0, 0));
    oxa::RefPtr<orvo::Matrix> second = orvo::Matrix::Create(Moved(2, 0, 0));
    task->ConnectSkinningMatrix(0, first.Get());
    task->ConnectSkinningMatrix(1, second.Get());
    EXPECT_EQ(Bed().Compile(*task).Passes().at(0).vertex->GetSkinningPaletteSize(), 2u);
}

} // namespace
} // namespace orvo_shader_test
