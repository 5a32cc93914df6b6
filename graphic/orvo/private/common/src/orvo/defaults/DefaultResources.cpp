#include <orvo/DefaultResources.h>

#include "DefaultShaders.h"

#include <orvo/Array.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderMethodManager.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

namespace orvo {

namespace {

constexpr uint16_t kCheckerSize = 8;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A grey border around a black and white checker.
uint32_t CheckerPixel(uint32_t column, uint32_t row)
{
    const uint32_t last = kCheckerSize - 1;
    if (row == 0 || row == last || column == 0 || column == last)
        return kGrey;
    return ((column ^ row) & 1u) ? kBlack : kWhite;
}

Texture* CreateCheckerTexture()
{
    Texture* texture = Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kCheckerSize, kCheckerSize, 1, 1,
                                       ACCESS_DEFAULT, nullptr);
    if (!texture)
        return nullptr;
    texture->ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, address, pitch, slicePitch);
    if (address) {
        for (uint32_t row = 0; row < kCheckerSize; ++row) {
            auto* line = reinterpret_cast<uint32_t*>(address + row * pitch);
            for (uint32_t column = 0; column < kCheckerSize; ++column)
                line[column] = CheckerPixel(column, row);
        }
    }
    texture->ModifyEnd();
    return texture;
}

} // namespace

DefaultResources::~DefaultResources()
{
    if (m_users != 0)
        Destroy();
}

void DefaultResources::Acquire()
{
    if (m_users == 0)
        Build();
    ++m_users;
}

void DefaultResources::Release()
{
    if (m_users == 0)
        return;
    if (--m_users == 0)
        Destroy();
}

void DefaultResources::Build()
{
    m_identityMatrix = Matrix::Create(oxa::Matrix44::Identity);

    EffectDefault::Register(false);
    m_defaultEffect = static_cast<EffectDefault*>(EffectDefault::Create());
    if (m_defaultEffect) {
        MATERIAL& material = m_defaultEffect->m_material;
        material.m_emitted.Set(1.0f, 0.0f, 1.0f, 1.0f);
        material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
        material.m_diffuse.Set(1.0f, 0.0f, 1.0f, 1.0f);
    }

    // Created through the factory, the method registers itself: it takes
    // index 0 and every camera gets its group.
    RenderMethodDefault::Register(false);
    m_defaultRenderMethod = static_cast<RenderMethod*>(RenderMethodDefault::Create());
    RenderMethodManager::GetInstance()->SetDefaultRenderMethod(m_defaultRenderMethod.Get());

    m_defaultTexture = CreateCheckerTexture();
    TEXREF::SetDefaultTexture(m_defaultTexture.Get());

    // Installed before the screen sprite's task compiles with the default
    // effect.
    CompilerFrontEndVersion1::SetDefaults(this);

    const oxa::Vector3 corners[2] = {oxa::Vector3(0.0f, 0.0f, -0.1f), oxa::Vector3(1.0f, 1.0f, -0.1f)};
    const oxa::Vector2 texCoords[2] = {oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)};
    m_defaultPrimitive = SpriteList2D::Create();
    m_defaultPrimitive->SetArrayVertexPos(ArrayVertexPos::Create(2, corners));
    m_defaultPrimitive->SetArrayVertexTexCoordById(0, ArrayVertexTexCoord::Create(2, texCoords));
    // The quad is drawn in its own colours: a white material, kept with the
    // set because the compiled commands stay bound to its parameters. Set
    // here once: setting it again for every quad pass would tell every pass
    // already bound to it.
    m_quadMaterial.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_quadMaterial.m_alpha.Set(1.0f);
    m_defaultRenderTask = RenderTask::Create(m_defaultPrimitive.Get(), nullptr, nullptr);
    m_defaultRenderTask->Compile();
    const oxa::RefPtr<Matrix> taskMatrix = Matrix::Create(oxa::Matrix44::Identity);
    m_defaultRenderTask->SetWorldMatrix(taskMatrix.Get());
}

void DefaultResources::Destroy()
{
    CompilerFrontEndVersion1::SetDefaults(nullptr);
    m_defaultRenderTask.Reset();
    m_defaultPrimitive.Reset();
    m_identityMatrix.Reset();
    TEXREF::SetDefaultTexture(nullptr);
    m_defaultTexture.Reset();
    m_defaultEffect.Reset();
    m_defaultRenderMethod.Reset();
    EffectDefault::Unregister();
    // Drops the registry's reference to the method, and every camera's group
    // of it, before its class leaves the factory.
    if (RenderMethodManager* manager = RenderMethodManager::GetInstance())
        manager->Clear();
    RenderMethodDefault::Unregister();
}

void DefaultResources::ApplyQuadShaders(CompilerFrontEndVersion1& compiler, RenderTask* quadTask,
                                        PixelShader* pixelShader)
{
    VertexShaderDefault vertexShader(quadTask, &m_quadMaterial);
    compiler.ApplyShader(&vertexShader, pixelShader);
}

void DefaultResources::DefineDefaultPixelShader(CompilerFrontEndVersion1& compiler, RenderTask* task)
{
    PixelShaderDefault(task).DefineShader(compiler);
}

} // namespace orvo
