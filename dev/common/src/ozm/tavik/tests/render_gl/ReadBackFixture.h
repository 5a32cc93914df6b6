#pragma once

// A frame of the game program drawn by the render module on llvmpipe and
// read back: with an after effect enabled the scene goes, through the full
// camera, into the chain's first target, which is read back once the frame
// is past its after effects (just before the cursor). What is drawn on the
// back buffer itself (widgets) is read back at the same point through a
// copy of the back buffer.

#include "../engine/EngineFixture.h"
#include "DriverThreads.h"
#include "TexturePixels.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_shaderlib/BasicColorEffects.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/Array.h>
#include <orvo/Device.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/BoundingSphere.h>

#include <base/DescArg.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace tavik_test {

// A scene node drawing `task`, bounded by a sphere round the square of
// half side `half` at `distance` before the eye.
inline oxa::RefPtr<nevra::Node> NodeOfTask(orvo::RenderTask* task, float distance, float half)
{
    nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
    lod->AddRenderTask(task, new oxa::BoundingSphere(oxa::Vector3(0, distance, 0), 2.0f * half));
    nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
    instance->AddLOD(lod);
    oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
    node->SetObject(instance);
    return node;
}

class FrameReadBackTest : public EngineTest {
protected:
    // A square of half side `half` at `distance` ahead, of one emitted colour;
    // one-sided unless `twoSided`.
    static oxa::RefPtr<nevra::Node> MakeSquare(float distance, float half, const oxa::ColorPacked& color,
                                               bool twoSided)
    {
        const oxa::Vector3 corners[] = {
            {-half, distance, -half}, {half, distance, -half}, {half, distance, half}, {-half, distance, half}};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        oxa::RefPtr<orvo::IndexedTriangleList> square = orvo::IndexedTriangleList::Create();
        square->SetArrayVertexPos(oxa::RefPtr<orvo::ArrayVertexPos>(orvo::ArrayVertexPos::Create(4, corners)).Get());
        square->SetArrayVertexIndex(
            oxa::RefPtr<orvo::ArrayVertexIndex>(orvo::ArrayVertexIndex::Create(twoSided ? 12 : 6, indices)).Get());
        // Lit without lights: the emitted colour alone.
        oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect =
            static_cast<ozm_shaderlib::Effect_0Tex*>(ozm_shaderlib::Effect_0Tex::Create());
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        effect->m_material.m_emitted.Set(color);
        effect->m_material.m_ambient.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
        effect->m_material.m_diffuse.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(square.Get(), effect.Get(), nullptr);
        return NodeOfTask(task.Get(), distance, half);
    }

    // Called in a frame: the amulet effect takes the scene into its target,
    // read back before this frame's cursor.
    void ReadBackBeforeCursor()
    {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        module->GetAmuletEffect().Enable(true);
        module->m_SignalBeforeCursor.Connect(m_BeforeCursor);
    }

    // The scene as the frame drew it into the after effects' first target.
    void ReadBack()
    {
        orvo::Texture* target = tavik::AfterEffectManager::GetSingletonInstance()->GetInitialRenderTarget();
        ASSERT_NE(target, nullptr);
        oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(nullptr);
        ASSERT_NE(copy, nullptr);
        uint16_t width = 0, height = 0, depth = 0;
        copy->GetRequestedTextureDimensions(width, height, depth);
        m_Width = width;
        m_Height = height;
        ASSERT_TRUE(ReadTexturePixels(*copy, width, height, m_Pixels));
    }
    // The back buffer as the frame has drawn it so far. It cannot be locked:
    // it is copied into the top-left corner of a texture of power-of-two
    // sides (other sides would need other texture coordinates), which a
    // canvas draws texel for texel into a target of the same size, and the
    // window's part of that target is read back.
    void ReadBackBuffer()
    {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        orvo::Device* device = module->GetDevice();
        ASSERT_NE(device, nullptr);
        uint32_t width = 0, height = 0;
        device->GetWindowSize(width, height);
        const uint32_t sideX = std::bit_ceil(width), sideY = std::bit_ceil(height);
        const oxa::RefPtr<orvo::Texture> picture(device->CopyBackBufferToTexture(false, nullptr, false, sideX, sideY));
        const oxa::RefPtr<orvo::Texture> target(orvo::Texture::Create(
            gfx_tools::PIXELFORMAT_ARGB_8888, static_cast<uint16_t>(sideX), static_cast<uint16_t>(sideY), 1, 1,
            orvo::ACCESS_RENDER_TARGET, nullptr));
        ASSERT_TRUE(picture && target);
        device->SetRenderTarget(target.Get(), nullptr);
        device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
        {
            orvo::RenderState_ZEnable depthTest(false);
            tavik::Canvas canvas;
            canvas.SetTexture(picture.Get());
            canvas.SetDimension(1.0f, 1.0f);
            canvas.Refresh(oxa::Vector2(0.0f, 0.0f));
            nevra::NodeVisitorRender visitor;
            visitor.SetCamera(module->GetCameraFull());
            const bool flush = tavik::Canvas::IsFlushOnRender();
            tavik::Canvas::SetFlushOnRender(true);
            canvas.Render(&visitor);
            tavik::Canvas::SetFlushOnRender(flush);
        }
        const oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(nullptr);
        device->SetRenderTarget(nullptr, nullptr);
        ASSERT_NE(copy, nullptr);
        std::vector<uint32_t> whole;
        ASSERT_TRUE(ReadTexturePixels(*copy, sideX, sideY, whole));
        m_Width = width;
        m_Height = height;
        // The window's rows arrive top row first; full-viewport positions
        // count y upwards from the bottom edge, so row 0 is made the
        // window's bottom row.
        m_Pixels.resize(static_cast<size_t>(width) * height);
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(whole.begin() + static_cast<ptrdiff_t>(y) * sideX, width,
                        m_Pixels.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
    }
    // The pixel at a full-viewport position.
    uint32_t RgbAt(float x, float y) const
    {
        return Rgb(static_cast<uint32_t>(x * static_cast<float>(m_Width)),
                   static_cast<uint32_t>(y * static_cast<float>(m_Height)));
    }
    uint32_t Rgb(uint32_t x, uint32_t y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x] & 0x00FFFFFFu; }

    void OnBeforeCursor() { ReadBack(); }

    oxa::DescArg0<void>::FunctionMember<FrameReadBackTest> m_BeforeCursor{this, &FrameReadBackTest::OnBeforeCursor};
    std::vector<uint32_t> m_Pixels; // row after row
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

} // namespace tavik_test
