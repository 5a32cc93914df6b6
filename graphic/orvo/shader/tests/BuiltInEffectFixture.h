#pragma once

// The test bed with the library started: every effect class registered, and
// everything class-wide the library keeps (its start count, the class lists,
// the registrations) put back when the test ends.

#include <orvo_shaderlib/Module.h>

#include <orvo_shader_test/ShaderFixture.h>

#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <loaders/PixelFormat.h>

#include <base/QueryDevice.h>
#include <base/RefPtr.h>

#include <test_support/DebuggerCapture.h>

namespace orvo_shader_test {

class BuiltInEffectFixture : public ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        orvo_shader::Init();
    }
    void TearDown() override
    {
        while (orvo_shader::GetInitCount() > 0)
            orvo_shader::Shutdown();
        ShaderFixture::TearDown();
    }

    // A small texture with the given transparency.
    static oxa::RefPtr<orvo::Texture> MakeTexture(orvo::Texture::EnumTransparency transparency)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        texture->SetTransparency(transparency);
        return texture;
    }
    // Whether the task must compile again before it is drawn.
    static bool MustRecompile(const orvo::RenderTask& task)
    {
        return (task.GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT) != 0;
    }

    // A new instance through the class's own Create, as the framework makes
    // them.
    template <class E>
    static oxa::RefPtr<E> Make()
    {
        return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
    }
    // A new instance through the factory, as resource files make them.
    static oxa::RefPtr<orvo::ResourceParameterized> MakeById(uint32_t classID)
    {
        return oxa::RefPtr<orvo::ResourceParameterized>(orvo::ResourceParameterizedFactory::Create(classID));
    }
};

// Silences the user queries of usage reports while it lives.
class SilentQueries {
public:
    SilentQueries() : m_previous(oxa::QueryDevice::IsSilent()) { oxa::QueryDevice::SetSilent(true); }
    ~SilentQueries() { oxa::QueryDevice::SetSilent(m_previous); }
    SilentQueries(const SilentQueries&) = delete;
    SilentQueries& operator=(const SilentQueries&) = delete;

private:
    bool m_previous;
};

} // namespace orvo_shader_test
