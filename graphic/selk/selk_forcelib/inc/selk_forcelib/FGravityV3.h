/*
 * Pairs a force holding one constant vector with an applier that needs just the accumulator
 * channel, as the push depends on neither position nor velocity. A system can be bound to the
 * force once at a time.
 */
#pragma once

#include <selk_forcelib/ForceClass.h>

#include <base/Vector3.h>

namespace selk {
class IAccumulatorV3;
}

namespace selk_forcelib {

class FGravityV3;

// Adds the gravity vector to every accumulator element.
class FAGravityV3 final : public ApplierOf<FAGravityV3, FGravityV3> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    friend class ApplierOf<FAGravityV3, FGravityV3>;
    FAGravityV3() = default;

    selk::IAccumulatorV3* m_Accumulator = nullptr;
};

// A constant push, the same on every particle.
class FGravityV3 final : public ForceClass<FGravityV3, selk::Force, FAGravityV3, 0x45700630> {
public:
    static const char* GetEditionClassName() { return "GravityV3"; }
    static void AddParameters(selk::ParameterList& list);

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    // Returns the stored vector itself, so writing through the reference changes the force.
    oxa::Vector3& GetGravity() { return m_Gravity; }
    void SetGravity(const oxa::Vector3& gravity) { m_Gravity = gravity; }

    oxa::Vector3 m_Gravity = oxa::Vector3(0.0f, 0.0f, 0.0f);
};

} // namespace selk_forcelib
