#pragma once

#include <selk_renderersorvo/RendererOrvo.h>

#include <selk/Renderer.h>

#include <orvo/SpriteList.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace oxa {
class BoundingVolume;
}
namespace orvo {
class ArraySpriteInfo;
class RenderTask;
class SpriteInfo;
} // namespace orvo

namespace selk_renderer {

// Draws a particle system as one sprite list: a camera-facing quad per live
// particle. The sprite list's own position, colour and sprite-record arrays
// are the storage of the particle channels, so solvers write straight into
// what is drawn; float colours and texture tiles are converted at the end
// of each update. The drawable hangs under the renderer's node as a
// geometric instance of one level holding one render task, drawn with the
// one-texture modulate effect.
class RendererOrvoSprite final : public RendererOrvo, public selk::RendererSprite {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static selk::Renderer* CreateRenderer();
    static void UnRegisterRenderer() {}

    RendererOrvoSprite();
    ~RendererOrvoSprite() override;

    // RendererOrvo
    orvo::Texture* GetTexture() override { return m_Texture.Get(); }
    // A new non-null texture replaces the held one; the effect's texture
    // becomes the one given, null included (the held texture then stays).
    void SetTexture(orvo::Texture* texture) override;
    orvo::Effect* GetEffect() override { return m_Effect.Get(); }
    // Only a one-texture modulate effect is taken; anything else is ignored.
    void SetEffect(orvo::Effect* effect) override;
    void SetBlendingMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst, orvo::_OUTPUTBLENDOP op) override;
    // A global opacity from 0 to 255 over every particle's alpha; the
    // colours are converted again at once.
    virtual void SetBlendingAlpha(uint32_t alpha);

    // selk::Renderer
    selk::RendererPlatformID RendererPlatform() const override { return selk::RendererPlatformOrvo; }
    bool Initialize(uint32_t maxParticleCount) override;
    // Not initialised: texture, size, tiling, billboarding and colour mode.
    selk::Renderer* Clone() override;
    using selk::RendererSprite::OnClone;
    void OnClone(const RendererOrvoSprite* source);
    // The effect record: its "Valid?" and the effect.
    void SerializeAttributes(oxa::Serializer& serializer, selk::ParticleSystem* system) override;
    bool CreateParticleData(uint32_t interfaceId) override;
    void DestroyParticleData(uint32_t interfaceId) override;
    void UnlockParticleData(uint32_t interfaceId) override;
    void BeginUpdate(float timeStep) override;
    void EndUpdate() override;
    void* QueryRendererInterface(uint32_t interfaceId) override;

    // selk::RendererSprite
    void SetDefaultSpriteSize(float width, float height) override;
    void SetCylindricalBillboarding(bool cylindrical) override;

    void SetSortMode(orvo::SpriteList::SortMode mode);

    orvo::SpriteList* GetSpriteList() const { return m_SpriteList.Get(); }
    orvo::RenderTask* GetRenderTask() const { return m_RenderTask.Get(); }
    uint32_t GetMaxParticleCount() const { return m_MaxParticleCount; }
    void GetDefaultSpriteSize(float& width, float& height) const
    {
        width = m_DefaultWidth;
        height = m_DefaultHeight;
    }
    uint32_t GetSpriteInfoLockCount() const { return m_SpriteInfoLockCount; }

protected:
    void LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride,
                           selk::DataAccessType access) override;
    void SetCurParticleCount_(uint32_t count) override;

    void SetupSpriteList();
    bool AllocateSpriteInfo();
    // The counted lock of the sprite records: the first lock begins their
    // modification, the last unlock ends it.
    orvo::SpriteInfo* LockSpriteInfo();
    void UnlockSpriteInfo();
    // Every record of the capacity takes the size.
    void UpdateSpriteSize(float width, float height);
    oxa::BoundingVolume* GetBoundingVolume() const;

private:
    // The packed colours of the first `count` particles rebuilt from the
    // float colours.
    void ConvertColors();
    void BuildTileCoordinates();

    oxa::RefPtr<orvo::RenderTask> m_RenderTask;
    oxa::RefPtr<orvo::Texture> m_Texture;
    oxa::RefPtr<orvo::SpriteList> m_SpriteList;
    oxa::RefPtr<orvo::Effect> m_Effect;
    float m_DefaultWidth = 1.0f;
    float m_DefaultHeight = 1.0f;
    bool m_SpriteInfoAllocated = false;
    uint32_t m_SpriteInfoLockCount = 0;
    orvo::SpriteInfo* m_LockedSpriteInfo = nullptr;
    // Tile index per possible particle; empty while the tile channel has no
    // storage here.
    oxa::Vector<uint8_t> m_Tiles;
    bool m_TilesAllocated = false;
    bool m_TilesDirty = false;
    uint32_t m_MaxParticleCount = 0;
};

} // namespace selk_renderer
