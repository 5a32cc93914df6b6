#pragma once

#include <ozm_tavik/OffsetProvider.h>

namespace tavik {

class InteractiveOffsetProvider;
class TextureAlignedOffsetProvider;

// Periodic waves everywhere and cursor ripples on top of them on the bottom
// face, over a state's two providers (neither owned). Every face is drawn.
class CombineOffsetProvider : public OffsetProvider {
public:
    static const ozm_base::Class ms_class;

    CombineOffsetProvider(TextureAlignedOffsetProvider* textureAligned, InteractiveOffsetProvider* interactive);

    const ozm_base::Class* GetType() const override { return &ms_class; }

    void Init(float cubeHalfExtent, uint32_t faceSize) override;
    void Clear() override;
    void UpdateBegin() override;
    void UpdateEnd() override;
    void Update(WaterRLERegion* region, FaceRaster* raster) override;
    bool Update(WaterFace* face) override;
    void Delta(uint32_t milliseconds) override;

    bool IsBottom() const { return m_Bottom; }
    TextureAlignedOffsetProvider* GetTextureAligned() const { return m_TextureAligned; }
    InteractiveOffsetProvider* GetInteractive() const { return m_Interactive; }

private:
    TextureAlignedOffsetProvider* m_TextureAligned;
    InteractiveOffsetProvider* m_Interactive;
    bool m_Bottom = false;
};

} // namespace tavik
