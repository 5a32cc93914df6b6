// Effects compiled by the Direct3D compiler and replayed on the stand-in:
// assembly and high-level programs with their samplers and constants, and
// the operations that refuse an effect so the core falls back.

#include "../../tests/effect/EffectTestSupport.h"

#include "CommandFixture.h"
#include "ShaderLoaders.h"

#include <orvo_dx/platform/d3d9/CompilerFrontEnd.h>

#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Shader.h>

#include <base/BoundingSphere.h>

#include <test_support/DebuggerCapture.h>

#include <functional>
#include <map>

namespace orvo_dx::test {
namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;

// A primitive with coordinate set 0 only, drawn by a logging draw object.
class LoggedOwner : public orvo::Primitive {
public:
    explicit LoggedOwner(IDirect3DDevice9& device) : m_device(device) {}
    oxa::BoundingVolume* GetBoundingVolume() override { return &m_sphere; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override
    {
        // Kept once made, so a second compile draws through the same logging primitive.
        if (!GetImpPrimitive())
            SetImplementation(new LoggingPrimitive(m_device));
    }
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override
    {
        // Index 5 differs from id 0, so a test can see that the array index and not the id reaches
        // the device. It is written for failing ids too; only the return value tells whether the
        // array exists.
        index = 5;
        return id == 0;
    }

private:
    IDirect3DDevice9& m_device;
    oxa::BoundingSphere m_sphere;
};

class CompilerTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // The factory is started before the test effect is registered; TearDown unregisters and
        // shuts down in the opposite order.
        orvo::ResourceParameterizedFactory::Init();
        orvo_test::TestEffect::Register();
        // The cast is unchecked, so the instance has to be this platform's front end.
        m_compiler = static_cast<CompilerFrontEnd*>(orvo::CompilerFrontEndVersion1::GetCompilerInstance());
        m_effect = orvo_test::TestEffect::Make();
        m_effect->m_frontEnd = m_compiler;
        m_primitive = new LoggedOwner(D3D());
        m_task = orvo::RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
        m_texture.Set(Make(PIXELFORMAT_ARGB_8888, 4, 4, 0).Get());
        m_pixel = new Loader(new IDirect3DPixelShader9);
        // Each name lists the registers it occupies: image covers two, 1 and 0.
        m_pixel->m_names = {{"tint", {6}}, {"image", {1, 0}}, {"far", {2}}};
        m_vertex = new Loader(new IDirect3DVertexShader9);
        m_vertex->m_names = {{"wvp", {10}}};
        // Leaves stages 0 and 1 usable; the refusal cases reach for stage 2.
        m_config->caps.min_max.max_texture_stages = 2;
        // Drops the calls made while setting up, so that counts cover the test's own calls.
        D3D().ClearLog();
    }

    void TearDown() override
    {
        // The task was built from the primitive and the effect and goes first. All of them are let
        // go before the factory and the base fixture shut down.
        m_task.Reset();
        m_primitive.Reset();
        m_effect.Reset();
        m_texture.Set(static_cast<orvo::Texture*>(nullptr));
        orvo_test::TestEffect::Unregister();
        orvo::ResourceParameterizedFactory::Shutdown();
        // The device body can still name the shaders last set, so that is cleared before the
        // loaders are released.
        m_device->GetBody().pixelShader = nullptr;
        m_device->GetBody().vertexShader = nullptr;
        m_pixel = nullptr;
        m_vertex = nullptr;
        CommandFixture::TearDown();
    }

    // One pass with a pixel and a vertex shader description; technique 0
    // may be refused, technique 1 describes nothing.
    void Compile(std::function<void(uint32_t)> pixel, std::function<void(uint32_t)> vertex = nullptr)
    {
        // The effect keeps this function and runs it for each technique tried, so pixel and vertex
        // are captured by value and do not depend on this call's parameters.
        m_effect->m_define = [this, pixel, vertex](orvo::RenderTask* task, uint32_t technique) {
            m_techniques.push_back(technique);
            // For technique 1 the descriptions do nothing, so the fallback holds no operation that
            // could be refused and the compile can end there.
            Shader<orvo::PixelShader> ps(task, [&] {
                if (technique == 0 && pixel)
                    pixel(technique);
            });
            Shader<orvo::VertexShader> vs(task, [&] {
                if (technique == 0 && vertex)
                    vertex(technique);
            });
            // Both shaders must stay alive across this whole bracket, as UseShader is given their
            // addresses.
            m_compiler->EffectBegin();
            m_compiler->UseShader(&vs, &ps);
            m_compiler->RenderPass();
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        orvo::CompileInfo info(m_task.Get());
        m_compiler->Compile(info);
    }

    // The message a refused operation gives.
    std::string Refusal(std::function<void()> operation)
    {
        std::string message;
        Compile([&](uint32_t) {
            try {
                operation();
            } catch (const orvo::CompilerFrontEnd::FallbackException& e) {
                // The exception is thrown on once its reason is noted, since the compiler itself
                // must see it to move on to technique 1. If nothing is refused, the message stays
                // empty.
                message = e.GetReason();
                throw;
            }
        });
        return message;
    }

    CompilerFrontEnd* m_compiler = nullptr;
    oxa::RefPtr<orvo_test::TestEffect> m_effect;
    oxa::RefPtr<LoggedOwner> m_primitive;
    oxa::RefPtr<orvo::RenderTask> m_task;
    orvo::TEXREF m_texture;
    oxa::RefPtr<Loader> m_pixel;
    oxa::RefPtr<Loader> m_vertex;
    // Techniques tried, in order, over all compiles of a test. A test that compiles repeatedly has
    // to clear it to see one compile alone.
    std::vector<uint32_t> m_techniques;
};

TEST_F(CompilerTest, AssemblyProgramRecordsItsProgramSamplerAndConstants)
{
    orvo::F32 level;
    level.Set(0.5f);
    Compile([&](uint32_t) {
        // An open program encloses its samplers and constants: ASMBegin to ASMEnd, with
        // ASMSamplerBegin to ASMSamplerEnd inside.
        m_compiler->ASMBegin(m_pixel.Get());
        m_compiler->ASMSamplerBegin(1);
        m_compiler->DXSamplerSetTexture(m_texture);
        m_compiler->DXSamplerSetTexCoordId(0);
        m_compiler->ASMSamplerEnd();
        m_compiler->ASMSetConstant(3, level);
        m_compiler->ASMEnd();
    });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    EXPECT_EQ(m_compiler->GetPixelLoader(), nullptr) << "released after the compile";
    m_task->Render();
    EXPECT_EQ(CountLog("SetPixelShader(shader)"), 1u);
    EXPECT_EQ(CountLog("SetTexture(1, texture)"), 1u);
    EXPECT_EQ(D3D().GetStageState(1, D3DTSS_TEXCOORDINDEX), 5u) << "the primitive's array index";
    EXPECT_EQ(D3D().GetPixelConstant(3).f[0], 0.5f);
    // A bound constant follows its parameter without a new compile.
    level.Set(0.25f);
    m_task->Render();
    EXPECT_EQ(D3D().GetPixelConstant(3).f[0], 0.25f);
}

TEST_F(CompilerTest, HighLevelNamesLeadToTheirRegistersAndUnknownNamesRecordNothing)
{
    float tint = 0.75f;
    float unknown = 9.0f;
    Compile(
        [&](uint32_t) {
            m_compiler->HLSLBegin(m_pixel.Get());
            m_compiler->HLSLSetConstant("tint", tint);
            // The loader knows no such name, so no register may be written, and technique 0 must
            // still succeed.
            m_compiler->HLSLSetConstant("nothing", unknown);
            m_compiler->HLSLSamplerBegin("missing");
            m_compiler->DXSamplerSetTexture(m_texture); // ignored: the sampler was not found
            m_compiler->HLSLSamplerEnd();
            m_compiler->HLSLSamplerBegin("image");
            m_compiler->DXSamplerSetTexture(m_texture);
            m_compiler->HLSLSamplerEnd();
            m_compiler->HLSLSetPredefinedConstant("far", orvo::PredefinedConstant(1));
            m_compiler->HLSLEnd();
        },
        [&](uint32_t) {
            m_compiler->HLSLBegin(m_vertex.Get());
            m_compiler->HLSLSetPredefinedConstant("wvp", orvo::PredefinedConstant(0));
            m_compiler->HLSLEnd();
        });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    m_task->Render();
    // tint leads to register 6 and far to register 2, one register each; wvp takes the four
    // registers from 10 on, enough for a matrix.
    EXPECT_EQ(Calls("SetPixelShaderConstantF"),
              (std::vector<std::string>{"SetPixelShaderConstantF(6, 1)", "SetPixelShaderConstantF(2, 1)"}));
    EXPECT_EQ(Calls("SetVertexShaderConstantF"), std::vector<std::string>{"SetVertexShaderConstantF(10, 4)"});
    EXPECT_EQ(CountLog("SetTexture(1, texture)") + CountLog("SetTexture(0, texture)"), 2u)
        << "one sampler over both registers";
    // Both phases' predefined constants went into one command, pixel first.
    const auto& log = D3D().GetLog();
    const auto pixel = std::find(log.begin(), log.end(), "SetPixelShaderConstantF(2, 1)");
    const auto vertex = std::find(log.begin(), log.end(), "SetVertexShaderConstantF(10, 4)");
    // A distance of 1 means neighbouring log entries: no other device call lies between the two
    // phases.
    EXPECT_EQ(vertex - pixel, 1);
}

TEST_F(CompilerTest, EachRefusalNamesItsReasonAndFallsBack)
{
    // LoggedOwner has an array for id 0 only, so id 3 leads to the refusal about vertex
    // coordinates.
    orvo::S32 id;
    id.Set(3);
    struct Case {
        std::function<void()> operation;
        const char* message;
    };
    const Case cases[] = {
        {[&] { m_compiler->ASMSamplerBegin(2); }, "orvoASMSamplerBegin : the hardware does not support the given stage"},
        {[&] {
             // Stage 1 is within the limit of two; the added index 2 is not, and the message is
             // the one ASMSamplerBegin gives.
             m_compiler->ASMSamplerBegin(1);
             m_compiler->ASMSamplerAddIndex(2);
         },
         "orvoASMSamplerBegin : the hardware does not support the given stage"},
        {[&] { m_compiler->ASMBegin(nullptr); }, "orvoASMBegin : shaderLoader is invalid"},
        {[&] { m_compiler->HLSLBegin(nullptr); },
         "The HLSL shader given could not be used : not found or not compiling."},
        {[&] {
             // Register 0 would fit but register 2 does not, and the sampler is refused as a
             // whole.
             m_pixel->m_names["wide"] = {0, 2};
             m_compiler->HLSLBegin(m_pixel.Get());
             m_compiler->HLSLSamplerBegin("wide");
         },
         "orvoHLSLSamplerBegin : the hardware does not support enough stages"},
        {[&] {
             m_compiler->ASMBegin(m_pixel.Get());
             m_compiler->ASMSamplerBegin(0);
             m_compiler->DXSamplerSetTexCoordId(id);
         },
         "The effect asks for an array of vertex coordinates not present in the associated primitive."},
        {[&] { m_compiler->CompileBlurPS(); }, "Instruction not supported by current platform."},
        {[&] { m_compiler->EnableConstColorPS(); }, "Instruction not supported by current platform."},
    };
    for (const Case& c : cases) {
        m_techniques.clear();
        EXPECT_EQ(Refusal(c.operation), c.message);
        EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0, 1})) << c.message;
        // Several cases throw with a program or sampler still open. The same compiler instance
        // serves every case, so anything left here would leak into the next compile.
        EXPECT_EQ(m_compiler->GetPixelLoader(), nullptr);
        EXPECT_EQ(m_compiler->GetCurrentSampler(), nullptr);
        EXPECT_EQ(m_compiler->GetPendingPredefinedCount(), 0u);
        EXPECT_EQ(m_compiler->GetProgramKind(), CompilerFrontEnd::PROGRAM_NONE);
    }
}

TEST_F(CompilerTest, CoordinateIdAfterAGeneratingModeIsIgnored)
{
    Compile([&](uint32_t) {
        m_compiler->ASMBegin(m_pixel.Get());
        m_compiler->ASMSamplerBegin(0);
        // With a generating mode the device computes the coordinates, so no vertex array is
        // needed, and id 7, which the primitive lacks, must not cause a refusal.
        m_compiler->DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE_SPHEREMAP);
        m_compiler->DXSamplerSetTexCoordId(7); // would refuse: no such array
        // Asked inside the description, while the sampler is still open.
        EXPECT_FALSE(m_compiler->GetCurrentSampler()->GetSampler()->IsTexCoordIndexExplicit());
        m_compiler->ASMSamplerEnd();
        m_compiler->ASMEnd();
    });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
}

TEST_F(CompilerTest, SettingsOutsideASamplerAndLookupsWithoutAProgramAreIgnored)
{
    oxa::test::DebuggerCapture capture;
    float value = 1.0f;
    Compile([&](uint32_t) {
        m_compiler->HLSLSetConstant("tint", value); // no program held
        m_compiler->ASMBegin(m_pixel.Get());
        m_compiler->DXSamplerSetTexture(m_texture); // no sampler open
        m_compiler->DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_POINT);
        m_compiler->ASMEnd();
    });
    // Ignored means reported to the debugger but not refused: technique 0 stands, and the render
    // sends neither constant nor texture.
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    m_task->Render();
    EXPECT_TRUE(Calls("SetPixelShaderConstantF").empty());
    EXPECT_TRUE(Calls("SetTexture(").empty());
    EXPECT_FALSE(capture.Text().empty());
}

// A textured mesh through the core's fixed-function stage and the compiled
// list, frame after frame: the second frame sends only what goes every
// frame, and a new texture reaches the device without a new compile.
TEST_F(CompilerTest, TexturedMeshRendersFrameAfterFrameSendingOnlyWhatChanged)
{
    m_config->caps.min_max.max_texture_blend_stages = 2;
    m_config->caps.texture.textureOp[orvo::TEXTUREOP_SELECTARG1] = true;
    const std::vector<oxa::Vector3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const std::vector<oxa::Vector2> uv(4);
    // Two triangles that share the diagonal from corner 0 to corner 2, which is why the draw call
    // below has 4 vertices and 2 primitives.
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    oxa::RefPtr<orvo::IndexedTriangleList> mesh = orvo::IndexedTriangleList::Create();
    mesh->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
    mesh->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(4, uv.data()));
    mesh->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
    // Replaces the task made in SetUp, so the real mesh is drawn instead of the logging primitive.
    m_task = orvo::RenderTask::Create(mesh.Get(), m_effect.Get(), nullptr);
    Compile([&](uint32_t) { DefineTexturedStage(*m_compiler, m_texture); });
    // Stops here on a fallback: technique 1 describes nothing, so the checks on drawn frames would
    // have no textured stage to look at.
    ASSERT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    m_task->Render();
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"});
    EXPECT_EQ(CountLog("SetTexture(0, texture)"), 1u);

    D3D().ClearLog();
    m_task->Render();
    EXPECT_EQ(Calls("DrawIndexedPrimitive").size(), 1u);
    EXPECT_TRUE(Calls("SetTextureStageState").empty());
    EXPECT_TRUE(Calls("SetSamplerState").empty());
    EXPECT_TRUE(Calls("SetTexture(").empty());
    EXPECT_EQ(CountLog(Transform(D3DTS_WORLD)), 1u);

    oxa::RefPtr<orvo::Texture> other = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0);
    m_texture.Set(other.Get());
    D3D().ClearLog();
    m_task->Render();
    EXPECT_EQ(Calls("SetTexture("), std::vector<std::string>{"SetTexture(0, texture)"});
    // The log says only that some texture was set; comparing the body's pointer shows that it is
    // the new one.
    EXPECT_EQ(m_device->GetBody().stages[0].texture, BodyOf(*other).GetBaseTexture());
}

} // namespace
} // namespace orvo_dx::test
