#pragma once

// Drawing for the command tests, without the back end's primitives: a quad
// in immediate mode and what the tests read of lights and programs.

#include <orvo/PrimitiveInterface.h>

#include <array>
#include <cstdint>

namespace gl_test {

// Draws the rectangle (x0, y0)-(x1, y1) at depth 0 with texture
// coordinates 0 to 1 on units 0 to 3, the colour given and normal +z.
void DrawQuad(float x0, float y0, float x1, float y1, const std::array<float, 4>& color);
// Whether OpenGL light `index` is on, and one of its values ("GL_POSITION",
// "GL_SPOT_EXPONENT", ...).
bool IsLightEnabled(uint32_t index);
std::array<float, 4> GetLight(uint32_t index, const char* name);
int32_t GetMaxLights();
bool IsFragmentProgramEnabled();
// The texture matrix of a unit, in OpenGL's column order.
std::array<float, 16> GetTextureMatrix(uint32_t unit);
// The combiners of a unit's texture environment: the colour then the alpha
// half's function, three sources and three operands, then the two scales.
std::array<float, 16> GetCombiners(uint32_t unit);
// The identity model-view and projection, so quads are given in clip space.
void LoadIdentityTransforms();

} // namespace gl_test

namespace orvo_gl_test {

// A primitive whose draw is a quad of the test's choosing.
class QuadPrimitive final : public orvo::PrimitiveInterface {
public:
    QuadPrimitive(float x0, float y0, float x1, float y1, std::array<float, 4> color)
        : m_rect{x0, y0, x1, y1}, m_color(color)
    {
    }
    void Render(bool, bool) override
    {
        ++m_draws;
        gl_test::DrawQuad(m_rect[0], m_rect[1], m_rect[2], m_rect[3], m_color);
    }
    uint32_t GetDrawCount() const { return m_draws; }

private:
    float m_rect[4];
    std::array<float, 4> m_color;
    uint32_t m_draws = 0;
};

} // namespace orvo_gl_test
