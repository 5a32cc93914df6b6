#pragma once

#include <orvo/RenderMethod.h>

#include <cstdint>

namespace tavik {

// Writes the z-planes into the depth buffer: each plane task received in a
// frame gets a scene manager of its own and is drawn with an alpha test
// against its own reference, so that it writes depth only where the depth
// image says the scenery stands nearer than the plane.
class ZPlanesRenderMethod : public orvo::RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x49C00234u;
    static constexpr uint32_t kMaxPlanes = 10;

    static orvo::ResourceParameterized* Create() { return CreateInstance<ZPlanesRenderMethod>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "ZPlanesRenderMethod render method"; }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }

    void CreateSceneManagers(orvo::RenderGroup* group) override;
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override;
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override;
    void FlushOpaque(orvo::RenderGroup* group, void* pass) override;

    // Whether the planes also colour the pixels they pass (red), to show them.
    void ShowPlanes(bool show) { m_ShowPlanes = show; }
    bool IsShowingPlanes() const { return m_ShowPlanes; }
    // The plane tasks received since the last flush.
    uint32_t GetTaskCount() const { return m_TaskCount; }

    static inline orvo::ParameterList ms_parameterList;

protected:
    friend class orvo::ResourceParameterized;
    ZPlanesRenderMethod();
    ~ZPlanesRenderMethod() override = default;

    void DefineParameters() override {}

private:
    uint32_t m_TaskCount = 0;
    uint8_t m_DepthAlphaRefs[kMaxPlanes] = {};
    bool m_ShowPlanes = false;
};

} // namespace tavik
