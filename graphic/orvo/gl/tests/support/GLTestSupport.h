#pragma once

// What the OpenGL back end's tests ask of OpenGL and of the window system
// themselves. OpenGL names are given as their text ("GL_DEPTH_TEST"), so
// that the tests include no platform header.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gl_test {

// Chooses SDL's offscreen driver unless the environment chose one.
void ChooseHeadlessVideo();
// Stops the video system and starts it again on `driver` (null: headless).
void RestartVideo(const char* driver);

// The swap interval of the current context.
int32_t GetSwapInterval();

// A window without an OpenGL drawable, which no context can draw into.
void* CreatePlainWindow();
void DestroyPlainWindow(void* window);

void SelectMatrixMode(const char* mode);
void SetBlendEquation(const char* equation);
void SetEnabled(const char* capability, bool enabled);
bool IsEnabled(const char* capability);
// Whether `capability` is on for texture unit `unit`; the active unit is
// left as it was.
bool IsEnabledOnUnit(const char* capability, uint32_t unit);
int32_t GetInteger(const char* name);
std::vector<int32_t> GetIntegers(const char* name, uint32_t count);
// The enumeration an integer query answers, as its name ("GL_GREATER").
std::string GetEnum(const char* name);
float GetFloat(const char* name);
std::array<float, 16> GetMatrix(const char* name);

// Pixels of the current read buffer as RGBA bytes, bottom row first.
std::vector<uint8_t> ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height);
std::vector<uint32_t> ReadStencil(int32_t x, int32_t y, int32_t width, int32_t height);
std::vector<float> ReadDepth(int32_t x, int32_t y, int32_t width, int32_t height);
// Clears what the current scissor box holds to a colour (the scissor test
// on), as a draw would.
void FillScissorBox(float red, float green, float blue, float alpha);
// Sets the stencil reference, keeping the stencil function.
void SetStencilReference(int32_t reference);
// Sets the whole target's stencil to `value`.
void FillStencil(uint32_t value);

// The image of the texture bound on `target` at `level` as RGBA bytes, and
// its size there.
std::vector<uint8_t> GetBoundTextureImage(const char* target, int32_t level);
std::vector<uint32_t> GetBoundDepthImage(const char* target, int32_t level);
int32_t GetBoundTextureLevelParameter(const char* target, int32_t level, const char* name);
void BindTexture(const char* target, uint32_t name);
// The name of the texture bound on `target` of the active unit.
uint32_t GetBoundTexture(const char* target);

// While `lost`, glGetError answers GL_CONTEXT_LOST to every query, as a
// lost context does; GetCallCount("glGetError") counts its calls.
void SetContextLost(bool lost);

// Counts the calls of the OpenGL functions the back end's caches guard.
// Counting starts with the first call and runs until the process ends.
void StartCountingCalls();
uint32_t GetCallCount(const char* function);
void ResetCallCounts();

} // namespace gl_test
