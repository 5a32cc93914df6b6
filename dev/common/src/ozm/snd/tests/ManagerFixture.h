#pragma once

#include "ReportCapture.h"

#include "SoundFolder.h"

#include <ozm_snd/Manager.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace snd_test {

// A manager of its own for each test, with the platform part filled in.
class TestManager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct* init) override
    {
        init->hInstance = 11;
        init->hWindow = 22;
    }
};

inline std::string Call(const char* text) { return text; }

// Each test starts over a fresh recording engine, with "/sound/" mounted on
// a folder of its own that holds the sound configuration.
class ManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordingEngine::Get().Reset();
        ASSERT_TRUE(m_Folder.IsMounted());
    }

    void TearDown() override { m_Manager.reset(); }

    void WriteConfiguration(const std::string& text) { m_Folder.WriteText("sound.dsc", text); }

    // A started manager; the engine's log is cleared afterwards.
    TestManager& Started()
    {
        m_Manager = std::make_unique<TestManager>();
        m_Manager->Init();
        Engine().Take();
        return *m_Manager;
    }

    static RecordingEngine& Engine() { return RecordingEngine::Get(); }
    static std::vector<std::string> Take() { return Engine().Take(); }

    // What the manager reports (a test without a configuration hears that
    // the game goes on silent).
    ReportCapture m_Reports;
    SoundFolder m_Folder;
    std::unique_ptr<TestManager> m_Manager;
};

} // namespace snd_test
