#pragma once

// What the draw tests of the built-in effects share: the effect library
// started over the OpenGL command fixture, and a full-window quad drawn with
// an effect and read back at the centre.

#include <CommandFixture.h>

#include <orvo_shader_test/TestPrimitive.h>

#include <orvo_shaderlib/Module.h>

#include <orvo/Effect.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>

#include <array>
#include <vector>

namespace orvo_gl_test {

class EffectDrawFixture : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        orvo_shader::Init();
    }
    void TearDown() override
    {
        m_tasks.clear();
        orvo_shader::Shutdown();
        CommandFixture::TearDown();
    }

    template <class E>
    static oxa::RefPtr<E> Make()
    {
        return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
    }

    // Draws a full-window quad of `diffuse` with the effect over black (over
    // what the window holds when `clear` is false) and reads the centre.
    Rgba DrawWith(orvo::Effect* effect, std::array<float, 4> diffuse = kWhite, bool clear = true)
    {
        oxa::RefPtr<orvo::Primitive> quad(new orvo_shader_test::FullWindowQuad(new QuadPrimitive(-1, -1, 1, 1, diffuse)));
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(quad.Get(), effect, nullptr));
        m_tasks.push_back(task);
        if (clear)
            Api().Clear(7, nullptr, nullptr);
        task->Compile();
        task->Render();
        return Center();
    }
    // The task drawn last, again, after a change that needs no compilation.
    Rgba DrawAgain()
    {
        Api().Clear(7, nullptr, nullptr);
        m_tasks.back()->Render();
        return Center();
    }

    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
};

} // namespace orvo_gl_test
