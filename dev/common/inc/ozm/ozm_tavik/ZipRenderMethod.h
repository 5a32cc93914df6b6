#pragma once

#include <orvo/RenderMethod.h>

#include <cstdint>

namespace tavik {

// The render method of the zip bar's thumbnails: while the bar scrolls, the
// slot images are drawn only inside its stencil mask.
class ZipRenderMethod : public orvo::RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x49C000B6u;

    static orvo::ResourceParameterized* Create() { return CreateInstance<ZipRenderMethod>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "Zip render method when scrolling"; }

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
    void FlushTransparent(orvo::RenderGroup* group, void* pass) override;

    void Init() { m_Scrolling = false; }
    void SetScrolling(bool scrolling) { m_Scrolling = scrolling; }
    bool IsScrolling() const { return m_Scrolling; }

    static inline orvo::ParameterList ms_parameterList;

protected:
    friend class orvo::ResourceParameterized;
    ZipRenderMethod();
    ~ZipRenderMethod() override = default;

    void DefineParameters() override {}

private:
    bool m_Scrolling = false;
};

} // namespace tavik
