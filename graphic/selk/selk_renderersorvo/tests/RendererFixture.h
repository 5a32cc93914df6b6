#pragma once

// The rendering core over the recording back end with the scene graph, the
// built-in effects and the resource loaders started, and the effects engine
// initialised with this library's renderers registered. Each test starts
// from an empty renderer factory.

#include <selk_renderersorvo/IColorSetter.h>
#include <selk_renderersorvo/RegisterRenderers.h>
#include <selk_renderersorvo/RendererOrvo.h>

#include <selk/ParticleElements.h>
#include <selk/ParticleSystemManager.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra_loader/Module.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_recording/Recorder.h>
#include <orvo_shaderlib/Module.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace selk_renderer_test {

class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        orvo_shader::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
    }
    void TearDown() override
    {
        selk::ParticleSystemManager::Shutdown();
        nevra_loader::Shutdown();
        orvo_loader::Shutdown();
        nevra::Shutdown();
        orvo_shader::Shutdown();
        orvo::Shutdown();
        orvo_recording::Recorder::Get().Reset();
    }
};

// A colour element as a solver writes it (both change bits set).
inline selk::ColorRGBAF Rgba(float red, float green, float blue, float alpha, uint8_t modified = 3)
{
    return selk::ColorRGBAF(alpha, blue, green, red, modified);
}
// Hue in degrees, saturation, value, alpha.
inline selk::ColorRGBAF Hsva(float hue, float saturation, float value, float alpha, uint8_t modified = 3)
{
    return selk::ColorRGBAF(alpha, value, saturation, hue, modified);
}

// Records what the geometry renderer hands the owner, per particle node.
class RecordingColorSetter final : public selk_renderer::IColorSetter {
public:
    struct Call {
        nevra::Node* node;
        std::string what;
        float alpha;
        uint32_t color;
    };
    void SetAlpha(nevra::Node* node, float alpha) override { calls.push_back({node, "alpha", alpha, 0}); }
    void SetColor(nevra::Node* node, const oxa::ColorPacked& color) override
    {
        calls.push_back({node, "color", 0.0f, color.GetValue()});
    }
    std::vector<Call> calls;
};

} // namespace selk_renderer_test
