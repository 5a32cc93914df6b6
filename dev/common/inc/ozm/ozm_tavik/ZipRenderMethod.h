#pragma once

#include <ozm_tavik/RenderMethodFrame.h>

#include <cstdint>

namespace tavik {

// The render method of the zip bar's thumbnails: while the bar scrolls, the
// slot images are drawn only inside its stencil mask. Tasks reach its four
// scene managers by the bar's tag (ZipExternalData): slot images, the mask
// (only while scrolling), a spare pass and the overlays.
class ZipRenderMethod : public RenderMethodFrame<ZipRenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x49C000B6u;
    static constexpr const char* kEditionName = "Zip render method when scrolling";

    void CreateSceneManagers(orvo::RenderGroup* group) override;
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override;
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override;
    void FlushTransparent(orvo::RenderGroup* group, void* pass) override;

    // The pass a task is tagged for (ZipExternalData::Type), kUntagged for a
    // task without the tag.
    static constexpr uint32_t kUntagged = 4;
    static uint32_t GetExternalDataType(const orvo::RenderTask* task);

    void Init() { m_Scrolling = false; }
    void SetScrolling(bool scrolling) { m_Scrolling = scrolling; }
    bool IsScrolling() const { return m_Scrolling; }

protected:
    friend class orvo::ResourceParameterized;
    ZipRenderMethod() = default;
    ~ZipRenderMethod() override = default;

private:
    bool m_Scrolling = false;
};

} // namespace tavik
