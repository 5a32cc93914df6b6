#pragma once

#include <ozm_tavik/EffectCurve.h>

#include <ozm_tavik/DepthOfFieldShaders.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <nevra/Node.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace tavik {

// Turns the depth of field's focus texture into a sharpness weight per scene
// depth, through the curve array its generator writes.
class AlphaLUTRenderer {
public:
    // The curve array: row r is the active curve centred on focus depth r,
    // each texel an opaque grey of the weight at that scene depth.
    class AlphaFunctionGenerator {
    public:
        static constexpr uint32_t kSize = 256;

        // Makes the curve array, adds the default curve, makes it active and
        // writes the array.
        void Initialize();
        // Releases the curve array; the curves stay.
        void Uninitialize();
        // Appends a copy; answers its index.
        uint8_t AddCurve(const EffectCurve& curve);
        // The curve at `index`; an index past the list answers the active
        // curve and says so.
        EffectCurve& GetCurve(uint8_t index);
        // Makes the curve active and writes the array again; an index past
        // the list changes nothing and says so.
        void ActivateCurve(uint8_t index);
        uint8_t GetActiveCurve() const { return m_ActiveCurve; }
        uint32_t GetCurveCount() const { return static_cast<uint32_t>(m_Curves.size()); }
        // Writes every row of the curve array; nothing without one.
        void GenerateCurveArray();
        orvo::Texture* GetCurveArrayTexture() const { return m_CurveArray.Get(); }

        // The default curve: sharp around the focus (123..132 relative to
        // 128), falling to nothing 95 depths away.
        static EffectCurve DefaultCurve();

    private:
        void GenerateCurve(uint8_t* data, uint32_t pitch, int32_t row, uint8_t focus);
        static void WritePixel(uint8_t* data, uint32_t x, uint32_t row, uint32_t pitch, uint8_t value);

        uint8_t m_ActiveCurve = 0;
        oxa::Vector<EffectCurve> m_Curves;
        oxa::RefPtr<orvo::Texture> m_CurveArray;
    };

    AlphaLUTRenderer();
    ~AlphaLUTRenderer();
    AlphaLUTRenderer(const AlphaLUTRenderer&) = delete;
    AlphaLUTRenderer& operator=(const AlphaLUTRenderer&) = delete;

    // The generator with its curve array, then the quad and its effect.
    void Initialize();
    void Uninitialize();
    // The sharpness weight per scene depth for the focus in `focusTexture`.
    void Render(orvo::Texture* target, orvo::Texture* focusTexture, nevra::Node* camera);
    AlphaFunctionGenerator& GetGenerator() { return m_Generator; }
    EffectAlphaLUT* GetEffect() const { return m_Effect.Get(); }

private:
    oxa::RefPtr<EffectAlphaLUT> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
    AlphaFunctionGenerator m_Generator;
};

} // namespace tavik
