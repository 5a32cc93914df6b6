/*
 * Runs a fountain of sprites that leave a line emitter, move under gravity, fade and die at a
 * maximum age. Setters store their value and, where a live solver or renderer uses it, pass it on
 * at once. OnInitialize builds the channels and solvers and then replays the stored values into
 * them, so most settings may be made before or after it. The solver pointers are borrowed from the
 * system's lists and are null before initialisation and after shutdown, which is what the setters
 * test.
 */
#include <selk_partsyslib/PSSpriteFountain.h>

#include <selk/ParameterList.h>
#include <selk/ParticleInterfaces.h>
#include <selk/SFadeInFadeOut.h>
#include <selk/SLifeTime.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SNodeEmitter.h>

#include <base/MathUtil.h>

#include <cfloat>
#include <cstdint>

namespace selk_partsyslib {
namespace {

constexpr oxa::Vector3 kAnyVectorMin(-FLT_MAX, -FLT_MAX, -FLT_MAX);
constexpr oxa::Vector3 kAnyVectorMax(FLT_MAX, FLT_MAX, FLT_MAX);

// Without a third argument the value has no practical upper limit. Signed quantities such as the
// velocity length pass -FLT_MAX as the lower limit instead of 0.
selk::ParameterValidator_F32 Float(float value, float low, float high = FLT_MAX)
{
    selk::ParameterValidator_F32 validator;
    validator.m_Default = value;
    validator.m_Min = low;
    validator.m_Max = high;
    return validator;
}

selk::ParameterValidator_U32 Count(uint32_t value)
{
    selk::ParameterValidator_U32 validator;
    validator.m_Default = value;
    validator.m_Min = 0;
    validator.m_Max = UINT32_MAX;
    return validator;
}

selk::ParameterValidator_F32_3 AnyVector()
{
    selk::ParameterValidator_F32_3 validator;
    validator.m_Default = oxa::Vector3(0.0f, 0.0f, 0.0f);
    validator.m_Min = kAnyVectorMin;
    validator.m_Max = kAnyVectorMax;
    return validator;
}

} // namespace

// Binds each parameter to a member by its offset, with an ID, names and limits. The IDs come in
// groups with gaps between them: 0 and 1 for the system, 50 to 55 for the emitter, 100 to 104 for
// age, pulses and sprite size. The defaults belong to the validators and differ from what OnCreate
// stores: the maximum age is 5 here and 0 there.
void PSSpriteFountain::AddParameters(selk::ParameterList& list)
{
    using List = selk::ParameterList;
    list.AddParameter(0, List::U32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_MaximumParticleCount),
                      "m_MaximumParticleCount", "Maximum Particle Count", Count(0));
    list.AddParameter(1, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_Gravity), "m_Gravity", "Gravity",
                      Float(0.0f, 0.0f));
    list.AddParameter(50, List::F32_3, SELK_MEMBER_OFFSET(PSSpriteFountain, m_EmitterPosition1),
                      "m_EmitterPosition1", "Emitter Position #1", AnyVector());
    list.AddParameter(51, List::F32_3, SELK_MEMBER_OFFSET(PSSpriteFountain, m_EmitterPosition2),
                      "m_EmitterPosition2", "Emitter Position #2", AnyVector());
    list.AddParameter(52, List::F32_3, SELK_MEMBER_OFFSET(PSSpriteFountain, m_EmissionConeMean),
                      "m_EmissionConeMean", "Emitter Cone Mean", AnyVector());
    list.AddParameter(53, List::F32_3, SELK_MEMBER_OFFSET(PSSpriteFountain, m_EmissionConeVar), "m_EmissionConeVar",
                      "Emitter Cone Variance", AnyVector());
    list.AddParameter(54, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_InitialVelocityMean),
                      "m_InitialVelocityMean", "Emitter Initial Velocity Mean", Float(0.0f, -FLT_MAX));
    list.AddParameter(55, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_InitialVelocityVar),
                      "m_InitialVelocityVar", "Emitter Initial Velocity Variance", Float(0.0f, -FLT_MAX));
    list.AddParameter(100, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_MaxAge), "m_MaxAge",
                      "Maximum particle age", Float(5.0f, 0.0f));
    list.AddParameter(101, List::U32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_PulseNbPart), "m_PulseNbPart",
                      "Number of particle per pulse", Count(100));
    list.AddParameter(102, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_PulseFreq), "m_PulseFreq",
                      "Pulse frequency", Float(5.0f, 0.0f));
    list.AddParameter(103, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_defaultWidth), "m_defaultWidth",
                      "Sprite Width", Float(0.5f, 0.0f));
    list.AddParameter(104, List::F32, SELK_MEMBER_OFFSET(PSSpriteFountain, m_defaultHeight), "m_defaultHeight",
                      "Sprite Height", Float(0.5f, 0.0f));
}

void PSSpriteFountain::OnCreate()
{
    selk::ParticleSystem::OnCreate();
    m_PulseNbPart = 0;
    m_PulseFreq = 0.0f;
    m_MaxAge = 0.0f;
    m_RotationSpeed = 0.0f;
    m_GrowthRates[0] = m_GrowthRates[1] = 0.0f;
    m_defaultWidth = m_defaultHeight = 1.0f;
    m_Gravity = 0.0f;
    // Null until OnInitialize, so that setters called earlier only store their values.
    m_Emitter = nullptr;
    m_LifeTimeSolver = nullptr;
    m_FadeSolver = nullptr;
}

// Gravity is given as a positive strength and pulls along negative Z: 9.8 becomes the force (0, 0,
// -9.8).
void PSSpriteFountain::SetGravity(float gravity)
{
    m_Gravity = gravity;
    m_DefaultForce = oxa::Vector3(0.0f, 0.0f, -gravity);
}

// Both solvers depend on the age and must change together. The fade solver gets the full age and
// two halves of it, so an age of 4 is passed as 4, 2 and 2.
void PSSpriteFountain::SetMaxAge(float age)
{
    m_MaxAge = age;
    if (m_LifeTimeSolver)
        m_LifeTimeSolver->SetMaxAge(age);
    if (m_FadeSolver)
        m_FadeSolver->SetFadingTime(age, age * 0.5f, age * 0.5f);
}

// Takes degrees but stores radians, so 180 is kept as π.
void PSSpriteFountain::SetRotationSpeed(float degrees)
{
    m_RotationSpeed = degrees * oxa::MATH_DEGREES_TO_RADIANS;
}

void PSSpriteFountain::SetGrowthRate(float first, float second)
{
    m_GrowthRates[0] = first;
    m_GrowthRates[1] = second;
}

void PSSpriteFountain::SetPulseParams(uint32_t count, float frequency)
{
    m_PulseNbPart = count;
    m_PulseFreq = frequency;
}

// Does nothing without a renderer or with one of another type, since the downcast holds for sprite
// renderers alone.
void PSSpriteFountain::RendererSpriteSize(float width, float height)
{
    selk::Renderer* renderer = GetRenderer();
    if (renderer && renderer->RendererType() == selk::RendererTypeSprite)
        static_cast<selk::RendererSprite*>(renderer)->SetDefaultSpriteSize(width, height);
}

void PSSpriteFountain::SetDefaultSpriteSize(float width, float height)
{
    m_defaultWidth = width;
    m_defaultHeight = height;
    RendererSpriteSize(width, height);
}

void PSSpriteFountain::SetEmitterPosition(const oxa::Vector3& first, const oxa::Vector3& second)
{
    m_EmitterPosition1 = first;
    m_EmitterPosition2 = second;
    if (m_Emitter)
        m_Emitter->SetLocalLinePositions(first, second);
}

void PSSpriteFountain::SetEmitterEmissionCone(const oxa::Vector3& mean, const oxa::Vector3& variance)
{
    m_EmissionConeMean = mean;
    m_EmissionConeVar = variance;
    if (m_Emitter)
        m_Emitter->SetEmissionCone(mean, variance);
}

void PSSpriteFountain::SetEmitterVelocityLength(float mean, float variance)
{
    m_InitialVelocityMean = mean;
    m_InitialVelocityVar = variance;
    if (m_Emitter)
        m_Emitter->SetVelocityLength(mean, variance);
}

// Unlike the other emitter setters this one stores nothing, so a node given while there is no
// emitter is lost. Call it after OnInitialize.
void PSSpriteFountain::SetEmitterNode(selk::Node* node)
{
    if (m_Emitter)
        m_Emitter->SetNode(node);
}

// Empties the data of each channel and sets the pulse timer one above m_PulseFreq: a value of 5
// gives 6.
bool PSSpriteFountain::SetParticleInitialState()
{
    m_PulseTimer = m_PulseFreq + 1.0f;
    for (selk::ParticleDataInterfaceBase* channel : m_DataInterfaces)
        channel->ClearData();
    return true;
}

// The order matters: channels come first, then the solvers that work on them, then the stored
// settings that need the solver pointers.
void PSSpriteFountain::OnInitialize()
{
    SetMaxPartCount(m_MaximumParticleCount);
    // With no room for particles nothing is built. The solver pointers stay as they were, null on
    // a fresh system, and the setters go on storing only.
    if (m_MaximumParticleCount == 0)
        return;
    if (selk::Renderer* renderer = GetRenderer()) {
        // A renderer of another type is not initialised here, but its particle count is still
        // reset.
        if (renderer->RendererType() == selk::RendererTypeSprite)
            renderer->Initialize(m_MaximumParticleCount);
        renderer->SetCurParticleCount(0);
        // A provisional size; the stored default size replaces it at the end of this method.
        RendererSpriteSize(0.5f, 0.5f);
    }
    // Made afresh whether or not the system has such channels already.
    AddChannel<selk::IPositionV3>();
    AddChannel<selk::IVelocityV3>();
    AddChannel<selk::IAccelerationV3>();
    AddChannel<selk::IColorRGBA>();
    AddChannel<selk::ILifeTime>();
    // Filed by their own solver types.
    AddNewSolver<selk::SNewtonNumInt>();
    m_FadeSolver = AddNewSolver<selk::SFadeInFadeOut>();
    m_LifeTimeSolver = AddNewSolver<selk::SLifeTime>();
    m_Emitter = AddNewSolver<selk::SLineEmitter>();
    if (m_Emitter) {
        // Values set before the emitter existed were only stored, so they are handed over now.
        m_Emitter->SetLocalLinePositions(m_EmitterPosition1, m_EmitterPosition2);
        m_Emitter->SetEmissionCone(m_EmissionConeMean, m_EmissionConeVar);
        m_Emitter->SetVelocityLength(m_InitialVelocityMean, m_InitialVelocityVar);
    }
    // Target count and rate are constants here, taken neither from the maximum count nor from the
    // pulse settings.
    SetTargetPartCount(1000);
    SetGenerationRate(100.0f);
    EnableParticleManagement(true);
    m_PulseTimer = 0.0f;
    // Stores the same age again, but the call is needed to pass it to the lifetime and fade
    // solvers just made.
    SetMaxAge(m_MaxAge);
    if (GetRenderer())
        RendererSpriteSize(m_defaultWidth, m_defaultHeight);
    // Derived again from m_Gravity, because the member can be bound as a parameter and changed
    // without SetGravity, which would leave the force out of step.
    m_DefaultForce = oxa::Vector3(0.0f, 0.0f, -m_Gravity);
}

void PSSpriteFountain::Shutdown()
{
    selk::ParticleSystem::Shutdown();
    // The solvers went with the system's lists: setters must not reach them.
    m_Emitter = nullptr;
    m_LifeTimeSolver = nullptr;
    m_FadeSolver = nullptr;
}

bool PSSpriteFountain::Update(float dt)
{
    BeginUpdate(dt);
    selk::ParticleSystem::Update(dt);
    EndUpdate();
    return true;
}

} // namespace selk_partsyslib
