#pragma once

#include <ozm_tavik/GeometryResource.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <cstdint>

namespace orvo {
class ArrayVertexPos;
class ArrayVertexTexCoord;
class Effect;
class Texture;
} // namespace orvo

namespace tavik {

class Video;

// A flat screen-space rectangle drawn over the scene: one two-corner 2-D
// sprite whose effect shows a plain colour, a texture, a video frame or a
// texture through a mask. It builds its own subtree, hangs on the overlay
// layer type (8) and takes no part in picking. Its effect changes class as
// it is given textures: the plain effect becomes a one-texture effect, and
// either becomes a two-texture effect for a mask, each keeping the colours,
// alpha and blend the overlay had.
class GraphicOverlay : public GeometryResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 26;
    static const uint32_t ms_version = 1;
    // The layer node type overlays hang on.
    static constexpr Node::LayerNodeType kLayerNodeType = Node::LAYER_NODE_OVERLAY;

    GraphicOverlay();
    ~GraphicOverlay() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Those of the scene node resource: an overlay is never registered for
    // picking.
    void Activate() override;
    void Deactivate() override;
    // The resource fields, then the region's four floats (left x, top y,
    // right x, bottom y); reading builds the rectangle.
    void Serialize(oxa::Serializer& serializer) override;
    // Exactly six parameters: type, name, then the two corners' x and y.
    // Any other count gives no overlay.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // These act on the overlay's own effect; SetBlendColor sets its
    // emitted colour.
    void SetBlendAlpha(float alpha) override;
    void SetBlendColor(float red, float green, float blue) override;
    void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) override;
    float GetBlendAlpha() override;

    // Moves the corners without changing the stored region.
    void SetRegion(const oxa::Vector2& a, const oxa::Vector2& b);
    // Places the stored region moved by `offset`.
    void OffsetPosition(const oxa::Vector2& offset);
    // Shows the part (0, 1 - v) to (u, 1) of the texture.
    void ScaleUV(float u, float v);
    // Shows the texture mirrored left to right.
    void MirrorVertical();

    void SetTexture(orvo::Texture* texture);
    // The texture of the effect's first stage; null without one.
    orvo::Texture* GetTexture() const;
    // Shows the video's current frame: only the part of its texture that
    // the frame fills.
    void SetVideo(Video* video);
    void SetTextureWithMask(orvo::Texture* texture, orvo::Texture* mask);
    // Replaces the effect the rectangle is drawn with.
    void SetEffect(orvo::Effect* effect);

    orvo::Effect* GetEffect() const { return m_Effect.Get(); }
    orvo::ArrayVertexPos* GetPositions() const { return m_Positions.Get(); }
    orvo::ArrayVertexTexCoord* GetTexCoords() const { return m_TexCoords.Get(); }
    // As given at creation or loading: left x, top y, right x, bottom y.
    const float* GetRegion() const { return m_Region; }

    // A new overlay from corner `a` to corner `b`, hidden.
    static GraphicOverlay* Create(const oxa::Vector2& a, const oxa::Vector2& b);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "overlay"; }
    static Resource* CreateResource() { return new GraphicOverlay(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    // New arrays, sprite, plain effect and render task for the rectangle
    // from `a` to `b`; the overlay is hidden.
    void CreateRegion(const oxa::Vector2& a, const oxa::Vector2& b);
    void SetCorners(const oxa::Vector2& a, const oxa::Vector2& b);
    void SetTexCoords(const oxa::Vector2& first, const oxa::Vector2& second);
    void ConvertToTextured();
    void ConvertToMasked();
    // The effect of the rectangle's render task, and the overlay's.
    void ReplaceEffect(orvo::Effect* effect);

    oxa::RefPtr<orvo::ArrayVertexPos> m_Positions;
    oxa::RefPtr<orvo::Effect> m_Effect;
    oxa::RefPtr<orvo::ArrayVertexTexCoord> m_TexCoords;
    float m_Region[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace tavik
