#pragma once

#include "support/SndReports.h"
#include "toolarch/managers/SndDeferredCallbackQueue.h"
#include "toolarch/renderers/rmac/AudioOutput.h"
#include "toolarch/renderers/rmac/RMAC.h"

#include <sibbe/SndThread.h>

#include <gtest/gtest.h>

// The engine's side of a running renderer: regions initialised and released,
// an output chosen before the renderer starts, and the renderer made with the
// engine's format. Tests call the output callback themselves.
class RendererFixture : public ::testing::Test {
protected:
    explicit RendererFixture(SndAudioOutput::Factory pfnOutput = &SndAudioOutput::CreateNullOutput)
        : m_pfnOutput(pfnOutput)
    {
    }

    void SetUp() override
    {
        SndReports::Clear();
        SND_fn_vInitThreadSnd();
        QuitCriticalSectionTool();
        SND_fn_vQuitCriticalSectionThreadSnd();
        m_pfnPreviousOutput = SndAudioOutput::SetFactory(m_pfnOutput);
        ASSERT_EQ(RMAC::Create(&m_pRenderer, &RMAC::kFormat), 0);
        m_pRmac = static_cast<RMAC*>(m_pRenderer);
    }

    void TearDown() override
    {
        ShutDown();
        SndAudioOutput::SetFactory(m_pfnPreviousOutput);
        SndDeferredCallbackQueue::GetManagerQueue().Clear();
        SND_fn_vDesInitThreadSnd();
        SndReports::Clear();
    }

    // The engine's shutdown: holding the renderer region stops the callbacks
    // before the renderer goes.
    void ShutDown()
    {
        if (!m_pRenderer)
            return;
        EnterCriticalSectionRenderer();
        RMAC::Destroy(m_pRenderer);
        QuitCriticalSectionRenderer();
        m_pRmac = nullptr;
    }

    // Connects a child the way the sound manager does, under the tool region.
    int32_t Connect(CTool& tool)
    {
        SndToolRegionLock toolRegion;
        return m_pRenderer->ConnectChild(&tool);
    }

    int32_t Callback(void* pvBuffer, uint32_t ulFrameCount)
    {
        return RMAC::OutputCallback(nullptr, pvBuffer, ulFrameCount, 0.0, m_pRmac);
    }

    CAudioRenderer* m_pRenderer = nullptr;
    RMAC* m_pRmac = nullptr;

private:
    SndAudioOutput::Factory m_pfnOutput;
    SndAudioOutput::Factory m_pfnPreviousOutput = nullptr;
};
