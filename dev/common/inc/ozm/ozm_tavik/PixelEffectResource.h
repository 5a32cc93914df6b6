#pragma once

#include <ozm_tavik/Resource.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {
class Effect;
class MATERIAL;
class OUTPUTBLENDARG;
class OUTPUTBLENDOP;
} // namespace orvo

namespace tavik {

// One named effect of a geometry's subtree, published as a child resource
// so that logic and materials can reach it by name, animate its material and
// blending, and hand the subtree a replacement (the geometry then gives the
// replacement to every render task whose effect carries the name).
//
// The material and the blend members are found by the effect's class: the
// game's untextured, multi-texture and projector effects and the built-in
// untextured and one-texture effects have them; for any other class the
// getters answer null and the setters do nothing.
class PixelEffectResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 30;
    static const uint32_t ms_version = 1;

    // Named `name`, holding `effect` (counted; null allowed).
    PixelEffectResource(const char* name, orvo::Effect* effect);
    ~PixelEffectResource() override;

    // A resource named after the effect's instance name, holding it; null
    // for a null effect.
    static PixelEffectResource* CreateResource(orvo::Effect* effect);
    // The resource a geometry publishes for `effect`, chosen by its class:
    // a plain one for the game's untextured effect, a texture resource of
    // the right stage count for its multi-texture and projector effects.
    // Null for an effect without an instance name or of another class.
    static PixelEffectResource* CreateForEffect(orvo::Effect* effect);

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }

    orvo::Effect* GetEffect() const { return m_Effect.Get(); }
    virtual void SetEffect(orvo::Effect* effect);
    virtual orvo::MATERIAL* GetMaterial() const;
    virtual orvo::OUTPUTBLENDARG* GetBlendSrc() const;
    virtual orvo::OUTPUTBLENDOP* GetBlendOp() const;
    virtual orvo::OUTPUTBLENDARG* GetBlendDst() const;

    // The material's colours: red, green and blue (0..1); a read keeps the
    // alpha component in GetLastAlpha, a write makes the colour opaque.
    void GetEmittedColor(float& r, float& g, float& b);
    void SetEmittedColor(float r, float g, float b);
    void GetAmbientColor(float& r, float& g, float& b);
    void SetAmbientColor(float r, float g, float b);
    void GetDiffuseColor(float& r, float& g, float& b);
    void SetDiffuseColor(float r, float g, float b);
    void GetSpecularColor(float& r, float& g, float& b);
    void SetSpecularColor(float r, float g, float b);
    float GetLastAlpha() const { return m_ColorAlpha; }

    void GetSpecularExponent(float& exponent) const;
    void SetSpecularExponent(float exponent);
    void GetAlpha(float& alpha) const;
    void SetAlpha(float alpha);

    // The rendering core's blend factor and operation numbers (ZERO 0,
    // ONE 1 ... INVBLENDFACTOR 14; ADD 0 ... MAX 4), bounded as the core's
    // enumerations bound any number.
    void SetBlendSrc(uint32_t factor);
    void SetBlendOp(uint32_t operation);
    void SetBlendDst(uint32_t factor);

private:
    oxa::RefPtr<orvo::Effect> m_Effect;
    // The alpha of the colour read last.
    float m_ColorAlpha = 1.0f;
};

} // namespace tavik
