#pragma once

#include <orvo/ExternalData.h>
#include <orvo/ParameterList.h>
#include <orvo/RenderMethod.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {
class Effect;
class RenderTask;
} // namespace orvo

namespace tavik {

// What a geometry resource attaches to each render task of its subtree: the
// flags its render method sorts by, and the untouched vertex data that the
// ripple and vertex-alpha code start again from.
class GeometryExternalData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x49C00128u;

    GeometryExternalData() = default;
    GeometryExternalData(const GeometryExternalData&) = delete;
    GeometryExternalData& operator=(const GeometryExternalData&) = delete;

    static const char* ClassName() { return "GeometryExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    bool IsWritingToColor() const { return m_writeToColor; }
    void WriteToColor(bool write) { m_writeToColor = write; }
    bool IsRenderingWireframe() const { return m_wireframe; }
    void RenderWireframe(bool wireframe) { m_wireframe = wireframe; }
    bool IsSortedUsingPriority() const { return m_sortUsingPriority; }
    void SortUsingPriority(bool sort) { m_sortUsingPriority = sort; }

    // The ripple code's rest positions, owned from now on (general allocator).
    void SetRippleVertexPosInitial(oxa::Vector3* positions);
    oxa::Vector3* GetRippleVertexPosInitial() const { return m_rippleVertexPosInitial; }

    // The vertex colours as they were before the first alpha modulation.
    uint32_t GetSavedVertexColorCount() const { return m_savedVertexColorCount; }
    const oxa::ColorPacked* GetSavedVertexColors() const { return m_savedVertexColors; }
    // Copies `count` colours; false (nothing kept) when memory is out.
    bool SaveVertexColors(const oxa::ColorPacked* colors, uint32_t count);

    // The task that draws the owner's primitive with `wireframe` in the
    // wireframe pass: scene managers replay a task's commands when they
    // flush, so the owner cannot lend its own task with its effect swapped.
    // Made on first use; follows the owner's primitive, state and matrix.
    orvo::RenderTask* GetWireframeTask(orvo::RenderTask* owner, orvo::Effect* wireframe);

protected:
    ~GeometryExternalData() override;

private:
    bool m_writeToColor = true;
    bool m_wireframe = false;
    bool m_sortUsingPriority = false;
    oxa::Vector3* m_rippleVertexPosInitial = nullptr;
    oxa::ColorPacked* m_savedVertexColors = nullptr;
    uint32_t m_savedVertexColorCount = 0;
    oxa::RefPtr<orvo::RenderTask> m_wireframeTask;
};

// The render method of geometry resources: tasks that must not write colour
// (depth-only masks) first, then opaque tasks, blended or priority-sorted
// tasks in depth and priority order, and a wireframe copy of the tasks that
// ask for one, drawn over the opaque pass.
class GeometryRenderMethod final : public orvo::RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x49C00126u;

    // The group's scene managers, by slot.
    enum Slot : uint32_t {
        SLOT_OPAQUE = 0,
        SLOT_NO_COLOR_WRITE = 1,
        SLOT_SORTED = 2,
        SLOT_WIREFRAME = 3,
    };

    static orvo::ResourceParameterized* Create() { return CreateInstance<GeometryRenderMethod>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "Geometry render method (can also render wireframe)"; }

    GeometryRenderMethod();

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
    void FlushTransparent(orvo::RenderGroup* group, void* pass) override;

    // The white unlit effect of the wireframe pass, made on first need.
    orvo::Effect* GetWireframeEffect();

    static inline orvo::ParameterList ms_parameterList;

protected:
    ~GeometryRenderMethod() override;
    void DefineParameters() override {}

private:
    oxa::RefPtr<orvo::Effect> m_wireframeEffect;
};

} // namespace tavik
