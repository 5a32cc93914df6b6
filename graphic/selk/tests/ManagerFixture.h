#pragma once

// The effects engine started for one test, with the test force and system
// classes registered and a recording sprite renderer; every start the test
// adds is taken back after it, and the section flag and the shared log are
// put back.

#include "TestForce.h"

#include <selk/ParameterList.h>
#include <selk/ParticleSystemManager.h>
#include <selk/RendererFactory.h>

#include <gtest/gtest.h>

namespace selk_test {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedLog()->clear();
        selk::ParticleSystemManager::Initialize();
        selk::RendererFactory::GetInstance().RegisterRendererType(selk::RendererTypeSprite, &CreateRenderer,
                                                                  &RenderersGone);
        TestForce::Register();
        TestSystem::Register();
    }
    void TearDown() override
    {
        if (selk::ParticleSystemManager::GetInstance()) {
            TestSystem::Unregister();
            TestForce::Unregister();
        }
        while (selk::ParticleSystemManager::GetInitCount() > 0)
            selk::ParticleSystemManager::Shutdown();
        selk::ParameterList::KeepInfo(false);
        SharedLog()->clear();
    }

    static selk::ParticleSystemManager& Manager() { return *selk::ParticleSystemManager::GetInstance(); }

    static selk::Renderer* CreateRenderer() { return new RecordingRenderer(SharedLog()); }
    static void RenderersGone() { SharedLog()->push_back("renderers unregistered"); }
};

} // namespace selk_test
