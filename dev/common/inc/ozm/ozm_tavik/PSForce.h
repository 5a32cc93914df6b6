#pragma once

#include <ozm_tavik/PSPositional.h>

#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>

#include <type_traits>

namespace tavik {

// One force of a particle system. The effects engine's manager owns the
// force; deactivation hands it back.
class PSForceBase : public PSPositional {
public:
    static const ozm_base::Class ms_class;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Enables the force.
    void Activate() override;
    // The effects engine destroys the force.
    void Deactivate() override;
    // Follows the node, then advances the force.
    void OnDoFrame(uint32_t dt, uint32_t frame) override;

    virtual selk::Force* GetSelkBaseForce() const = 0;

    void Start();
    void Stop();
    // Hands the force back to the effects engine, which destroys it.
    void ReleaseForce();

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    // The wrapped force is gone.
    virtual void ForgetForce() = 0;
};

template <class T>
class PSForce final : public PSForceBase {
public:
    static const ozm_base::Class ms_class;

    explicit PSForce(T* force) : m_Force(force) {}

    const ozm_base::Class* GetType() const override { return &ms_class; }
    selk::Force* GetSelkBaseForce() const override { return m_Force; }
    T* GetSelkForce() const { return m_Force; }

    void SetSelkMatrix(const oxa::Matrix44& matrix) override
    {
        if constexpr (std::is_base_of_v<selk_forcelib::PlacedForce, T>) {
            if (m_Force)
                m_Force->SetLocalMatrix(matrix);
        } else {
            (void)matrix;
        }
    }
    void GetGlobalMatrix(oxa::Matrix44& out) override
    {
        out = oxa::Matrix44::Identity;
        if constexpr (std::is_base_of_v<selk_forcelib::PlacedForce, T>) {
            if (m_Force)
                m_Force->GetGlobalMatrix(out);
        }
    }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    void ForgetForce() override { m_Force = nullptr; }

private:
    T* m_Force;
};

template <>
const ozm_base::Class PSForce<selk_forcelib::FFriction>::ms_class;
template <>
const ozm_base::Class PSForce<selk_forcelib::FWind>::ms_class;
template <>
const ozm_base::Class PSForce<selk_forcelib::FGravityV3>::ms_class;
template <>
const ozm_base::Class PSForce<selk_forcelib::FOrbital>::ms_class;
template <>
const ozm_base::Class PSForce<selk_forcelib::FRayRepulsor>::ms_class;

} // namespace tavik
