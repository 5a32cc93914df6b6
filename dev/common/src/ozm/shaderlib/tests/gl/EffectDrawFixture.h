#pragma once

// The OpenGL back end's command fixture with a task over a full-window quad
// for the effect under test: a draw answers the centre pixel of a cleared
// window.

#include <orvo_shader_test/TestPrimitive.h>

#include <CommandFixture.h>

#include <orvo/Effect.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <cstring>

namespace ozm_shaderlib_gl_test {

class EffectDrawFixture : public orvo_gl_test::CommandFixture {
protected:
    // A device with `stages` texture and blend stages.
    void SetStages(uint32_t stages)
    {
        Config().caps.min_max.max_texture_stages = stages;
        Config().caps.min_max.max_texture_blend_stages = stages;
    }

    // Compiles a new task over the quad with `effect`, draws it once on a
    // cleared window and answers the centre pixel.
    orvo_gl_test::Rgba Draw(orvo::Effect& effect)
    {
        m_task = orvo::RenderTask::Create(
            new orvo_shader_test::FullWindowQuad(new orvo_gl_test::QuadPrimitive(-1, -1, 1, 1, orvo_gl_test::kWhite)),
            &effect, nullptr);
        m_task->Compile();
        return Redraw();
    }

    // Draws the task again on a cleared window and answers the centre pixel.
    orvo_gl_test::Rgba Redraw()
    {
        Api().Clear(7, nullptr, nullptr);
        m_task->Render();
        return Center();
    }

    // Left half (texels 0 and 1 of four) `left`, right half `right`; the
    // centre of an untransformed quad samples the right half.
    orvo::Texture* SplitTexture(uint32_t left, uint32_t right)
    {
        orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 4; ++x) {
                const uint32_t argb = x < 2 ? left : right;
                std::memcpy(address + y * pitch + x * 4, &argb, 4);
            }
        }
        texture->ModifyEnd();
        return texture;
    }

    oxa::RefPtr<orvo::RenderTask> m_task;
};

} // namespace ozm_shaderlib_gl_test
