#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>

#include <ozm_tavik/RenderMethodFrame.h>

#include <cstdint>

namespace orvo {
class Device;
}

namespace tavik {

// Draws, while anyone requests it, the depth images of the node's texture
// boxes into a full-size scratch texture (the depth image) that the z-planes
// and the depth of field read. The scratch texture exists from the first
// request to the last release.
class ZBoxRenderMethod : public RenderMethodFrame<ZBoxRenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x49C00237u;
    static constexpr const char* kEditionName = "ZBoxRenderMethod render method";

    void CreateSceneManagers(orvo::RenderGroup* group) override;
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override;
    // Collects the task only while the depth image is requested.
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override;
    // Draws what was collected into the depth image, without depth test or
    // depth writes, and restores the device's targets.
    void FlushOpaque(orvo::RenderGroup* group, void* pass) override;

    // The first request asks the manager for the scratch texture; the last
    // release gives it back. A release without request changes nothing.
    void IncRequestCount();
    void DecRequestCount();
    uint32_t GetRequestCount() const { return m_RequestCount; }
    // The depth image; null while nothing is requested.
    orvo::Texture* GetRenderTarget() const;
    // Clears the depth image to transparent black on `device`, once per
    // frame before the scene is drawn; nothing while it is not requested.
    // A depth image nothing was drawn into since its last clear is left as
    // it is: clearing it again, with its two changes of target, would change
    // no pixel.
    void ClearRenderTarget(orvo::Device* device);

protected:
    friend class orvo::ResourceParameterized;
    ZBoxRenderMethod() = default;
    ~ZBoxRenderMethod() override;

private:
    // Holds the scratch request on the method's behalf.
    class ZBoxRenderMethodAfterEffectDummy : public AfterEffect {
    public:
        const char* Name() const override { return "z_box_rm_dummy"; }
        void Render(orvo::Texture*, orvo::Texture*, nevra::Node*) override {}
    };

    ZBoxRenderMethodAfterEffectDummy m_Requester;
    AfterEffectManager::Request* m_Request = nullptr;
    uint32_t m_RequestCount = 0;
    // The depth image as the last clear left it, and the manager's texture
    // generation then; null once anything may have been drawn into it.
    const orvo::Texture* m_ClearedTarget = nullptr;
    uint32_t m_ClearedGeneration = 0;
};

} // namespace tavik
