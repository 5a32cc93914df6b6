#pragma once

// A frame of the game program drawn by the render module on llvmpipe and
// read back: with an after effect enabled the scene goes, through the full
// camera, into the chain's first target, which is read back once the frame
// is past its after effects (just before the cursor).

#include "../engine/EngineFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Texture.h>

#include <base/DescArg.h>

#include <algorithm>
#include <cstring>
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
        copy->ModifyBegin(true);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slicePitch = 0;
        copy->GetImageLODAddress(0, address, pitch, slicePitch);
        ASSERT_NE(address, nullptr);
        ASSERT_GT(pitch, 0u);
        // Only what the copy holds: its rows and their pitch bound the read.
        const uint32_t rows = std::min<uint32_t>(height, copy->GetSizeOfLODInBytes(0) / pitch);
        const uint32_t columns = std::min<uint32_t>(width, pitch / 4u);
        m_Pixels.assign(height, std::vector<uint32_t>(width));
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(m_Pixels[y].data(), address + static_cast<size_t>(y) * pitch, columns * 4u);
        copy->ModifyEnd();
    }
    uint32_t Rgb(uint32_t x, uint32_t y) const { return m_Pixels[y][x] & 0x00FFFFFFu; }

    void OnBeforeCursor() { ReadBack(); }

    oxa::DescArg0<void>::FunctionMember<FrameReadBackTest> m_BeforeCursor{this, &FrameReadBackTest::OnBeforeCursor};
    std::vector<std::vector<uint32_t>> m_Pixels;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

} // namespace tavik_test
