/*
 * Brings the device and the manager singleton up and down in a fixed order, so that no test
 * inherits effects, requests or log lines from the one before. The effect supplied here records
 * what it is called with instead of drawing, and pairs the scratch requests of its Init with
 * releases in its DeInit.
 */
#pragma once

// A device over the recording back end (800 x 600) and the after-effect
// manager emptied around every test, with an after effect of the tests' own
// that counts the manager's calls.

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/Texture.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tavik_test {

class CountingEffect : public tavik::AfterEffect {
public:
    // Disabling here, while the object is still a CountingEffect, lets the virtual DeInit below
    // run and release the requests; from the base destructor that override could no longer be
    // reached.
    ~CountingEffect() override { Enable(false); }

    const char* Name() const override { return "CountingEffect"; }
    void Init() override
    {
        ++m_inits;
        // The list is read at this moment only, so a test has to fill m_requestsOnInit before it
        // enables the effect.
        for (const auto& [type, scale] : m_requestsOnInit)
            m_requests.push_back(Manager().AllocScratchBuffer(type, this, scale));
    }
    void DeInit() override
    {
        ++m_deInits;
        for (tavik::AfterEffectManager::Request* request : m_requests)
            Manager().ReleaseScratchBuffer(request, this);
        // Emptied so that enabling the effect again starts a new list and no request is released
        // twice.
        m_requests.clear();
    }
    void RecreateTextures() override { ++m_recreations; }
    void Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera) override
    {
        m_renders.push_back({in, out, camera});
    }
    bool PassesPictureThrough() const override { return m_passesThrough; }

    static tavik::AfterEffectManager& Manager() { return *tavik::AfterEffectManager::GetSingletonInstance(); }

    struct RenderCall {
        orvo::Texture* in;
        orvo::Texture* out;
        nevra::Node* camera;
    };

    std::vector<std::pair<tavik::AfterEffectManager::BufferType, float>> m_requestsOnInit;
    std::vector<tavik::AfterEffectManager::Request*> m_requests;
    std::vector<RenderCall> m_renders;
    int m_inits = 0;
    int m_deInits = 0;
    int m_recreations = 0;
    bool m_passesThrough = false;
};

class AfterEffectFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 800;
    static constexpr uint32_t kHeight = 600;

    void SetUp() override
    {
        Log().Reset();
        orvo::Init();
        m_device = orvo::Device::Create(nullptr, kWidth, kHeight, 1024, 768, false);
        // No camera: the textures cover the whole screen until a test makes one.
        tavik::Camera::DestroySingletonInstance();
        // The manager is a singleton that outlives a test, so it is emptied before it is
        // initialised for the new device.
        Manager().DeInit();
        Manager().Init();
    }
    void TearDown() override
    {
        // The manager lets go of its textures while the device still exists; the device in turn
        // goes before the module is shut down.
        Manager().DeInit();
        tavik::Camera::DestroySingletonInstance();
        m_device.Reset();
        // Initialisation is counted, so shutdown is repeated until the count is zero, however
        // often a test raised it.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        Log().Reset();
    }

    static tavik::AfterEffectManager& Manager() { return *tavik::AfterEffectManager::GetSingletonInstance(); }
    static orvo_recording::Recorder& Log() { return orvo_recording::Recorder::Get(); }

    static std::pair<uint32_t, uint32_t> SizeOf(const orvo::Texture* texture)
    {
        uint16_t width = 0;
        uint16_t height = 0;
        uint16_t depth = 0;
        // This is the size asked for, not the size allocated: a half-scale buffer at 800 x 600
        // reports 400 x 300 although its texture is made as 512 x 512.
        texture->GetRequestedTextureDimensions(width, height, depth);
        return {width, height};
    }

    oxa::RefPtr<orvo::Device> m_device;
};

} // namespace tavik_test
