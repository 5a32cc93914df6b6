#pragma once

#include <selk/DeathList.h>
#include <selk/Renderer.h>
#include <selk/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}

namespace selk {

class Force;
class ForceApplier;
class IAccumulatorV3;
class PSInterface;
class ParticleDataInterfaceBase;
class Solver;

// The base of every particle system. The live particles sit packed at
// indices 0 … count − 1 of every channel; each frame the system resets the
// force accumulator, lets the force appliers add into it, runs its per-frame
// solvers, signals the deaths and replaces or removes the dead while it
// generates new particles toward its target. It owns its channels, death
// list, solvers and renderer; the appliers belong to their forces.
class ParticleSystem : public ResourceParameterized {
public:
    using SolverList = oxa::List<Solver*>;

    ParticleSystem();
    ~ParticleSystem() override;

    static const char* ClassName() { return "selk::ParticleSystem"; }
    const char* GetClassName() const override { return ClassName(); }

    virtual void Shutdown();
    // Returns false, doing nothing, while the system is stopped.
    virtual bool Update(float dt);
    // Stops and empties the system; channels and solvers stay.
    virtual void Reset();
    virtual void Start() { m_Started = true; }
    virtual void Stop() { m_Started = false; }
    // The first plain interface, then data channel, with the identifier.
    virtual PSInterface* GetInterface(uint32_t interfaceID);
    // The interface of a class with its own identifier, as that class.
    template <class Interface>
    Interface* GetInterface()
    {
        return static_cast<Interface*>(GetInterface(Interface::ClassInterfaceID));
    }
    // Registers a channel that the system's own class does not make, such as
    // one a host keeps per particle; the system owns it from here on, and a
    // system already initialised initialises it at once. False, the channel
    // destroyed, for none or for an identifier the system already holds.
    bool AddDataInterface(std::unique_ptr<ParticleDataInterfaceBase> channel);

protected:
    // Creates the derived class's channels and solvers and sets its counts.
    virtual void OnInitialize() = 0;
    // The derived class's own state in a state file; the base has none.
    virtual void SerializeSystemState(oxa::Serializer& serializer);

public:
    virtual RendererTypeID GetNeededRendererType() = 0;

    // False when the maximum count is still 0 after OnInitialize.
    bool Initialize();

    // A snapshot of the live particles: the class, version and counts, then
    // each interface's identifier and payload, the plain interfaces first.
    // Called between frames.
    void SaveSystemState(oxa::Serializer& serializer);
    // Through a native binary writer into a file that replaces `path` only
    // once it is complete. Throws the base library's file exception.
    void SaveSystemState(const char* path);
    // All or nothing: false, the system unchanged, for a count above the
    // maximum or an interface the system lacks. A truncated stream raises the
    // base library's exception, the system unchanged. The class, version and
    // maximum are not compared: another class with the same channels loads.
    bool LoadSystemState(oxa::Serializer& serializer);
    // Either byte order; a header of neither order raises the generic
    // reader's UnknownFormat before the system is touched.
    bool LoadSystemState(const char* path);

    // The system owns the renderer from here on (null: none, the system then
    // runs without display). GetRenderer answers what was set.
    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return m_Renderer; }

    void SetMaxPartCount(uint32_t count) { m_MaxPartCount = count; }
    uint32_t GetMaxPartCount() const { return m_MaxPartCount; }
    // Limited to the maximum count at the time of the call.
    void SetTargetPartCount(uint32_t count);
    uint32_t GetTargetPartCount() const { return m_TargetPartCount; }
    void SetGenerationRate(float rate) { m_GenerationRate = rate; }
    float GetGenerationRate() const { return m_GenerationRate; }
    float GetGenerationTime() const { return m_GenerationTime; }
    void EnableParticleManagement(bool enable) { m_ParticleManagement = enable; }
    bool IsParticleManagementEnabled() const { return m_ParticleManagement; }
    void SetDefaultForce(const oxa::Vector3& force) { m_DefaultForce = force; }
    const oxa::Vector3& GetDefaultForce() const { return m_DefaultForce; }
    void SetNeedDeathSignal(bool need) { m_NeedDeathSignal = need; }
    bool GetNeedDeathSignal() const { return m_NeedDeathSignal; }
    // Valid after Initialize.
    IDeathList::DeathSignal& GetSignalDeathOfParticle() { return m_DeathList->GetSignal(); }
    IDeathList* GetDeathList() const { return m_DeathList; }
    IAccumulatorV3* GetAccumulator() const { return m_Accumulator; }

    uint32_t GetCurPartCount() const { return m_CurPartCount; }
    bool IsInitialized() const { return m_Initialized; }
    bool IsStarted() const { return m_Started; }
    // The origin for an index that is not a live particle, or without a
    // position channel.
    oxa::Vector3 GetParticlePosition(uint32_t index);

    void AddForceApplier(ForceApplier* applier);
    // Removes every occurrence.
    void RemoveForceApplier(ForceApplier* applier);
    // The related force of each applier, in applier order.
    void GetForceList(oxa::Vector<Force*>& out) const;
    const oxa::List<ForceApplier*>& GetForceAppliers() const { return m_ForceAppliers; }

    // A burst outside the frame.
    void EmitParticles(uint32_t count) { GenerateNewParticles(count); }
    // At most up to the maximum count; the emitters set the new particles up.
    // Outside an update (between EndUpdate and the next BeginUpdate) the
    // generation is an update of its own: the channels' views end with it,
    // so the next frame sees the new count.
    void GenerateNewParticles(uint32_t count);
    void ValidateInterfaceData();

    SolverList::const_iterator SolversBegin() const { return m_Solvers.begin(); }
    SolverList::const_iterator SolversEnd() const { return m_Solvers.end(); }
    SolverList::const_iterator EmittersBegin() const { return m_Emitters.begin(); }
    SolverList::const_iterator EmittersEnd() const { return m_Emitters.end(); }
    SolverList::const_iterator UpdateSolversBegin() const { return m_UpdateSolvers.begin(); }
    SolverList::const_iterator UpdateSolversEnd() const { return m_UpdateSolvers.end(); }

    // The counts, rate and generation time of `source`, and a clone of its
    // renderer. Derived classes call it first, then rebuild the rest.
    void OnClone(const ParticleSystem* source);

protected:
    void OnCreate() override;

    // Registers a channel: it is given the renderer, asked to take renderer
    // storage and set to read-write access. The system owns it.
    bool PreInitInterface(ParticleDataInterfaceBase* channel);
    // Registers an interface that holds no per-particle array.
    bool PreInitInterface(PSInterface* interface);
    bool InitAllInterfaces();
    bool InitAllSolvers();

    // Files a solver by its own type; the system owns it.
    void AddSolver(Solver* solver);
    // Files a solver with explicit flags: emitter list, per-frame list.
    void AddSolver(Solver* solver, bool emitter, bool perFrame);
    // Ownership returns to the caller; false for a solver not held.
    bool RemoveSolver(Solver* solver);
    bool DestroySolver(Solver* solver);

    // The derived frame: BeginUpdate, Update, RemoveDeadParticles when
    // management is off, EndUpdate.
    void BeginUpdate(float dt);
    void EndUpdate();
    void ManageParticles(float dt);
    void RemoveDeadParticles();
    void RegenerateDeadParticles();
    void SignalDeadParticles();

    // The renderer the channels are driven through: the one set, or a
    // stand-in that declines every channel and draws nothing.
    Renderer* ActiveRenderer() { return m_Renderer ? m_Renderer : &m_StandInRenderer; }

    IAccumulatorV3* m_Accumulator = nullptr;
    IDeathList* m_DeathList = nullptr;
    oxa::Vector3 m_DefaultForce = oxa::Vector3(0.0f, 0.0f, 0.0f);
    bool m_NeedDeathSignal = false;
    bool m_Started = false;
    bool m_Initialized = false;
    oxa::List<ParticleDataInterfaceBase*> m_DataInterfaces;
    oxa::List<PSInterface*> m_Interfaces;
    oxa::List<ForceApplier*> m_ForceAppliers;
    SolverList m_Solvers;
    SolverList m_Emitters;
    SolverList m_UpdateSolvers;
    uint32_t m_CurPartCount = 0;
    uint32_t m_MaxPartCount = 0;
    bool m_ParticleManagement = false;
    uint32_t m_TargetPartCount = 0;
    float m_GenerationRate = 0.0f;
    float m_GenerationTime = 0.0f;
    int32_t m_SilentDeathIndex = -1;
    Renderer* m_Renderer = nullptr;

private:
    // Between BeginUpdate and EndUpdate.
    bool m_InUpdate = false;
    // Particles were made inside the update after the channels' views were
    // taken over the count before them.
    bool m_ViewsBehindCount = false;

    // What a system without a renderer of its type runs with.
    class StandInRenderer final : public Renderer {
    public:
        bool Initialize(uint32_t maxParticleCount) override { return Renderer::Initialize(maxParticleCount); }
        Renderer* Clone() override { return nullptr; }
        bool CreateParticleData(uint32_t) override { return false; }
        void DestroyParticleData(uint32_t) override {}
        void UnlockParticleData(uint32_t) override {}

    protected:
        void LockParticleData_(uint32_t, void*& data, uint32_t& stride, DataAccessType) override
        {
            data = nullptr;
            stride = 0;
        }
        void SetCurParticleCount_(uint32_t) override {}
    };

    // The death list without the indices of particles that are not live.
    void ForgetDeathsPastCount();
    void EndChannelViews();
    void SetRendererCount() { ActiveRenderer()->SetCurParticleCount(m_CurPartCount); }

    StandInRenderer m_StandInRenderer;
};

} // namespace selk
