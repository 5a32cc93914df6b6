/*
 * Gives particles an opacity, colour, sprite size or 3D scale at birth and moves it in a straight
 * line towards a target for life and another for death. GenerateNewParticles draws the starting
 * value; Solve draws the next target when a particle's stage is Birth or Kill, turns the distance
 * into a rate, and applies that rate on each later frame. Rates live in a channel of their own,
 * while stages and remaining times are only read here.
 */
#include <selk_partsyslib/SLifeStageInterpolator.h>

#include <selk/ParticleSystem.h>

#include <algorithm>

namespace selk {
namespace {

float Draw(float low, float high)
{
    return Randomizer::Random(low, high);
}

// Component-wise (target − value) / time.
template <class Value>
Value RateTowards(const Value& target, const Value& value, float timeLeft)
{
    return (target - value) / timeLeft;
}

} // namespace

// Stages other than Birth, Life and Death have no range and are ignored; GetRange answers them
// with the birth range.
template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::SetRange(LifeStage stage, const Range& range)
{
    if (stage == Birth)
        m_Birth = range;
    else if (stage == Life)
        m_Life = range;
    else if (stage == Death)
        m_Death = range;
}

template <StageInterpolatedValue V>
auto SLifeStageInterpolator<V>::GetRange(LifeStage stage) const -> const Range&
{
    return stage == Life ? m_Life : stage == Death ? m_Death : m_Birth;
}

// The channels must exist before this call. One that is missing leaves a null pointer, which the
// generate and solve methods check, so initialisation still succeeds.
template <StageInterpolatedValue V>
bool SLifeStageInterpolator<V>::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_Value = system->GetInterface<Channel>();
    // A fixed value needs neither rates nor stages.
    if (m_Interpolate) {
        m_Rate = system->GetInterface<IRateOfChange<V>>();
        m_LifeStages = system->GetInterface<ILifeStages>();
        m_StageTime = system->GetInterface<ILifeTime>();
    }
    return true;
}

template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::Shutdown()
{
    Solver::Shutdown();
    m_Value = nullptr;
    m_Rate = nullptr;
    m_LifeStages = nullptr;
    m_StageTime = nullptr;
}

// Draws one value within the range, sizes being factors of the default size. With the ratio kept,
// one factor from the x limits serves all axes and the other limits are unused: factor 2 on a 3 by
// 4 sprite gives 6 by 8.
template <StageInterpolatedValue V>
auto SLifeStageInterpolator<V>::Sample(const Range& range) const -> Value
{
    const Value& low = range.m_Min;
    const Value& high = range.m_Max;
    if constexpr (V == StageOpacity) {
        return Draw(low, high);
    } else if constexpr (V == StageColor) {
        return Value(Draw(low.x, high.x), Draw(low.y, high.y), Draw(low.z, high.z));
    } else if constexpr (V == StageSpriteSize) {
        if (m_KeepRatio) {
            const float factor = Draw(low.x, high.x);
            return Value(factor * m_DefaultWidth, factor * m_DefaultHeight);
        }
        const float width = Draw(low.x, high.x) * m_DefaultWidth;
        return Value(width, Draw(low.y, high.y) * m_DefaultHeight);
    } else {
        if (m_KeepRatio) {
            const float factor = Draw(low.x, high.x);
            return Value(factor, factor, factor);
        }
        // Drawn into locals because C++ does not fix the order in which arguments are evaluated;
        // this way x, y and z take their random numbers in that order.
        const float x = Draw(low.x, high.x);
        const float y = Draw(low.y, high.y);
        return Value(x, y, Draw(low.z, high.z));
    }
}

template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::GenerateNewParticles(uint32_t count)
{
    if (!m_Value)
        return;
    const ParticleData<typename Channel::ElementType>& values = m_Value->GetData();
    if (!detail::HasStorage(values))
        return;
    // The new particles fill the slots just past the live ones, so the system must not have raised
    // its count yet.
    const uint32_t first = m_System->GetCurPartCount();
    for (uint32_t i = first; i < first + count; ++i)
        StageTraits<V>::Write(values[i], Sample(m_Birth));
}

// This form writes to the listed slots instead of a run at the end.
template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    if (!m_Value)
        return;
    const ParticleData<typename Channel::ElementType>& values = m_Value->GetData();
    if (!detail::HasStorage(values))
        return;
    for (const uint32_t i : indices)
        StageTraits<V>::Write(values[i], Sample(m_Birth));
}

// Sets the rate that reaches the new target exactly when the stage ends: from 1 to 3 with 2
// seconds left is 1 per second.
template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::StartStage(const Range& range, typename Channel::ElementType& element, Value& rate,
                                           float timeLeft) const
{
    const Value target = Sample(range);
    if (timeLeft > 0.0f) {
        rate = RateTowards(target, StageTraits<V>::Read(element), timeLeft);
        return;
    }
    // A stage without time reaches its target at once.
    StageTraits<V>::Write(element, target);
    // Multiplying by zero gives a zero of whichever value type this is, so later steps leave the
    // target unchanged.
    rate = target * 0.0f;
}

template <StageInterpolatedValue V>
void SLifeStageInterpolator<V>::Solve(float& dt)
{
    if (!m_Value || !m_Rate || !m_LifeStages || !m_StageTime)
        return;
    // Copies of the views and of the step: the byte stores into the
    // elements could otherwise change them, and they would be read again
    // for every particle.
    const ParticleData<typename Channel::ElementType> values = m_Value->GetData();
    const ParticleData<Value> rates = m_Rate->GetData();
    const ParticleData<uint8_t> stages = m_LifeStages->GetData();
    const ParticleData<float> times = m_StageTime->GetData();
    const uint32_t count = detail::CommonCount(values, rates, stages, times);
    const float step = dt;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t stage = stages[i];
        Value& rate = rates[i];
        typename Channel::ElementType& element = values[i];
        // A starting stage also takes its first step in this frame: from 1 towards 3 in 2 seconds,
        // a step of 0.5 gives 1.5. Growth and Dying reuse the stored rate, and particles in other
        // stages are skipped.
        if (stage == Birth)
            StartStage(m_Life, element, rate, times[i]);
        else if (stage == Kill)
            StartStage(m_Death, element, rate, times[i]);
        else if (stage != Growth && stage != Dying)
            continue;
        Value value = StageTraits<V>::Read(element) + rate * step;
        // A last step can run past the target, for example 0.95 plus 0.1, and opacity must stay
        // within 0 and 1.
        if constexpr (V == StageOpacity)
            value = std::clamp(value, 0.0f, 1.0f);
        StageTraits<V>::Write(element, value);
    }
}

// The member definitions are in this source file, so other files can link only against the
// variants instantiated here.
template class SLifeStageInterpolator<StageOpacity>;
template class SLifeStageInterpolator<StageColor>;
template class SLifeStageInterpolator<StageSpriteSize>;
template class SLifeStageInterpolator<StageScale3D>;

} // namespace selk
