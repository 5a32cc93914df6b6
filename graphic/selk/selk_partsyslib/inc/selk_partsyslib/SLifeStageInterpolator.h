#pragma once

// Life-stage interpolators: one attribute of every new particle takes a
// value drawn from its birth range and, when interpolating, moves linearly
// towards a value drawn from its life range during the particle's growth and
// towards one from its death range while it is dying. The rate of each
// particle lives in a channel of the interpolator's own.

#include <selk/ParticleInterfaces.h>
#include <selk/Randomizer.h>
#include <selk/SLife.h>
#include <selk/Solver.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {

enum StageInterpolatedValue : uint32_t {
    StageOpacity = 0,
    StageColor = 1,
    StageSpriteSize = 2,
    StageScale3D = 3,
};

namespace clear {
struct ZeroVector2 {
    static oxa::Vector2 Get() { return oxa::Vector2(0.0f, 0.0f); }
};
struct OneVector2 {
    static oxa::Vector2 Get() { return oxa::Vector2(1.0f, 1.0f); }
};
} // namespace clear

// Per attribute: the value type, the channel holding the value and how the
// value is read from and written to its element, and the rate channel.
template <StageInterpolatedValue V>
struct StageTraits;

template <>
struct StageTraits<StageOpacity> {
    using Value = float;
    using Channel = IColorRGBAF;
    using Rate = RendererChannel<float, 0x49C0017C, clear::OneFloat>;
    static Value Read(const ColorRGBAF& element) { return element.a; }
    static void Write(ColorRGBAF& element, Value value)
    {
        element.a = value;
        element.m_Modified |= ColorRGBAF::kAlphaModified;
    }
};

template <>
struct StageTraits<StageColor> {
    using Value = oxa::Vector3;
    using Channel = IColorRGBAF;
    using Rate = RendererChannel<oxa::Vector3, 0x49C0017D, clear::ZeroVector>;
    static Value Read(const ColorRGBAF& element) { return Value(element.r, element.g, element.b); }
    static void Write(ColorRGBAF& element, const Value& value)
    {
        element.r = value.x;
        element.g = value.y;
        element.b = value.z;
        element.m_Modified |= ColorRGBAF::kColorModified;
    }
};

template <>
struct StageTraits<StageSpriteSize> {
    using Value = oxa::Vector2;
    using Channel = ISpriteWidthHeight;
    using Rate = RendererChannel<oxa::Vector2, 0x49C0017E, clear::OneVector2>;
    static Value Read(const SpriteWidthHeight& element) { return Value(element.m_Width, element.m_Height); }
    static void Write(SpriteWidthHeight& element, const Value& value)
    {
        element.m_Width = value.x;
        element.m_Height = value.y;
    }
};

template <>
struct StageTraits<StageScale3D> {
    using Value = oxa::Vector3;
    using Channel = IScaleV3;
    using Rate = RendererChannel<oxa::Vector3, 0x49C001D7, clear::OneVector>;
    static Value Read(const oxa::Vector3& element) { return element; }
    static void Write(oxa::Vector3& element, const Value& value) { element = value; }
};

// The rate of change of one attribute per particle.
template <StageInterpolatedValue V>
class IRateOfChange final : public StageTraits<V>::Rate {};

template <StageInterpolatedValue V>
class SLifeStageInterpolator final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x49C001A9;
    using Value = typename StageTraits<V>::Value;
    using Range = VariableData<Value>;

    // Birth, Life and Death name the ranges; other stages are ignored.
    void SetRange(LifeStage stage, const Range& range);
    const Range& GetRange(LifeStage stage) const;
    // Read by Initialize: set it before the system initialises.
    void SetInterpolate(bool interpolate) { m_Interpolate = interpolate; }
    bool GetInterpolate() const { return m_Interpolate; }
    // Sprite sizes and 3-D scales: one draw for all components.
    void SetKeepRatio(bool keep) { m_KeepRatio = keep; }
    // Sprite sizes: the size the drawn factors multiply.
    void SetDefaultSize(float width, float height)
    {
        m_DefaultWidth = width;
        m_DefaultHeight = height;
    }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return SolverTypeEmitterAndSolver; }

private:
    using Channel = typename StageTraits<V>::Channel;

    Value Sample(const Range& range) const;
    // The rate that reaches a target drawn from `range` when the stage ends.
    void StartStage(const Range& range, typename Channel::ElementType& element, Value& rate, float timeLeft) const;

    Channel* m_Value = nullptr;
    IRateOfChange<V>* m_Rate = nullptr;
    ILifeStages* m_LifeStages = nullptr;
    ILifeTime* m_StageTime = nullptr;
    Range m_Birth{};
    Range m_Life{};
    Range m_Death{};
    float m_DefaultWidth = 1.0f;
    float m_DefaultHeight = 1.0f;
    bool m_KeepRatio = false;
    bool m_Interpolate = false;
};

extern template class SLifeStageInterpolator<StageOpacity>;
extern template class SLifeStageInterpolator<StageColor>;
extern template class SLifeStageInterpolator<StageSpriteSize>;
extern template class SLifeStageInterpolator<StageScale3D>;

} // namespace selk
