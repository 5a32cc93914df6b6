#pragma once

#include <selk/ParticleElements.h>

#include <orvo/ParameterRenderEnum.h>

#include <base/AllocationOperators.h>
#include <base/ColorPacked.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace nevra {
class Node;
}
namespace orvo {
class Effect;
class Texture;
} // namespace orvo

namespace selk_renderer {

// The engine side shared by the renderers of this library: the renderer's own
// scene node (its drawable content hangs under it), float colour storage with
// its conversion to packed colours (red, green and blue, or hue, saturation
// and value), a blending alpha, and the texture, effect and blending requests
// the owner of a particle system reaches through
// QueryRendererInterface(selk::RendererPlatformOrvo).
class RendererOrvo {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    RendererOrvo(const RendererOrvo&) = delete;
    RendererOrvo& operator=(const RendererOrvo&) = delete;
    virtual ~RendererOrvo();

    virtual orvo::Texture* GetTexture() = 0;
    virtual void SetTexture(orvo::Texture* texture) = 0;
    virtual orvo::Effect* GetEffect() = 0;
    virtual void SetEffect(orvo::Effect* effect) = 0;
    virtual void SetBlendingMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst, orvo::_OUTPUTBLENDOP op) = 0;

    // Called by each renderer's Initialize after the effects-engine side.
    void Initialize();
    // The colour mode only: blending alpha, node, colours, texture and effect
    // stay the clone's own.
    void OnClone(const RendererOrvo* source);

    // `count` white elements with both change bits set; false (and no
    // storage) when the memory cannot be had.
    bool CreateColorParticleData(uint32_t count);
    void DestroyColorParticleData();
    // Hands the float colours out for writing: the next conversion runs.
    void LockColorParticleData(void*& data, uint32_t& stride);
    // Converts the changed elements among the first `count` from hue,
    // saturation and value into `out`, and clears their change bits.
    void ConvertHsvToRgb(oxa::ColorPacked* out, uint32_t count);

    bool IsColorHSV() const { return m_ColorHSV; }
    void IsColorHSV(bool hsv) { m_ColorHSV = hsv; }
    uint32_t GetBlendingAlpha() const { return m_BlendingAlpha; }
    // The float colours, null while the channel has no storage here.
    const selk::ColorRGBAF* GetColorParticleData() const { return m_Colors; }

    nevra::Node* GetNode() const { return m_Node.Get(); }
    void GetLocalMatrix(oxa::Matrix44& out) const;
    void GetGlobalMatrix(oxa::Matrix44& out) const;
    void SetLocalMatrix(const oxa::Matrix44& matrix);

    // A file that cannot be loaded passes null on.
    void SetTextureFromFile(const char* path);
    // Moves the renderer's node under `parent` (a valid node), away from
    // the father it had; its own node as parent changes nothing.
    void SetParentNode(nevra::Node* parent);

    // Gathers the nodes of the renderers of every particle system bound to
    // the subtree of `root` (through its external data) that hang nowhere,
    // and hangs them under `target`, or under `root` when `target` is null.
    static void LinkRendererNodes(nevra::Node* root, nevra::Node* target);
    // The factory's unregister function of the geometry renderer: nothing
    // to undo.
    static void UnRegisterRenderer() {}

    // A float colour channel value as a byte: x × 255 truncated toward zero
    // through a 32-bit integer, low 8 bits kept (so 1.5 wraps); not a number
    // and values past that integer's range give 0.
    static uint8_t ByteFromFloat(float value) { return ByteFromProduct(value * 255.0f); }
    // The same truncation of a value already scaled to bytes.
    static uint8_t ByteFromProduct(float scaled);

protected:
    // The single-precision 1/255 the blending alpha is scaled by.
    static constexpr float kBlendingAlphaScale = 0.003921569f;

    RendererOrvo();

    bool IsColorFloatDirty() const { return m_ColorFloatDirty; }
    void IsColorFloatDirty(bool dirty) { m_ColorFloatDirty = dirty; }
    void SetBlendingAlphaValue(uint32_t alpha) { m_BlendingAlpha = alpha; }
    selk::ColorRGBAF* GetColors() { return m_Colors; }
    void SetNode(nevra::Node* node);

    // The display colour of an element in RGB mode, its alpha under the
    // blending alpha; the change bits are not looked at.
    oxa::ColorPacked PackRgb(const selk::ColorRGBAF& color) const;
    // PackRgb of the first `count` elements into `out`.
    void PackRgb(oxa::ColorPacked* out, uint32_t count) const;
    // Red in the top byte, then green, blue and alpha in the low byte.
    static oxa::ColorPacked PackBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
    {
        return oxa::ColorPacked((uint32_t{red} << 24) | (uint32_t{green} << 16) | (uint32_t{blue} << 8) | alpha);
    }

private:
    oxa::RefPtr<nevra::Node> m_Node;
    selk::ColorRGBAF* m_Colors = nullptr;
    bool m_ColorFloatDirty = false;
    bool m_ColorHSV = false;
    uint32_t m_BlendingAlpha = 255;
    oxa::Vector<selk::ColorRGBAF> m_ColorStorage;
};

} // namespace selk_renderer
