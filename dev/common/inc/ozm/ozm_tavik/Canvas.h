#pragma once

#include <ozm_tavik/Widget2D.h>

namespace orvo {
class Texture;
}

namespace tavik {

class GraphicOverlay;
class Video;

// The widget that shows a picture, a masked picture or a playing video
// stretched over its rectangle, through a graphic overlay it holds as its
// child resource "overlay".
class Canvas : public Widget2D {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 49;
    static const uint32_t ms_version = 1;

    Canvas();
    ~Canvas() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The frame, the picture's resource name, then the children.
    void Serialize(oxa::Serializer& serializer) override;
    // A canvas named in a widget file keeps its defaults: nothing is read.
    void Load(oxa::ParsedSection*, bool) override {}
    void SetBlendAlpha(float alpha) override;
    // Colour and blend reach the overlay only, not the children.
    void SetBlendColor(float red, float green, float blue) override;
    void SetBlendMode(orvo::_OUTPUTBLENDARG source, orvo::_OUTPUTBLENDARG destination) override;
    void Visible(bool visible) override;
    void Render(nevra::NodeVisitorRender* visitor) override;
    void PostRefresh() override;

    void SetTexture(orvo::Texture* texture);
    // The texture file at that path; none when it gives no texture.
    void SetTexture(const char* path);
    void SetTextureWithMask(orvo::Texture* texture, orvo::Texture* mask);
    void SetVideo(Video* video);
    orvo::Texture* GetTexture() const;
    GraphicOverlay* GetOverlay() const { return m_Overlay; }

    // Whether each canvas flushes the camera as soon as it is drawn, so that
    // canvases are drawn in widget order; shared by all canvases.
    static bool SetFlushOnRender(bool flush) { return ms_flushOnRender = flush; }
    static bool IsFlushOnRender() { return ms_flushOnRender; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "canvas"; }
    static Resource* CreateResource() { return new Canvas(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // The picture's resource name and the picture it gives, read as a group.
    void SerializePicture(oxa::Serializer& serializer);

private:
    GraphicOverlay* m_Overlay = nullptr; // a child resource

    static inline bool ms_flushOnRender = true;
};

} // namespace tavik
