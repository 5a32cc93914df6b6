#pragma once

// The parameter-list manager and the class registry brought up for one test
// and torn down after it, with the section flag put back.

#include <selk/ParameterList.h>
#include <selk/ParameterListManager.h>
#include <selk/ResourceParameterizedFactory.h>

#include <gtest/gtest.h>

namespace selk_test {

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        selk::ParameterListManager::Initialize();
        selk::ResourceParameterizedFactory::Init();
    }
    void TearDown() override
    {
        selk::ResourceParameterizedFactory::Shutdown();
        selk::ParameterListManager::Shutdown();
        selk::ParameterList::KeepInfo(false);
    }
};

} // namespace selk_test
