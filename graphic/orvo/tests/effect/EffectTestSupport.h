/*
 * Lets a test decide an effect's answers through public fields and read back how often it was
 * defined and how often a front end was handed back. Constructing an effect fills a static
 * parameter list, and Unregister empties it, so Register and Unregister should enclose the life of
 * the effects.
 */
#pragma once

// A small effect of the tests' own: one float parameter, answers scripted per
// technique, and the compiler front end it hands out chosen by the test.

#include "../TestParameterized.h"

#include <orvo/CompilerFrontEnd.h>
#include <orvo/Effect.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstdint>
#include <functional>

namespace orvo_test {

class TestEffect : public TestParameterized<TestEffect, orvo::Effect> {
public:
    static constexpr uint32_t kClassID = 0x7E5700E1u;

    static void Register()
    {
        orvo::ResourceParameterizedFactory::Register(kClassID, "TestEffect", &Create, false, 0);
    }
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(kClassID);
        // The list is static and outlives the effects, so it is cleared here for the next test.
        ms_parameterList.ClearParameterList();
    }
    static TestEffect* Make() { return static_cast<TestEffect*>(Create()); }

    TestEffect()
    {
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }


    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override
    {
        // Counted before the script runs, so a scripted failure counts too.
        ++m_defineCount;
        // An empty std::function would throw when called, so an unscripted effect answers
        // RESULT_OK.
        return m_define ? m_define(task, technique) : RESULT_OK;
    }
    bool IsSemiTransparent(orvo::RenderTask*) override { return m_semiTransparent; }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override
    {
        SetCurrentCompilerFrontEnd(m_frontEnd);
        return m_frontEnd;
    }
    // The test keeps ownership of the front end: nothing is deleted here.
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override { ++m_destroyCount; }

    orvo::F32 m_weight;

    std::function<Result(orvo::RenderTask*, uint32_t)> m_define;
    orvo::CompilerFrontEnd* m_frontEnd = nullptr;
    bool m_semiTransparent = false;
    int m_defineCount = 0;
    int m_destroyCount = 0;


protected:
    void DefineParameters() override
    {
        m_weight.DefineParameter(this, "weight", 1, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                 orvo::Parameter::GUITYPE_DEFAULT, 1.0f, 0.0f, 10.0f);
    }
};

} // namespace orvo_test
