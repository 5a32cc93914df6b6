#pragma once

// A device whose OpenGL state draws vertices straight into the window, and
// the arrays the draw-object tests build primitives from.

#include <DrawTestSupport.h>
#include <GLFixture.h>

#include <orvo/Array.h>

#include <base/ColorPacked.h>

#include <vector>

namespace orvo_gl_test {

class DrawFixture : public GLFixture {
protected:
    // The colours the draw tests give and read back.
    static inline const oxa::ColorPacked kRed{255, 0, 0, 255};
    static inline const oxa::ColorPacked kGreen{0, 255, 0, 255};
    static inline const Rgba kRedPixel = {255, 0, 0, 255};
    static inline const Rgba kGreenPixel = {0, 255, 0, 255};
    static inline const Rgba kBlackPixel = {0, 0, 0, 255};
    static inline const Rgba kWhitePixel = {255, 255, 255, 255};

    void SetUp() override
    {
        GLFixture::SetUp();
        CreateDevice();
        gl_draw_test::PrepareFlatDrawing(kWidth, kHeight);
        gl_draw_test::ClearTo(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // Draws on a new device, with a context of its own, the old one gone.
    void ReplaceDevice()
    {
        m_device.Reset();
        m_window.reset();
        CreateDevice();
        gl_draw_test::PrepareFlatDrawing(kWidth, kHeight);
        gl_draw_test::ClearTo(0.0f, 0.0f, 0.0f, 1.0f);
    }

    static Rgba At(uint32_t x, uint32_t y)
    {
        const std::vector<uint8_t> pixel = gl_test::ReadPixels(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    template <class Kind, class T>
    static oxa::RefPtr<Kind> MakeArray(const std::vector<T>& elements)
    {
        return Kind::Create(static_cast<uint32_t>(elements.size()), elements.data());
    }

    // Two triangles covering the window, at depth 0.
    static std::vector<oxa::Vector3> WholeWindow()
    {
        return {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    }
    static std::vector<uint16_t> QuadIndices() { return {0, 1, 2, 0, 2, 3}; }
    static std::vector<oxa::ColorPacked> Uniform(oxa::ColorPacked color, std::size_t count)
    {
        return std::vector<oxa::ColorPacked>(count, color);
    }
};

} // namespace orvo_gl_test
