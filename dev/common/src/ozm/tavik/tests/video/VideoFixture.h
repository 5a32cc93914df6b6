#pragma once

// Videos over the scripted decoder: ten frames, keyframes at 1, 5 and 9.
// The singletons a video reaches (the engine, the panel optimizer, the video
// manager) are let go after each test.

#include "ScriptedVideoSource.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>

#include <gtest/gtest.h>

#include <memory>

namespace tavik_test {

class VideoFixture : public testing::Test {
protected:
    void SetUp() override { tavik::VideoSource::Install(&m_Source); }
    void TearDown() override
    {
        m_Video.reset();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
    }
    // The fixture's video, initialised, at 25 frames per second (40 ms a
    // frame).
    tavik::Video& MakeVideo(const char* file = "clips/door.bik")
    {
        m_Video = std::make_unique<tavik::Video>();
        m_Video->FileName(file);
        m_Video->Initialize();
        m_Video->FrameRate(25.0f);
        return *m_Video;
    }

    ScriptedSource m_Source;
    std::unique_ptr<tavik::Video> m_Video;
};

} // namespace tavik_test
