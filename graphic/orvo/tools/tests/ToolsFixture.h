#pragma once

// The rendering core started over the recording back end, with a device and
// a size policy that keeps textures at the size asked for.

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/Texture.h>
#include <orvo_recording/Recorder.h>

#include <loaders/Configuration.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvo_tools_test {

class ToolsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        m_device = orvo::Device::Create(nullptr, 640, 480, 1024, 768, false);
        // The device sets the capabilities it has; these keep sizes as asked.
        orvo::Configuration& config = *orvo::Configuration::Get();
        config.caps.texture.must_be_pow2 = false;
        config.caps.texture.must_be_pow2_if_renderable = false;
        config.caps.texture.must_be_square = false;
        // The image library's policy, which the core set from the device.
        gfx_tools::Configuration::Set(gfx_tools::Configuration());
    }
    void TearDown() override
    {
        m_device.Reset();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        gfx_tools::Configuration::Set(gfx_tools::Configuration());
        orvo_recording::Recorder::Get().Reset();
    }

    // A copy of a level's bytes: `rows` rows of `rowBytes`.
    static std::vector<uint8_t> LevelBytes(orvo::Texture* texture, uint8_t level, uint32_t rowBytes, uint32_t rows)
    {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->ModifyBegin(true);
        texture->GetImageLODAddress(level, address, pitch, slicePitch);
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; address && y < rows; ++y)
            bytes.insert(bytes.end(), address + size_t(y) * pitch, address + size_t(y) * pitch + rowBytes);
        texture->ModifyEnd();
        return bytes;
    }

    oxa::RefPtr<orvo::Device> m_device;
};

// The whole content of a file; empty when it cannot be read.
inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace orvo_tools_test
