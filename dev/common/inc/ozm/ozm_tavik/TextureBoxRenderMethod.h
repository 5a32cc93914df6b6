#pragma once

#include <ozm_tavik/RenderMethodFrame.h>
#include <ozm_tavik/TextureBoxSliceExternalData.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace tavik {

// The render method of every texture-box slice task. It sorts the tasks of
// a group by their slice type into four scene managers and draws them at
// the transparent flush: the light-map slices into the light-map target,
// then the colour slices, then the panels drawn into slices (colour only,
// the slice's alpha kept), then the mask slices into the mask target. A
// target left null draws its slices where the device draws.
class TextureBoxRenderMethod : public RenderMethodFrame<TextureBoxRenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x59700072u;
    static constexpr const char* kEditionName = "Texture box render method";
    // Scene managers by slice type.
    static constexpr uint32_t kSceneManagerCount = 4;

    void CreateSceneManagers(orvo::RenderGroup* group) override;
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override;
    // A task without slice data is drawn as a colour slice.
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override;
    void FlushTransparent(orvo::RenderGroup* group, void* pass) override;

    // Each keeps one counted reference, letting the previous one go.
    void SetLightmapRenderTarget(orvo::Texture* texture) { m_LightmapRenderTarget = texture; }
    void SetMaskRenderTarget(orvo::Texture* texture) { m_MaskRenderTarget = texture; }
    orvo::Texture* GetLightmapRenderTarget() const { return m_LightmapRenderTarget.Get(); }
    orvo::Texture* GetMaskRenderTarget() const { return m_MaskRenderTarget.Get(); }
    void ClearMasksWereRendered() { m_MasksWereRendered = false; }
    // Whether a flush drew mask slices into the mask target since the last
    // ClearMasksWereRendered.
    bool MasksWereRendered() const { return m_MasksWereRendered; }

protected:
    friend class orvo::ResourceParameterized;
    TextureBoxRenderMethod() = default;
    ~TextureBoxRenderMethod() override = default;

private:
    // Draws the scene manager of `type`; into `target` (cleared first, even
    // when there is nothing to draw) when there is one.
    void FlushToRenderTarget(eTextureBoxSliceType type, orvo::Texture* target, orvo::RenderGroup* group, void* pass);

    oxa::RefPtr<orvo::Texture> m_LightmapRenderTarget;
    oxa::RefPtr<orvo::Texture> m_MaskRenderTarget;
    bool m_MasksWereRendered = false;
};

} // namespace tavik
