/*
 * Brings up the module and configuration for each test and takes them down in reverse order.
 * Capabilities are set in SetUp before any device exists, and CreateDevice then makes the one that
 * D3D and CountLog work on.
 */
#pragma once

#include "StandInFixture.h"

#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/Configuration.h>
#include <orvo_api/Device.h>
#include <orvo_api/Module.h>

#include <algorithm>
#include <memory>
#include <string>

namespace orvo_dx::test {

// A started module and its configuration, with two blend stages; tests
// create devices on it with CreateDevice.
class DeviceFixture : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        orvo_api::Init();
        m_config = orvo::Configuration::InitSingleton();
        ASSERT_NE(m_config, nullptr);
        m_config->caps.min_max.max_texture_blend_stages = 2;
        m_config->caps.min_max.max_texture_stages = 2;
    }

    void TearDown() override
    {
        m_device.reset();
        orvo::Configuration::ShutdownSingleton();
        orvo_api::Shutdown();
        StandInFixture::TearDown();
    }

    // The returned reference lasts until the next CreateDevice or TearDown. On a second call the
    // new device is constructed before the old one is destroyed.
    orvo_api::Device& CreateDevice(uint32_t width = 800, uint32_t height = 600, bool fullScreen = false)
    {
        m_device = std::make_unique<orvo_api::Device>(nullptr);
        m_device->CreateDevice(&m_window, width, height, 0, 0, fullScreen);
        m_device->MakeCurrent();
        return *m_device;
    }

    // Needs an earlier CreateDevice, since m_device is null until then.
    IDirect3DDevice9& D3D() const { return *m_device->GetBody().device; }

    // Counts entries equal to the whole text, arguments included; a prefix finds nothing.
    size_t CountLog(const std::string& entry) const
    {
        const auto& log = D3D().GetLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }

    static std::string RenderState(D3DRENDERSTATETYPE state, DWORD value)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "SetRenderState(%u, 0x%08X)", static_cast<unsigned>(state),
                      static_cast<unsigned>(value));
        return text;
    }

    orvo::Configuration* m_config = nullptr;
    HWND m_window = reinterpret_cast<HWND>(0x1234);
    std::unique_ptr<orvo_api::Device> m_device;
};

} // namespace orvo_dx::test
