#pragma once

// The rendering module started over the OpenGL back end on the headless
// video driver, a hidden window, and a device on it on demand.

#include <GLTestSupport.h>

#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Window.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/Texture.h>
#include <orvo_api/Device.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <memory>

namespace orvo_gl_test {

class GLFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 64;
    static constexpr uint32_t kHeight = 48;

    void SetUp() override
    {
        gl_test::ChooseHeadlessVideo();
        ASSERT_TRUE(orvo::Init());
    }
    void TearDown() override
    {
        m_textures.clear();
        m_device.Reset();
        m_window.reset();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
    }

    orvo::Device* CreateDevice(uint32_t width = kWidth, uint32_t height = kHeight)
    {
        m_window = std::make_unique<orvo_gl::Window>("orvo_gl test", width, height);
        m_device = orvo::Device::Create(m_window->GetHandle(), width, height, width, height, false);
        gl_test::StartCountingCalls();
        gl_test::ResetCallCounts();
        return m_device.Get();
    }

    orvo_api::Device& Api() { return *m_device->GetImpDevice(); }
    orvo_api::Device::Body& Body() { return Api().GetBody(); }
    static orvo::Configuration& Config() { return *orvo::Configuration::Get(); }

    // A texture kept until the test ends.
    orvo::Texture* MakeTexture(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint8_t levels,
                               orvo::AccessPermissions access, const uint32_t* levelSizes = nullptr)
    {
        oxa::RefPtr<orvo::Texture> texture =
            orvo::Texture::Create(format, width, height, 1, levels, access, nullptr, levelSizes);
        m_textures.push_back(texture);
        return texture.Get();
    }

    std::unique_ptr<orvo_gl::Window> m_window;
    oxa::RefPtr<orvo::Device> m_device;
    std::vector<oxa::RefPtr<orvo::Texture>> m_textures;
};

// The RGBA bytes of one pixel of a bottom-up image `width` pixels wide.
inline std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& image, uint32_t width, uint32_t x, uint32_t y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {image[at], image[at + 1], image[at + 2], image[at + 3]};
}

using Rgba = std::array<uint8_t, 4>;

} // namespace orvo_gl_test
