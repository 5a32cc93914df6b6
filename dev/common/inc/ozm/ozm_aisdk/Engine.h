#pragma once

#include <ozm_tavik/Engine.h>

#include <cstdint>

namespace ai {

// The SDK's version.
constexpr uint32_t kEngineVersion = 405;

// The engine's per-frame signal: (time step ms, frame number), ten levels.
tavik::Engine::DoFrameSignalType& EngineGetSignalDoFrame();

// Asks the engine to end its frame loop.
void EngineExit();
uint32_t EngineVersion();
uint32_t EngineGetCurrentFrameNumber();
// The time step of the current frame in milliseconds, at most 100.
uint32_t EngineGetCurrentDelta();
// The low 32 bits of the engine's millisecond clock at the current frame.
uint32_t EngineGetCurrentTimer();
bool EngineGetFullScreen();
void EngineSetFullScreen(bool fullScreen);
// The quality level is stored as given; what a level means is the engine's.
uint32_t EngineGetQualityLevel();
void EngineSetQualityLevel(uint32_t level);
// Hands the values and the 256-entry ramp unchanged to the rendering
// module's device; without a device (before start-up, headless) nothing
// happens.
void EngineSetGamma(float gamma, float contrast, float brightness, float* ramp);
void EngineSetResolution(uint32_t width, uint32_t height);

// Adds the engine commands to the command manager.
void RegisterCommandsEngine();

} // namespace ai
