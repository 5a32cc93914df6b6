#pragma once

#include <selk_renderersorvo/IColorSetter.h>

#include <base/AllocationOperators.h>

namespace tavik {

// How geometry particle systems show a particle's colour and alpha: on the
// blend colour and blend alpha of every render task of the particle node's
// own geometric instance, every level of detail. One setter serves every
// geometry renderer; it lives from its first use to the end of the program.
class PSGeometryRendererColorSetter : public selk_renderer::IColorSetter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static PSGeometryRendererColorSetter* GetSingletonInstance();
    static PSGeometryRendererColorSetter* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the setter (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    void SetAlpha(nevra::Node* particleNode, float alpha) override;
    // Red in the high byte, then green and blue; the low byte is not used.
    void SetColor(nevra::Node* particleNode, const oxa::ColorPacked& color) override;

private:
    PSGeometryRendererColorSetter() = default;
    ~PSGeometryRendererColorSetter() override = default;

    static PSGeometryRendererColorSetter* ms_SingletonInstance;
};

} // namespace tavik
