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

    oxa::RefPtr<orvo::RenderTask> m_task;
};

} // namespace ozm_shaderlib_gl_test
