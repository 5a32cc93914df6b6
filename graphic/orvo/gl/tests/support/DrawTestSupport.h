#pragma once

// What the draw-object tests ask of OpenGL directly.

#include <cstdint>

namespace gl_draw_test {

// Identity model-view and projection, the whole window as the viewport and
// scissor box, no depth test, blending or alpha test: a vertex at (x, y)
// lands at window fraction ((x + 1) / 2, (y + 1) / 2).
void PrepareFlatDrawing(int32_t width, int32_t height);
void ClearTo(float red, float green, float blue, float alpha);
// Whether the client array is enabled: "vertex", "normal", "color", or
// "texcoord" of a texture unit.
bool IsClientArrayEnabled(const char* array, uint32_t unit = 0);
// The client-active texture unit, from 0.
uint32_t GetClientActiveUnit();
// Enables the texture-coordinate array of every unit of the device's count
// pointing at `coords`, as an earlier draw would leave it.
void LeaveTexCoordArraysEnabled(const float* coords, uint32_t units);
void LeaveColorArrayEnabled(const uint8_t* colors);
// Lighting on with no light: only the emissive material colour shows.
void SetUnlit(bool lightingOn);
float GetPointSize();
// The current normal's length.
float GetCurrentNormalLength();
// The matrix mode in force, as its name.
const char* GetMatrixModeName();

} // namespace gl_draw_test
