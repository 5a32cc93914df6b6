#pragma once

#include <cstdint>

namespace ozm_shaderlib {

// Counted start and stop of the game's effect library. The first Init
// registers every effect class with the resource factory (which must
// exist: the rendering module is started); the Shutdown that matches it
// unregisters them and clears their parameter lists. Live effects are left
// alone. A Shutdown without a matching Init changes nothing and is reported
// as a programming error. Call Init right after orvo_shader::Init and
// Shutdown right before orvo_shader::Shutdown.
void Init();
void Shutdown();
int32_t GetInitCount();

// The library's name and interface version as a shader-library module.
constexpr const char* kShaderLibName = "VARDANE4";
constexpr uint32_t kShaderLibVersion = 1;

} // namespace ozm_shaderlib

// The shader-library module's entry points, with the names and signatures a
// module loader resolves. InitShaderLib and ShutdownShaderLib are the very
// same counted start and stop as ozm_shaderlib::Init and Shutdown; the name
// and version answer without a start.
const char* GetShaderLibName();
uint32_t GetShaderLibVersion();
void InitShaderLib();
void ShutdownShaderLib();
