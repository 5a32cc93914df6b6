/*
 * Provides a force that the factory can make by class identifier and that logs its updates to
 * SharedLog. ApplyToParticleSystem attaches a logging applier to a system, at most one at a time.
 * A system under test has to use SharedLog too if its entries are to be in order with these.
 */
#pragma once

// A force for the tests, following the engine's class pattern, whose
// appliers log their calls; `failInitialize` makes its next appliers refuse
// to initialise.

#include "TestSystem.h"

#include <selk/Force.h>
#include <selk/Node.h>
#include <selk/ParameterList.h>
#include <selk/ResourceParameterizedFactory.h>

namespace selk_test {

class TestForce : public selk::Force {
public:
    static constexpr uint32_t kClassID = 0x45700800;

    float m_Strength = 0.0f;
    bool failInitialize = false;

    static selk::ParameterList* DefineParameters()
    {
        selk::ParameterValidator_F32 strength;
        strength.m_Default = 2.0f;
        // Stored as an offset into the object, so one static list serves every instance.
        ms_parameterList.AddParameter(100, selk::ParameterList::F32, SELK_MEMBER_OFFSET(TestForce, m_Strength),
                                      "m_Strength", "Strength", strength);
        return &ms_parameterList;
    }
    static selk::ResourceParameterized* Create()
    {
        auto* force = new TestForce();
        force->OnCreate();
        // Replaces the initial 0 of m_Strength with the default of 2 once DefineParameters has
        // filled the list.
        ms_parameterList.SetParametersDefault(force);
        return force;
    }
    static const char* GetEditionClassName() { return "TestForce"; }
    static void Register()
    {
        selk::ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create,
                                                     selk::ResourceTypeForce, &DefineParameters);
    }
    static void Unregister() { selk::ResourceParameterizedFactory::Unregister(kClassID); }

    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    void Destroy() override { delete this; }

    bool Update(float& timeStep) override
    {
        // An unnamed force logs an empty name, since a null pointer must not be turned into a
        // std::string.
        SharedLog()->push_back(std::string("force update ") + (GetInstanceNameConst() ? GetInstanceNameConst() : ""));
        return selk::Force::Update(timeStep);
    }

    bool ApplyToParticleSystem(selk::ParticleSystem* system) override
    {
        if (HasForceApplier(system))
            return false;
        // The flag is copied into the applier, so changing it later affects new appliers alone.
        return AttachApplier(new Applier(SharedLog(), failInitialize), system);
    }

    using selk::Force::HasForceApplier;

private:
    class Applier : public LogApplier {
    public:
        Applier(std::shared_ptr<CallLog> log, bool fail) : LogApplier(std::move(log)), m_Fail(fail) {}
        // The base runs first, so a refused applier has still logged its init.
        bool Initialize() override { return LogApplier::Initialize() && !m_Fail; }

    private:
        bool m_Fail;
    };

    static selk::ParameterList ms_parameterList;
};

// Inline, so that several test sources can include this header without defining the list twice.
inline selk::ParameterList TestForce::ms_parameterList;

} // namespace selk_test
