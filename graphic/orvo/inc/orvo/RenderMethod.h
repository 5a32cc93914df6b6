#pragma once

#include <orvo/ResourceParameterized.h>

#include <cstdint>

namespace orvo {

class RenderGroup;
class RenderTask;

// Decides how a render group renders and flushes the render tasks given to
// it. Every render method created through the resource factory gets a
// number from the render-method manager, under which each camera keeps one
// render group for it. A method holds only the number it was given: copies
// get their own, and a method that was never registered returns none.
class RenderMethod : public ResourceParameterized {
public:
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    static const char* ClassName() { return "orvo::RenderMethod"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED answers the method itself; CLONE_DEEP a new method of the
    // same class made through the factory (so with a number of its own) and
    // given this method's parameters; null otherwise.
    Resource* Clone(EnumCloneType kind) override;

    // Gives a new render group of this method its scene managers.
    virtual void CreateSceneManagers(RenderGroup* group) = 0;
    virtual void Render(RenderGroup* group, RenderGroup* source) = 0;
    // Takes one render task into the group's scene managers.
    virtual void Render(RenderGroup* group, RenderTask* task) = 0;
    virtual void FlushOpaque(RenderGroup*, void*) {}
    virtual void FlushTransparent(RenderGroup*, void*) {}
    // Purges every scene manager of the group, in index order.
    virtual void Purge(RenderGroup* group);

    // The manager's number for this method, or kNoIndex.
    uint32_t GetGroupIndex() const { return m_groupIndex; }

protected:
    RenderMethod() = default;
    // Returns the number to the manager.
    ~RenderMethod() override;

    // A method made by the factory registers itself.
    void OnCreate() override { RegisterToManager(); }
    void RegisterToManager();
    // Adds the centre of the task's primitive, placed by the task's world
    // matrix, to a group other than the default group, which sorts nested
    // groups by these centres.
    static void AddCenterPositionToGroup(RenderGroup* group, RenderTask* task);

private:
    uint32_t m_groupIndex = kNoIndex;
};

} // namespace orvo
