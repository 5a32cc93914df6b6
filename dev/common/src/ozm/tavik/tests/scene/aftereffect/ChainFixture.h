#pragma once

// The render module over the recording back end with its after effects, the
// engine running frames on a clock of the test's own, and the after-effect
// manager, its pools and the effect classes' registrations reset around every
// test.

#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/WarpEffect.h>
#include <ozm_tavik/Engine.h>

#include <orvo/Configuration.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik_chain_test {

class TestClock : public tavik::EngineClockSource {
public:
    explicit TestClock(const uint64_t& now) : m_Now(now) {}
    uint64_t ReadTicks() const override { return m_Now * 1000; }
    uint64_t TicksPerMilliSecond() const override { return 1000; }

private:
    const uint64_t& m_Now;
};

class ChainFixture : public tavik_render_test::RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        tavik::Engine::GetSingletonInstance()->SetClockSource(std::make_unique<TestClock>(m_Now));
        Start();
        m_SavedCaps = orvo::Configuration::Get()->caps;
        Manager().DeInit();
        Manager().Init();
        RegisterModuleEffects();
        // The first frame has no step.
        Frame(0);
    }
    void TearDown() override
    {
        if (orvo::Configuration* configuration = orvo::Configuration::Get())
            configuration->caps = m_SavedCaps;
        Stop();
        tavik::Engine::DestroySingletonInstance();
        Manager().DeInit();
        RenderModuleFixture::TearDown();
    }

    // The module registered its effects with the manager it started; a
    // manager emptied for the test takes them again, in chain order.
    void RegisterModuleEffects()
    {
        tavik::OrvoModuleBase& module = Module();
        for (tavik::AfterEffect* effect :
             {static_cast<tavik::AfterEffect*>(&module.GetAmuletEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetBlurEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetDepthOfFieldEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetHazeEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetOverlayEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetGrabEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetWarpEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetTelescopeEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetPictureEffect()),
              static_cast<tavik::AfterEffect*>(&module.GetLensEffect())})
            Manager().AddEffect(effect);
    }

    // One engine frame `ms` after the last; the calls it recorded.
    std::vector<std::string> Frame(uint32_t ms)
    {
        Log().Reset();
        m_Now += ms;
        tavik::Engine::GetSingletonInstance()->DoFrame();
        return Log().TakeCalls();
    }

    static int Count(const std::vector<std::string>& calls, const char* prefix)
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind(prefix, 0) == 0;
        }));
    }
    // The full-screen quads a frame drew.
    static int Quads(const std::vector<std::string>& calls) { return Count(calls, "SpriteList2D::Render"); }

    static tavik::AfterEffectManager& Manager() { return *tavik::AfterEffectManager::GetSingletonInstance(); }

    uint64_t m_Now = 1000;
    orvo::Configuration::Caps m_SavedCaps;
};

} // namespace tavik_chain_test
