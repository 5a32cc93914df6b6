/*
 * Forwards engine queries and requests from logic code to the engine singleton. The version is a
 * constant instead, and gamma goes to the rendering device. Values are asked for at each call and
 * none is cached here.
 */
#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>

namespace ai {

tavik::Engine::DoFrameSignalType& EngineGetSignalDoFrame()
{
    // The engine's own signal is returned by reference, so handlers connect to it directly.
    return tavik::Engine::GetSingletonInstance()->SignalDoFrame;
}

void EngineExit()
{
    tavik::Engine::GetSingletonInstance()->Exit();
}

uint32_t EngineVersion()
{
    return kEngineVersion;
}

uint32_t EngineGetCurrentFrameNumber()
{
    return tavik::Engine::GetSingletonInstance()->GetCurrentFrameNumber();
}

uint32_t EngineGetCurrentDelta()
{
    return tavik::Engine::GetSingletonInstance()->GetCurrentDelta();
}

uint32_t EngineGetCurrentTimer()
{
    // The cast fixes the result at 32 bits, whatever the engine's timer holds.
    return static_cast<uint32_t>(tavik::Engine::GetSingletonInstance()->GetCurrentTimer());
}

bool EngineGetFullScreen()
{
    return tavik::Engine::GetSingletonInstance()->GetFullScreen();
}

uint32_t EngineGetQualityLevel()
{
    return tavik::Engine::GetSingletonInstance()->GetQualityValue();
}

void EngineSetQualityLevel(uint32_t level)
{
    tavik::Engine::GetSingletonInstance()->SetQualityValue(level);
}

void EngineSetGamma(float gamma, float contrast, float brightness, float* ramp)
{
    // A module that does not exist yet has no device either: it is not made
    // just to be asked.
    const tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast();
    // Without a module or a device the request is dropped and not kept for later, so it must be
    // made again once the device exists.
    if (orvo::Device* device = module ? module->GetDevice() : nullptr)
        device->SetGamma(gamma, contrast, brightness, ramp);
}

} // namespace ai
