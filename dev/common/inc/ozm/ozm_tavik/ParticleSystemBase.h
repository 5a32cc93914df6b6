#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <map>
#include <memory>

namespace oxa {
class Serializer;
} // namespace oxa

namespace selk {
class ParticleSystem;
} // namespace selk

namespace tavik {

// A geometry resource that owns one effects-engine particle system. Systems
// come only from the binary resource files of a context: loading gives the
// resource child resources for the system's emitter ("emitter"), its
// renderer ("renderer") and each of its forces (named after the force), so
// that the logic reaches them by name. A system is hidden and idle from its
// activation until the logic starts it; the engine frame advances it while
// it runs.
class ParticleSystemBase : public GeometryResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 29;

    // A saved state of the particles that the effects engine can load,
    // filed under the key of its name.
    struct SteadyState {
        uint32_t m_Key = 0;
        uint32_t m_Length = 0;
        oxa::Vector<uint8_t> m_Data;
    };

    ParticleSystemBase();
    ~ParticleSystemBase() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Hidden: particles show once started.
    void Activate() override;
    // The effects engine destroys the system.
    void Deactivate() override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }
    // A running system stops and restarts with its context.
    void ResPause() override;
    void ResResume() override;
    void Visible(bool visible) override;
    void RenderWireframe(bool wireframe) override;
    void WriteToColor(bool write) override;

    // A new resource of the same kind with a clone of the system, its
    // forces, layer node type and visibility; null when the system cannot be
    // cloned. The caller owns it.
    virtual ParticleSystemBase* Clone(const char* name) = 0;
    virtual selk::ParticleSystem* GetSelkBaseParticleSystem() const = 0;
    // Initialises the effects-engine system and points the emitter child at
    // the system's emitter.
    virtual void Initialize() = 0;
    // Applies the steady state saved under `name`; nothing when none is.
    virtual void LoadState(const char* name) = 0;
    // Saves the particles to `path` once the system is initialised.
    virtual void SaveState(const char* path) = 0;

    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return m_Running; }
    bool IsPausedByResource() const { return m_PausedByResource; }

    // Files a steady state under its key; a later one with the same key
    // replaces the earlier.
    void AddState(std::unique_ptr<SteadyState> state);
    const SteadyState* FindState(uint32_t key) const;
    size_t GetStateCount() const { return m_SteadyStates.size(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return GeometryResource::Version(); }
    // A system and its children from a binary record; raises the
    // serialiser's exception for a truncated record or an unknown system or
    // force kind.
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // The emitter, renderer and force children of the wrapped system.
    void CreateChildResources();
    // The layer node type that the renderer's kind asks for.
    void ApplyLayerNodeType();
    // The state under the key of `name`, loaded into the system when one is
    // found; a state the effects engine refuses is reported and changes
    // nothing.
    void ApplyState(const char* name);

    void OnDoFrame(uint32_t dt, uint32_t frame);

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<ParticleSystemBase>;

    // Every particle node of a geometry renderer whose particles are not the
    // renderer node's children, up to the particle count.
    template <class F>
    void ForEachDetachedParticleNode(F&& apply);

    FrameSlot m_FrameSlot;
    std::map<uint32_t, std::unique_ptr<SteadyState>> m_SteadyStates;
    bool m_PausedByResource = false;
    bool m_Running = false;
};

} // namespace tavik
