/*
 * Bakes a curve into a square lookup texture: each row holds the active curve shifted for one
 * focus value, and each column one input value. Initialize makes the texture and a default curve.
 * AddCurve and edits made through GetCurve leave the texture as it is; ActivateCurve is what bakes
 * it again.
 */
#include <ozm_tavik/AlphaLUTRenderer.h>

#include "core/Warning.h"

#include <orvo/Texture.h>

#include <cstring>

namespace tavik {

using Generator = AlphaLUTRenderer::AlphaFunctionGenerator;

EffectCurve Generator::DefaultCurve()
{
    // The plateau from 123 to 132 lies around 128, the focus at which GenerateCurve shifts by
    // nothing.
    static constexpr short int kPoints[6][2] = {{0, 0}, {33, 0}, {123, 255}, {132, 255}, {222, 0}, {255, 0}};
    EffectCurve curve;
    curve.Resize(6);
    for (uint8_t i = 0; i < 6; ++i)
        curve.SetPoint(i, kPoints[i][0], kPoints[i][1]);
    curve.SetScale(1.0f);
    return curve;
}

void Generator::Initialize()
{
    m_CurveArray = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSize, kSize, 1, 1, orvo::ACCESS_DEFAULT,
                                         nullptr);
    m_Curves.reserve(2);
    m_Curves.push_back(DefaultCurve());
    // Uninitialize keeps the curves, so after a second Initialize this is the index of the newly
    // added default, not necessarily 0.
    m_ActiveCurve = static_cast<uint8_t>(m_Curves.size() - 1);
    GenerateCurveArray();
}

void Generator::Uninitialize()
{
    m_CurveArray.Reset();
}

uint8_t Generator::AddCurve(const EffectCurve& curve)
{
    // Growing the list can move its elements, so a reference obtained from GetCurve must not be
    // used after this.
    m_Curves.push_back(curve);
    return static_cast<uint8_t>(m_Curves.size() - 1);
}

EffectCurve& Generator::GetCurve(uint8_t index)
{
    if (index < m_Curves.size())
        return m_Curves[index];
    TAVIK_WARNING("Depth of field: no curve %u of %u; the active curve answers.", static_cast<unsigned>(index),
                  static_cast<unsigned>(m_Curves.size()));
    // The caller gets a reference, so something must exist to refer to even before Initialize.
    if (m_Curves.empty())
        m_Curves.push_back(DefaultCurve());
    return m_Curves[m_ActiveCurve < m_Curves.size() ? m_ActiveCurve : 0];
}

void Generator::ActivateCurve(uint8_t index)
{
    if (index >= m_Curves.size()) {
        TAVIK_WARNING("Depth of field: no curve %u of %u to activate; the active one stays.",
                      static_cast<unsigned>(index), static_cast<unsigned>(m_Curves.size()));
        return;
    }
    m_ActiveCurve = index;
    GenerateCurveArray();
}

void Generator::GenerateCurveArray()
{
    if (!m_CurveArray || m_ActiveCurve >= m_Curves.size())
        return;
    m_CurveArray->ModifyBegin(false);
    uint8_t* data = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    m_CurveArray->GetImageLODAddress(0, data, pitch, slicePitch);
    uint16_t width = 0, height = 0, depth = 0;
    // The size is asked of the texture itself, because the loop below writes kSize rows of kSize
    // four-byte pixels.
    m_CurveArray->GetTextureDimensions(width, height, depth);
    // A back end that hands out less than the whole array is not written.
    if (data && pitch >= kSize * 4 && width >= kSize && height >= kSize)
        for (uint32_t row = 0; row < kSize; ++row)
            GenerateCurve(data, pitch, static_cast<int32_t>(row), static_cast<uint8_t>(row));
    m_CurveArray->ModifyEnd();
}

void Generator::GenerateCurve(uint8_t* data, uint32_t pitch, int32_t row, uint8_t focus)
{
    EffectCurve& curve = m_Curves[m_ActiveCurve];
    // Focus 0 shifts by -128, focus 128 by 0 and focus 255 by 127.
    const auto shift = static_cast<short int>(focus - 128);
    // Shifts the stored curve itself, not a copy, so each row has to undo its shift before the
    // next one starts.
    curve.Shift(shift);
    for (uint32_t x = 0; x < kSize; ++x)
        WritePixel(data, x, static_cast<uint32_t>(row), pitch, curve.ValueAt(static_cast<int>(x)));
    // Back where the curve was, the shift recorded as undone.
    curve.Shift(static_cast<short int>(-shift));
}

void Generator::WritePixel(uint8_t* data, uint32_t x, uint32_t row, uint32_t pitch, uint8_t value)
{
    // The multiplication repeats the byte in all three colour channels and the sum makes it
    // opaque: 0x80 becomes 0xFF808080.
    const uint32_t grey = value * 0x010101u + 0xFF000000u;
    // Rows are pitch bytes apart, which may be more than four bytes times the width.
    std::memcpy(data + row * pitch + x * 4, &grey, sizeof grey);
}

} // namespace tavik
