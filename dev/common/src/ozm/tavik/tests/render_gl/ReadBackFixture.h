#pragma once

// A frame of the game program drawn by the render module on llvmpipe and
// read back: with an after effect enabled the scene goes, through the full
// camera, into the chain's first target, which is read back once the frame
// is past its after effects (just before the cursor).

#include "../engine/EngineFixture.h"
#include "TexturePixels.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Texture.h>

#include <base/DescArg.h>

#include <vector>

namespace tavik_test {

class FrameReadBackTest : public EngineTest {
protected:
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
    uint32_t Rgb(uint32_t x, uint32_t y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x] & 0x00FFFFFFu; }

    void OnBeforeCursor() { ReadBack(); }

    oxa::DescArg0<void>::FunctionMember<FrameReadBackTest> m_BeforeCursor{this, &FrameReadBackTest::OnBeforeCursor};
    std::vector<uint32_t> m_Pixels; // row after row
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

} // namespace tavik_test
