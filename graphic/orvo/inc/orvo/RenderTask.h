#pragma once

#include <orvo/CommandList.h>
#include <orvo/Effect.h>
#include <orvo/EnumEvent.h>
#include <orvo/Matrix.h>
#include <orvo/ParameterValue.h>
#include <orvo/Primitive.h>
#include <orvo/RenderState.h>
#include <orvo/SkinningMatrixArray.h>
#include <orvo/SlotStack.h>

#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <cstdint>

namespace orvo {

class Camera;
class ExternalDataContainer;
class Light;
class RenderMethod;

// What the rendering core draws: one primitive drawn with one effect, under
// an optional render state, placed by an optional world matrix, lit by the
// lights activated for it and optionally posed by bone matrices.
//
// A task is compiled into a command list once: its primitive and its effect
// each write their part, and drawing replays the list. The task watches its
// primitive and its effect and recompiles only the part that changed, at the
// next Compile. Values that change every frame (the world matrix, effect
// colours) reach the recorded commands through bindings, never through a
// recompile.
class RenderTask : public Resource {
public:
    // The stages that the next Compile must redo.
    enum DirtyFlag : uint32_t {
        // Something is to be recompiled.
        DIRTY_COMPILE = 1,
        // The primitive's draw object.
        DIRTY_PRIMITIVE = 2,
        // The effect's commands.
        DIRTY_EFFECT = 4,
        DIRTY_ALL = DIRTY_COMPILE | DIRTY_PRIMITIVE | DIRTY_EFFECT
    };

    using EventDescriptor = oxa::DescArg3<void, EnumEvent, const void*, void*>;
    // (event, sender, data): the primitive's and effect's events that the
    // task passes on, with the task as sender.
    using EventSignal = oxa::Signal<EventDescriptor, 1>;
    using CompiledSignal = oxa::Signal<oxa::DescArg1<void, RenderTask*>, 1>;
    using LightVector = Effect::LightVector;

    // A task over `primitive`, which must not be null; a null effect stands
    // for the default effect, a null render state for none. Null when memory
    // is out. The caller takes the first reference.
    static RenderTask* Create(Primitive* primitive, Effect* effect, RenderState* renderState);

    RenderTask(const RenderTask&) = delete;
    RenderTask& operator=(const RenderTask&) = delete;

    static const char* ClassName() { return "orvo::RenderTask"; }
    const char* GetClassName() const override { return ClassName(); }
    // A new task over the source's primitive, effect, render method, world
    // matrix (each cloned with `kind`), external data and lights, with no
    // render state, no command list and no listeners, dirty in every stage;
    // null for another kind or when memory is out.
    Resource* Clone(EnumCloneType kind) override;

    // Setting the current primitive or effect again does nothing; a new one
    // marks its stage dirty.
    void SetPrimitive(Primitive* primitive);
    void SetEffect(Effect* effect);
    // Read when the effect is compiled; marks nothing.
    void SetRenderState(RenderState* renderState);
    // Null, or a method of group 0, puts the task in the default group and
    // keeps no method.
    void SetRenderMethod(RenderMethod* renderMethod);
    // Set by the effect's compiler on the first compile.
    void SetCommandList(CommandList* commandList);
    void SetExternalDataContainer(ExternalDataContainer* container);
    // Null means the identity. The world-matrix parameter follows the matrix
    // from then on.
    void SetWorldMatrix(Matrix* matrix);
    void SetVisible(bool visible) { m_visible = visible; }
    void SetTransparencyPriority(int32_t priority) { m_transparencyPriority = priority; }

    Primitive* GetPrimitive() const { return m_primitive.Get(); }
    Effect* GetEffect() const { return m_effect.Get(); }
    RenderState* GetRenderState() const { return m_renderState.Get(); }
    RenderMethod* GetRenderMethod() const { return m_renderMethod.Get(); }
    Matrix* GetWorldMatrix() const { return m_worldMatrix.Get(); }
    // The world matrix as a parameter that effects bind to.
    F32_4x4& GetWorldMatrixParameter() { return m_worldMatrixParameter; }
    CommandList* GetCommandList() const { return m_commandList.Get(); }
    ExternalDataContainer* GetExternalDataContainer() const { return m_externalDataContainer.Get(); }
    // The bindings that this task's compiled commands keep to parameters.
    SlotStack& GetSlotStackUserData() { return m_slotStackUserData; }
    uint32_t GetGroupIndex() const { return m_groupIndex; }
    bool IsVisible() const { return m_visible; }
    bool IsBlended() const { return m_needsBlending; }
    int32_t GetTransparencyPriority() const { return m_transparencyPriority; }
    // The DirtyFlag bits still to be compiled.
    uint32_t GetDirtyFlags() const { return m_dirtyFlags; }

    // Takes this frame's light activations, then recompiles what is dirty,
    // and tells m_compiledSignal in every case.
    void Compile();
    // Replays the compiled commands on the current back-end device; a task
    // never compiled draws nothing.
    void Render();
    // Starts reading what a walk asks of the task before it culls or picks
    // it: its primitive, in the line that also holds whether it is visible.
    void PrefetchPlacement() const { __builtin_prefetch(&m_primitive); }
    // Starts reading the command list, which Render reads after the task
    // is placed: a task's objects lie far apart, and their reads overlap
    // when asked for early.
    void PrefetchCommandList() const
    {
        const char* list = reinterpret_cast<const char*>(m_commandList.Get());
        if (!list)
            return;
        for (std::size_t offset = 0; offset < sizeof(CommandList); offset += ReplayReads::kLineSize)
            __builtin_prefetch(list + offset);
    }
    // Adds what placing, compiling (when nothing is dirty) and rendering the
    // task read: the task's members that a frame reads, then its command
    // list's replay. A task's objects lie far apart; a camera reads them
    // ahead all at once.
    void AddDrawReads(ReplayReads& reads) const;
    // Tells that a camera started the reads of this task's draw, which comes
    // next: its Compile starts none of its own. The mark is kept outside the
    // task, so that drawing a task writes nothing to it.
    void SetReadAhead() { ms_readAhead = this; }
    // The primitive's sorting depth for `camera` under the world matrix.
    float CalculateBoundingDepthInScreenSpace(Camera* camera);

    // Lights. Whoever places the task tells it, each frame and in a stable
    // order, which lights reach it; its next Compile takes them, and only a
    // change of the set or of its order recompiles the effect. The
    // activations of one task must be followed by that task's Compile before
    // another task's begin: the counters are shared by every task.
    void ActivateLight(Light* light);
    uint32_t GetLightNb() const { return static_cast<uint32_t>(m_lights.size()); }
    // `index` must lie below GetLightNb().
    Light* GetLight(uint32_t index) const { return m_lights[index].Get(); }
    const LightVector& GetLightVector() const { return m_lights; }
    // Puts the shared activation counters back to their start; for a caller
    // that abandons a task's activations without compiling it.
    static void ResetLightActivations()
    {
        ms_curLightIndex = 0;
        ms_lastIndexOk = -1;
    }

    // Skinning. A task whose primitive has skinning parameters has one entry
    // per bone; it is skinned once every entry holds a matrix.
    // Null disconnects the bone. A bone outside the array is refused with a
    // report on the rendering core's category.
    void ConnectSkinningMatrix(int16_t bone, Matrix* matrix);
    // The bone's matrix times its bind-pose matrix; the identity for a bone
    // outside the array or not connected.
    void GetSkinningMatrix(int16_t bone, oxa::Matrix44& result) const;
    // The primitive's bone count; 0 without skinning parameters.
    uint8_t GetSkinningMatrixArraySize() const;
    SkinningMatrixArray* GetSkinningMatrixArray() const { return m_skinningMatrixArray.Get(); }
    bool IsUsingSkinning() const { return m_skinningMatrixArray && m_skinningMatrixArray->IsComplete(); }

    EventSignal m_eventSignal;
    CompiledSignal m_compiledSignal;

private:
    RenderTask(Primitive* primitive, Effect* effect, RenderState* renderState);
    RenderTask(RenderTask* source, EnumCloneType kind);
    ~RenderTask() override;

    void BindSlots();
    void MarkDirty(uint32_t flags) { m_dirtyFlags |= flags | DIRTY_COMPILE; }
    void ComputeNeedsBlending();
    void ConnectMatrix();
    void OnSignalFromPrimitive(EnumEvent event, const void* sender, void* data);
    void OnSignalFromEffect(EnumEvent event, const void* sender, void* data);
    // This frame's activations differ from the compiled lights: marks the
    // effect dirty when the back end wants it recompiled, and keeps the new
    // list.
    void TakeChangedLights();
    // Recompiles the stages that are dirty.
    void CompileChanges();
    void RecompactLightVector();
    void SetupSkinningMatrixArray();

    using EventSlot = EventDescriptor::FunctionMember<RenderTask>;
    using MatrixSlot = oxa::DescArg1<void, const oxa::Matrix44&>::FunctionMember<F32_4x4>;

    static inline uint32_t ms_curLightIndex = 0;
    static inline int32_t ms_lastIndexOk = -1;
    // The task a camera read ahead for its coming draw.
    static inline const RenderTask* ms_readAhead = nullptr;

    bool m_needsBlending = false;
    uint32_t m_groupIndex = 0;
    bool m_visible = true;
    int32_t m_transparencyPriority = 0;
    uint32_t m_dirtyFlags = DIRTY_ALL;
    oxa::RefPtr<RenderState> m_renderState;
    oxa::RefPtr<Primitive> m_primitive;
    oxa::RefPtr<RenderMethod> m_renderMethod;
    oxa::RefPtr<Matrix> m_worldMatrix;
    oxa::RefPtr<Effect> m_effect;
    LightVector m_lights;
    uint32_t m_compiledLightNb = 0;
    oxa::RefPtr<CommandList> m_commandList;
    SlotStack m_slotStackUserData;
    oxa::RefPtr<ExternalDataContainer> m_externalDataContainer;
    oxa::RefPtr<SkinningMatrixArray> m_skinningMatrixArray;
    F32_4x4 m_worldMatrixParameter;
    MatrixSlot m_worldMatrixSlot;
    EventSlot m_primitiveSlot;
    EventSlot m_effectSlot;
};

} // namespace orvo
