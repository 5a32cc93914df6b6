#pragma once

// The configurable particle system: a caller fills parameter records through
// setters (emitter, opacity, colour, life stages, gravity, orbits, bounce and
// death planes), and initialisation turns them into channels and solvers in
// a fixed order. The records are read only then, apart from the colour and
// the gravity. The sprite and geometry systems are its concrete classes.

#include <selk_partsyslib/SLifeStageInterpolator.h>

#include <selk/EShape.h>
#include <selk/ParticleSystem.h>
#include <selk/Randomizer.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Plane.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {
class SDeathPlane;
class SLife;
class SOrbital;
} // namespace selk

namespace selk_partsyslib {

class PSGenericBase : public selk::ParticleSystem {
public:
    struct EmitterParams {
        uint32_t m_ShapeType = selk::EShape::ShapePoint; // above 8: no emitter
        float m_PositionParams[3] = {0.0f, 0.0f, 0.0f};
        uint32_t m_VelocityType = selk::EShape::VelocityAxis;
        selk::VariableData<float> m_Speed{0.0f, 1.0f};
        float m_VelocityAngles[2] = {0.0f, 0.0f};
        oxa::Matrix44 m_GlobalMatrix = oxa::Matrix44::Identity;
    };

    // The value of one attribute at birth, maturity and death, drawn per
    // component from each range.
    template <selk::StageInterpolatedValue N>
    struct LifeStageRecord {
        using Range = selk::VariableData<typename selk::StageTraits<N>::Value>;
        Range m_Birth{};
        Range m_Life{};
        Range m_Death{};
        bool m_Interpolate = false; // towards the life value while growing, the death value while dying
        bool m_Enabled = false;     // no channel and no interpolator unless set
    };
    template <selk::StageInterpolatedValue N>
    struct LifeStageParameters : LifeStageRecord<N> {};

    struct BouncePlaneParams {
        bool m_Enabled = false; // kept for the data; every stored record bounces
        oxa::Plane m_Plane;
        float m_SpeedLossFactor = 0.0f;
    };
    struct DeathPlaneParams {
        bool m_Enabled = false;
        bool m_KillParticles = false;
        oxa::Vector<oxa::Plane> m_Planes;
    };
    struct OrbitalParams {
        bool m_Enabled = false;
        selk::VariableData<float> m_Speed{};
        selk::VariableData<float> m_Radius{};
        bool m_Orient = false;
        float m_NewGoalInterval = 0.0f;
        float m_NewGoalAxisAdjust = 0.0f;
        bool m_ChangeOrbitalForces = false;
        selk::VariableData<float> m_ChangeOfOrbitTime{};
        uint32_t m_NbrOfOrbitalForces = 0;
    };

    void Shutdown() override;
    bool Update(float dt) override;

    void SetEmitterParams(const EmitterParams& params) { m_EmitterParams = params; }
    selk::EShape* GetEmitter() const { return m_Emitter; }

    void SetHasLifeTime(bool has) { m_HasLifeTime = has; }
    bool GetHasLifeTime() const { return m_HasLifeTime; }
    // The growth time is the whole life when there are no life stages.
    void SetLifeStagesTime(const selk::VariableData<float>& growthTime, const selk::VariableData<float>& lifeTime,
                           const selk::VariableData<float>& dyingTime);
    selk::SLife* GetLifeSolver() const { return m_LifeSolver; }

    void SetOpacityParams(const LifeStageParameters<selk::StageOpacity>& params) { m_OpacityParams = params; }
    // A running colour interpolator takes the new birth colour at once, so
    // that particles born from then on have it; living ones keep theirs.
    void SetColorParams(const LifeStageParameters<selk::StageColor>& params);
    LifeStageParameters<selk::StageColor> GetColorParams() const { return m_ColorParams; }
    // Whether the colour triple holds hue, saturation and value, for the
    // system's clients and renderer; the system treats it alike either way.
    void IsColorHSV(bool hsv) { m_IsColorHSV = hsv; }
    bool GetIsColorHsv() const { return m_IsColorHSV; }

    void KeepScaleRatio(bool keep) { m_KeepScaleRatio = keep; }
    // Also the system's default force, at once.
    void SetGravity(const oxa::Vector3& gravity);

    void SetOrbitalParams(const OrbitalParams& params) { m_OrbitalParams = params; }
    selk::SOrbital* GetOrbitalSolver() const { return m_OrbitalSolver; }

    // Ignored once the system is initialised.
    void AddBounceParams(const BouncePlaneParams& params);
    // Replaces a stored record; planes already made keep their settings.
    void SetBounceParams(const uint32_t& index, const BouncePlaneParams& params);
    uint32_t GetNumBounceParams() const { return static_cast<uint32_t>(m_BounceParams.size()); }

    void SetDeathPlaneParams(const DeathPlaneParams& params);
    selk::SDeathPlane* GetDeathPlaneSolver() const { return m_DeathPlaneSolver; }

    // Lists a live particle for death; an index past them is ignored.
    void KillParticle(uint32_t index);
    // The same, leaving the particle out of this frame's death signal (only
    // the last particle so killed in a frame is left out).
    void KillParticleSilently(uint32_t index);

    // The configuration of `source`; its bounce records only while this
    // system is not initialised.
    void OnClone(const PSGenericBase* source);

protected:
    PSGenericBase() = default;

    void OnCreate() override;
    void OnInitialize() override;

    virtual void CreateOptionalElements();
    // True when at least one record was stored.
    virtual bool CreateBounceElements();
    virtual void CreateBounceElement(const BouncePlaneParams& params);

    // Registers a channel of the class unless the system has one.
    template <class Channel>
    void EnsureChannel()
    {
        if (GetInterface<Channel>())
            return;
        if (Channel* channel = new Channel())
            PreInitInterface(channel);
    }
    // A solver filed as the answers say, whatever its own type; null when
    // memory is exhausted.
    template <class S>
    S* CreateSolver(bool emitter, bool perFrame)
    {
        S* solver = new S();
        if (solver)
            AddSolver(solver, emitter, perFrame);
        return solver;
    }
    // The interpolator of an enabled record, with its value channel and, when
    // interpolating, its rate channel; null for a record not enabled.
    template <selk::StageInterpolatedValue N>
    selk::SLifeStageInterpolator<N>* CreateStageInterpolator(const LifeStageParameters<N>& params);

    bool m_KeepScaleRatio = true;
    OrbitalParams m_OrbitalParams;

private:
    void CreateEmitter();

    LifeStageParameters<selk::StageColor> m_ColorParams;
    selk::SLifeStageInterpolator<selk::StageColor>* m_ColorInterpolator = nullptr;
    bool m_IsColorHSV = false;
    LifeStageParameters<selk::StageOpacity> m_OpacityParams;
    bool m_HasLifeTime = false;
    selk::VariableData<float> m_GrowthTime{};
    selk::VariableData<float> m_LifeTime{};
    selk::VariableData<float> m_DyingTime{};
    selk::SLife* m_LifeSolver = nullptr;
    oxa::Vector3 m_Gravity = oxa::Vector3(0.0f, 0.0f, 0.0f);
    selk::SOrbital* m_OrbitalSolver = nullptr;
    oxa::List<BouncePlaneParams> m_BounceParams;
    bool m_DeathPlaneEnabled = false;
    bool m_KillParticles = false;
    oxa::Vector<oxa::Plane> m_DeathPlanes;
    selk::SDeathPlane* m_DeathPlaneSolver = nullptr;
    selk::EShape* m_Emitter = nullptr;
    EmitterParams m_EmitterParams;
};

// Sprite sizes: factors of the sprite size that the system fills in itself.
template <>
struct PSGenericBase::LifeStageParameters<selk::StageSpriteSize> : LifeStageRecord<selk::StageSpriteSize> {
    float m_SpriteWidth = 0.0f;
    float m_SpriteHeight = 0.0f;
    bool m_KeepRatio = false;
};

template <>
struct PSGenericBase::LifeStageParameters<selk::StageScale3D> : LifeStageRecord<selk::StageScale3D> {
    bool m_KeepRatio = false;
};

template <selk::StageInterpolatedValue N>
selk::SLifeStageInterpolator<N>* PSGenericBase::CreateStageInterpolator(const LifeStageParameters<N>& params)
{
    if (!params.m_Enabled)
        return nullptr;
    EnsureChannel<typename selk::StageTraits<N>::Channel>();
    if (params.m_Interpolate)
        EnsureChannel<selk::IRateOfChange<N>>();
    auto* interpolator = CreateSolver<selk::SLifeStageInterpolator<N>>(true, params.m_Interpolate);
    if (!interpolator)
        return nullptr;
    interpolator->SetRange(selk::Birth, params.m_Birth);
    interpolator->SetRange(selk::Life, params.m_Life);
    interpolator->SetRange(selk::Death, params.m_Death);
    interpolator->SetInterpolate(params.m_Interpolate);
    if constexpr (N == selk::StageSpriteSize) {
        interpolator->SetDefaultSize(params.m_SpriteWidth, params.m_SpriteHeight);
        interpolator->SetKeepRatio(params.m_KeepRatio);
    } else if constexpr (N == selk::StageScale3D) {
        interpolator->SetKeepRatio(params.m_KeepRatio);
    }
    return interpolator;
}

} // namespace selk_partsyslib
