#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>

#include <orvo/RenderMethod.h>

#include <cstdint>

namespace orvo {
class Device;
}

namespace tavik {

// Draws, while anyone requests it, the depth images of the node's texture
// boxes into a full-size scratch texture (the depth image) that the z-planes
// and the depth of field read. The scratch texture exists from the first
// request to the last release.
class ZBoxRenderMethod : public orvo::RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x49C00237u;

    static orvo::ResourceParameterized* Create() { return CreateInstance<ZBoxRenderMethod>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "ZBoxRenderMethod render method"; }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }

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
    void ClearRenderTarget(orvo::Device* device);

    static inline orvo::ParameterList ms_parameterList;

protected:
    friend class orvo::ResourceParameterized;
    ZBoxRenderMethod();
    ~ZBoxRenderMethod() override;

    void DefineParameters() override {}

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
};

} // namespace tavik
