#include "CommandFixture.h"
#include "ShaderLoaders.h"

#include <orvo_dx/Capabilities.h>
#include <orvo_dx/platform/d3d9/ShaderCommands.h>

#include <base/RefPtr.h>

#include <map>

namespace orvo_dx::test {
namespace {

using orvo_api::ConstantKind;

class ShaderCommandsTest : public CommandFixture {
protected:
    // Runs a fresh command for one register. SetValue is given the address of value; for PackedPtr
    // the value is itself a pointer, so the colour behind it must be alive when the command runs.
    template <ConstantKind Kind, bool Vertex>
    void Upload(uint32_t reg, const typename orvo_api::CommandShaderConstantImp<Kind, Vertex>::Value& value)
    {
        oxa::RefPtr<orvo_api::CommandShaderConstant<Kind, Vertex>> command(
            new orvo_api::CommandShaderConstant<Kind, Vertex>(reg));
        command->SetValue(&value);
        Run(*command->GetImp());
    }

    // Emulation follows where the compiler places the probe's constants.
    void SetEmulation(bool integers, bool booleans)
    {
        // A constant that the compiler places in a float register counts as emulated:
        // D3DXRS_FLOAT4 for testInt makes integers go up as floats.
        GetScript().compiledConstants = {
            {"testInt", integers ? D3DXRS_FLOAT4 : D3DXRS_INT4, D3DXPT_INT},
            {"testBool", booleans ? D3DXRS_FLOAT4 : D3DXRS_BOOL, D3DXPT_BOOL}};
        // The probe's result is taken up when the configuration is created, so the script is
        // filled first and the singleton made anew. m_config must be fetched again, because the
        // old object is gone.
        orvo::Configuration::ShutdownSingleton();
        m_config = orvo::Configuration::InitSingleton();
        // A failed ASSERT ends this helper, not the test that called it.
        ASSERT_EQ(AreIntegerConstantsEmulated(), integers);
        ASSERT_EQ(AreBooleanConstantsEmulated(), booleans);
        D3D().ClearLog();
    }

    static standin::Script& GetScript() { return standin::GetScript(); }
};

TEST_F(ShaderCommandsTest, ProgramIsSetOnlyWhenItDiffersFromTheCurrentOne)
{
    oxa::RefPtr<Loader> vertex(new Loader(new IDirect3DVertexShader9));
    oxa::RefPtr<Loader> pixel(new Loader(new IDirect3DPixelShader9));
    oxa::RefPtr<orvo_api::CommandVertexShaderProgram> vs(new orvo_api::CommandVertexShaderProgram(vertex.Get()));
    oxa::RefPtr<orvo_api::CommandPixelShaderProgram> ps(new orvo_api::CommandPixelShaderProgram(pixel.Get()));
    // The second round adds nothing to the log, because both programs are already current.
    for (int replay = 0; replay < 2; ++replay) {
        Run(*vs->GetImp());
        Run(*ps->GetImp());
    }
    EXPECT_EQ(D3D().GetLog(), (std::vector<std::string>{"SetVertexShader(shader)", "SetPixelShader(shader)"}));
    EXPECT_EQ(m_device->GetBody().pixelShader, pixel->m_shader);
    // A vertex-processing command goes back to fixed function.
    Run(*oxa::RefPtr<orvo::CommandImp>(orvo_api::CommandVertexShader::Create()));
    EXPECT_EQ(m_device->GetBody().vertexShader, nullptr);
    // The pixel program is still current and its loader ends with this test, so the body must
    // forget it. The vertex program was already dropped by the command above.
    m_device->GetBody().pixelShader = nullptr;
}

TEST_F(ShaderCommandsTest, EveryKindUploadsItsRegisters)
{
    SetEmulation(false, false);
    Upload<ConstantKind::Float, true>(1, 2.5f);
    Upload<ConstantKind::Integer, false>(2, -3);
    Upload<ConstantKind::Boolean, true>(3, true);
    Upload<ConstantKind::Float4, false>(4, oxa::Vector4(1, 2, 3, 4));
    const oxa::Matrix44 matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Upload<ConstantKind::Matrix, true>(10, matrix);
    Upload<ConstantKind::Color, false>(5, oxa::Color(0.5f, 0.25f, 0.125f, 1.0f));
    Upload<ConstantKind::Packed, true>(6, oxa::ColorPacked(0xFFFFFFFFu));
    oxa::ColorPacked live(0xFF000000u); // red
    Upload<ConstantKind::PackedPtr, false>(7, &live);

    EXPECT_EQ(D3D().GetLog(),
              (std::vector<std::string>{"SetVertexShaderConstantF(1, 1)", "SetPixelShaderConstantI(2, 1)",
                                        "SetVertexShaderConstantB(3, 1)", "SetPixelShaderConstantF(4, 1)",
                                        "SetVertexShaderConstantF(10, 4)", "SetPixelShaderConstantF(5, 1)",
                                        "SetVertexShaderConstantF(6, 1)", "SetPixelShaderConstantF(7, 1)"}));
    // A single value fills x; the rest of its register is 0.
    const auto single = D3D().GetVertexConstant(1);
    EXPECT_EQ(single.f[0], 2.5f);
    EXPECT_EQ(single.f[1], 0.0f);
    EXPECT_EQ(single.f[3], 0.0f);
    EXPECT_EQ(D3D().GetPixelConstant(2).i[0], -3);
    EXPECT_EQ(D3D().GetPixelConstant(2).i[1], 0);
    EXPECT_EQ(D3D().GetVertexConstant(3).b, TRUE);
    EXPECT_EQ(D3D().GetPixelConstant(4).f[3], 4.0f);
    // Register 11, for example, has matrix.m[5], which is 6, as its second component.
    for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(D3D().GetVertexConstant(10 + row).f[1], matrix.m[4 * row + 1]) << "as stored";
    EXPECT_EQ(D3D().GetPixelConstant(5).f[2], 0.125f);
    for (float component : D3D().GetVertexConstant(6).f)
        EXPECT_EQ(component, 1.0f);
    // Red is the top byte, so 0xFF000000 gives 1 in the first component and 0 in the second.
    EXPECT_EQ(D3D().GetPixelConstant(7).f[0], 1.0f);
    EXPECT_EQ(D3D().GetPixelConstant(7).f[1], 0.0f);
}

TEST_F(ShaderCommandsTest, EmulatedIntegersAndBooleansGoUpAsFloats)
{
    SetEmulation(true, true);
    Upload<ConstantKind::Integer, true>(0, 3);
    Upload<ConstantKind::Boolean, false>(1, true);
    Upload<ConstantKind::Boolean, false>(2, false);
    EXPECT_EQ(D3D().GetLog(), (std::vector<std::string>{"SetVertexShaderConstantF(0, 1)", "SetPixelShaderConstantF(1, 1)",
                                                        "SetPixelShaderConstantF(2, 1)"}));
    EXPECT_EQ(D3D().GetVertexConstant(0).f[0], 3.0f);
    EXPECT_EQ(D3D().GetVertexConstant(0).f[1], 0.0f);
    EXPECT_EQ(D3D().GetPixelConstant(1).f[0], 1.0f);
    EXPECT_EQ(D3D().GetPixelConstant(2).f[0], 0.0f);
}

TEST_F(ShaderCommandsTest, NewColourConstantsStartWhite)
{
    orvo_api::CommandShaderConstantImp<ConstantKind::Color, true> color(0);
    orvo_api::CommandShaderConstantImp<ConstantKind::Packed, true> packed(0);
    EXPECT_EQ(color.GetValue().g, 1.0f);
    EXPECT_EQ(packed.GetValue().GetValue(), 0xFFFFFFFFu);
}

TEST_F(ShaderCommandsTest, PredefinedConstantsFollowTheTransformsAndSkipUnknownValues)
{
    // Row-vector layout: the scale sits on the diagonal and the translation in the fourth row.
    auto matrix = [](float tx, float ty, float tz, float scale) {
        D3DMATRIX m{};
        m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
        m.m[3][3] = 1.0f;
        m.m[3][0] = tx;
        m.m[3][1] = ty;
        m.m[3][2] = tz;
        return m;
    };
    const D3DMATRIX world = matrix(1, 0, 0, 2);
    const D3DMATRIX view = matrix(0, 3, 0, 1);
    const D3DMATRIX projection = matrix(0, 0, 0, 1);
    D3D().SetTransform(D3DTS_WORLD, &world);
    D3D().SetTransform(D3DTS_VIEW, &view);
    D3D().SetTransform(D3DTS_PROJECTION, &projection);
    using Entry = orvo_api::CommandPredefinedConstantsImp::Entry;
    // An entry gives the constant, its first register and whether it goes to the vertex shader.
    // Number 7 is not a known constant, so register 20 gets nothing, and the entries after it must
    // still go up.
    oxa::RefPtr<orvo_api::CommandPredefinedConstants> command(new orvo_api::CommandPredefinedConstants(
        {Entry{orvo::PredefinedConstant(0), 0, true}, Entry{orvo::PredefinedConstant(7), 20, true},
         Entry{orvo::PredefinedConstant(1), 4, false}, Entry{orvo::PredefinedConstant(2), 8, true}}));
    D3D().ClearLog();
    Run(*command->GetImp());
    EXPECT_EQ(D3D().GetLog(), (std::vector<std::string>{"SetVertexShaderConstantF(0, 4)", "SetPixelShaderConstantF(4, 1)",
                                                        "SetVertexShaderConstantF(8, 4)"}));
    // world x view: scale 2, translation (1, 3, 0) in the fourth row.
    EXPECT_EQ(D3D().GetVertexConstant(3).f[0], 1.0f);
    EXPECT_EQ(D3D().GetVertexConstant(3).f[1], 3.0f);
    EXPECT_EQ(D3D().GetVertexConstant(8).f[3], 1.0f) << "transposed: the translation in the last column";
    EXPECT_EQ(D3D().GetVertexConstant(9).f[3], 3.0f);
    // The view's (0, 3, 0) in the world's object space: ((0 - 1) / 2, 3 / 2, 0, 1).
    const auto eye = D3D().GetPixelConstant(4);
    EXPECT_FLOAT_EQ(eye.f[0], -0.5f);
    EXPECT_FLOAT_EQ(eye.f[1], 1.5f);
    EXPECT_FLOAT_EQ(eye.f[3], 1.0f);
}

} // namespace
} // namespace orvo_dx::test
