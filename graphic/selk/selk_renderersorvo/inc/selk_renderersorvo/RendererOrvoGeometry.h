#pragma once

#include <selk_renderersorvo/IColorSetter.h>
#include <selk_renderersorvo/RendererOrvo.h>

#include <selk/Renderer.h>

#include <base/ContainerAllocator.h>
#include <base/Quaternion.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk_renderer {

// Shows each particle as a scene subtree: one node per possible particle
// holding a clone of a reference model, placed every update at the
// particle's position with its orientation and scale, shown or hidden by the
// particle count and coloured through the owner's colour setter. It answers
// no renderer interface and ignores texture, effect and blending requests.
class RendererOrvoGeometry final : public RendererOrvo, public selk::Renderer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr selk::RendererTypeID ClassRendererType = selk::RendererTypeGeometry;

    static selk::Renderer* CreateRenderer();

    RendererOrvoGeometry();
    ~RendererOrvoGeometry() override;

    // RendererOrvo: nothing to texture, no effect, no blending.
    orvo::Texture* GetTexture() override { return nullptr; }
    void SetTexture(orvo::Texture*) override {}
    orvo::Effect* GetEffect() override { return nullptr; }
    void SetEffect(orvo::Effect*) override {}
    void SetBlendingMode(orvo::_OUTPUTBLENDARG, orvo::_OUTPUTBLENDARG, orvo::_OUTPUTBLENDOP) override {}

    // selk::Renderer
    selk::RendererTypeID RendererType() const override { return ClassRendererType; }
    selk::RendererPlatformID RendererPlatform() const override { return selk::RendererPlatformOrvo; }
    bool Initialize(uint32_t maxParticleCount) override;
    void Shutdown() override;
    // Takes the colour mode only: not the model, the placement of the
    // particle nodes nor the colour setter.
    selk::Renderer* Clone() override;
    using selk::Renderer::OnClone;
    void OnClone(const RendererOrvoGeometry* source);
    bool CreateParticleData(uint32_t interfaceId) override;
    void DestroyParticleData(uint32_t interfaceId) override;
    void UnlockParticleData(uint32_t interfaceId) override;
    void BeginUpdate(float timeStep) override;
    void EndUpdate() override;

    void SetReferenceModel(nevra::Node* model);
    nevra::Node* GetReferenceModel() const { return m_ReferenceModel.Get(); }
    // Every particle node's geometry becomes a new clone of the model.
    void UpdateReferenceModel();
    // Particle node `index` holds `geometry` alone (the node itself when it
    // hangs nowhere, else a clone). An index past the capacity does nothing.
    void SetParticleGeometry(uint32_t index, nevra::Node* geometry);
    // Both answer the node holding particle `index`'s geometry; null for an
    // index past the capacity.
    nevra::Node* GetParticleGeometry(uint32_t index) const { return GetChild(index); }
    nevra::Node* GetChild(uint32_t index) const;
    uint32_t GetChildrenCount() const;

    // While true the particle nodes are the renderer node's children; while
    // false the renderer holds them and they hang where the owner puts them.
    void SetParticlesChildOfRenderer(bool childOfRenderer);
    bool IsParticlesChildOfRenderer() const { return m_ParticlesChildOfRenderer; }

    // Not owned: it must outlive its use.
    void SetColorSetter(IColorSetter* setter) { m_ColorSetter = setter; }
    IColorSetter* GetColorSetter() const { return m_ColorSetter; }

    uint32_t GetMaxParticleCount() const { return m_MaxParticleCount; }

protected:
    void LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride,
                           selk::DataAccessType access) override;
    void SetCurParticleCount_(uint32_t count) override;

private:
    // Particle node `index`, which must lie below the number of nodes.
    nevra::Node* ParticleNode(uint32_t index) const;
    uint32_t ParticleNodeCount() const;
    void ApplyVisibility();
    void ApplyColors(uint32_t count);
    void ApplyTransforms(uint32_t count);

    uint32_t m_MaxParticleCount = 0;
    oxa::RefPtr<nevra::Node> m_ReferenceModel;
    bool m_VisibilityDirty = false;
    oxa::Vector<oxa::Vector3> m_Positions;
    oxa::Vector<oxa::Quaternion> m_Orientations;
    oxa::Vector<oxa::Vector3> m_Scales;
    bool m_HasPositions = false;
    bool m_HasOrientations = false;
    bool m_HasScales = false;
    oxa::Vector<oxa::ColorPacked> m_PackedColors;
    IColorSetter* m_ColorSetter = nullptr;
    bool m_ParticlesChildOfRenderer = true;
    oxa::Vector<oxa::RefPtr<nevra::Node>> m_ParticleNodes;
};

} // namespace selk_renderer
