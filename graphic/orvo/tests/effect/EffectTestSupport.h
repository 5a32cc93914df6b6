#pragma once

// A small effect of the tests' own: one float parameter, answers scripted per
// technique, and the compiler front end it hands out chosen by the test.

#include <orvo/CompilerFrontEnd.h>
#include <orvo/Effect.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstdint>
#include <functional>

namespace orvo_test {

class TestEffect : public orvo::Effect {
public:
    static constexpr uint32_t kClassID = 0x7E5700E1u;

    static orvo::ResourceParameterized* Create() { return CreateInstance<TestEffect>(); }
    static void Register()
    {
        orvo::ResourceParameterizedFactory::Register(kClassID, "TestEffect", &Create, false, 0);
    }
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(kClassID);
        ms_parameterList.ClearParameterList();
    }
    static TestEffect* Make() { return static_cast<TestEffect*>(Create()); }

    TestEffect()
    {
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override
    {
        ++m_defineCount;
        return m_define ? m_define(task, technique) : RESULT_OK;
    }
    bool IsSemiTransparent(orvo::RenderTask*) override { return m_semiTransparent; }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override
    {
        SetCurrentCompilerFrontEnd(m_frontEnd);
        return m_frontEnd;
    }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override { ++m_destroyCount; }

    orvo::F32 m_weight;

    std::function<Result(orvo::RenderTask*, uint32_t)> m_define;
    orvo::CompilerFrontEnd* m_frontEnd = nullptr;
    bool m_semiTransparent = false;
    int m_defineCount = 0;
    int m_destroyCount = 0;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override
    {
        m_weight.DefineParameter(this, "weight", 1, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                 orvo::Parameter::GUITYPE_DEFAULT, 1.0f, 0.0f, 10.0f);
    }
};

} // namespace orvo_test
