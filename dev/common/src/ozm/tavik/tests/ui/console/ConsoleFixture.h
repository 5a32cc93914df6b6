#pragma once

#include "../../input/InputFixture.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsoleHeader.h>

#include <string>
#include <vector>

namespace tavik_test {

// A fresh console over the engine, contexts and input manager of InputTest,
// joined to them as a context activation would, with input let through.
// The header's frame rate starts at 0 and reads no clock.
class ConsoleTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        tavik::Console::DestroySingletonInstance();
        tavik::ConsoleHeader::SetClockReader([] { return uint64_t{0}; });
        tavik::ConsoleHeader::ResetFrameRate();
        Console()->Activate();
        InputManager::Enable(true);
        Take();
    }
    void TearDown() override
    {
        tavik::Console::DestroySingletonInstance();
        tavik::ConsoleHeader::SetClockReader(nullptr);
        tavik::ConsoleHeader::ResetFrameRate();
        tavik::Camera::DestroySingletonInstance();
        InputTest::TearDown();
    }

    static tavik::Console* Console() { return tavik::Console::GetSingletonInstance(); }
    static const tavik::ConsolePage* Page(const char* name) { return Console()->GetPage(name); }
    static const tavik::ConsoleCommandLine& CommandLine() { return Console()->GetCommandLine(); }
    static std::string Line() { return CommandLine().GetLine().c_str(); }

    // The console shown, as the grave key would.
    static void Show()
    {
        Console()->SetActive(true);
        Console()->Visible(true);
    }
    // A key pressed and released within one frame of `milliseconds`.
    static void Press(const char* name, uint32_t modifiers = 0, uint32_t milliseconds = 10)
    {
        Key(true, name, modifiers);
        Tick(milliseconds);
        Key(false, name, modifiers);
    }
    static void Tick(uint32_t milliseconds)
    {
        tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
        engine->SignalDoFrame.Emit(milliseconds, engine->GetCurrentFrameNumber());
    }
    // Each character typed by its unshifted key (letters, digits, space).
    static void Type(const std::string& text)
    {
        for (const char c : text) {
            std::string name = "INPUT_";
            if (c == ' ')
                name += "SPACE";
            else
                name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            Press(name.c_str());
        }
    }

    // A node context made current (activating the console on the way).
    void EnterNode()
    {
        WriteContext("common/", "\n");
        WriteContext("shared/", "\n");
        WriteNode(6, 1, 21, "a");
        snd_test::RecordingEngine::Get().knownBankSets = {"w6_z01_n021"};
        ChangeTo(6, 1, 21);
        ASSERT_NE(Manager()->GetCurrentContext(), nullptr);
    }

    // The lines of a page, trailing spaces kept.
    static std::vector<std::string> Lines(const char* page)
    {
        std::vector<std::string> lines;
        if (const tavik::ConsolePage* found = Page(page)) {
            for (auto it = found->GetText().Begin(); it != found->GetText().End(); ++it)
                lines.emplace_back(it->c_str());
        }
        return lines;
    }
};

} // namespace tavik_test
