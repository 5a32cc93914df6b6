/*
 * Adds one constant vector to the force accumulator, whatever a particle's position or velocity.
 * The applier finds the accumulator in Initialize, and Apply does nothing without it. The vector
 * is zero until set, and a clone takes over its source's value.
 */
#include <selk_forcelib/FGravityV3.h>

#include <selk/ParticleInterfaces.h>

#include <cfloat>

namespace selk_forcelib {

void FGravityV3::AddParameters(selk::ParameterList& list)
{
    selk::ParameterValidator_F32_3 gravity;
    // The lowest finite float is -FLT_MAX; FLT_MIN is the smallest positive normal value. These
    // bounds admit any finite gravity.
    gravity.m_Min = oxa::Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    gravity.m_Max = oxa::Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    list.AddParameter(100, selk::ParameterList::F32_3, SELK_MEMBER_OFFSET(FGravityV3, m_Gravity), "m_Gravity",
                      "Gravity Force", gravity);
}

void FGravityV3::Initialize()
{
    selk::Force::Initialize();
    m_Gravity = oxa::Vector3(0.0f, 0.0f, 0.0f);
}

void FGravityV3::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    m_Gravity = static_cast<const FGravityV3*>(source)->m_Gravity;
}

bool FAGravityV3::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    return true;
}

void FAGravityV3::Apply()
{
    if (!m_Accumulator)
        return;
    const oxa::Vector3 gravity = RelatedForce().m_Gravity;
    // Every element the accumulator holds, live or not: they are all reset
    // to the same default force each update.
    for (oxa::Vector3& force : m_Accumulator->GetData())
        force += gravity;
}

} // namespace selk_forcelib
