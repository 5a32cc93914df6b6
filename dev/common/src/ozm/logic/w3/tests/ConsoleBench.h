#pragma once

// A bench with the puzzle described and the consoles' moves as the player
// makes them: the cover opened, the switch turned, the lever squeezed and
// dragged to a vertex, a whole round played.

#include "ConsoleScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench::rockship {

class ConsoleBench : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        MakeStandardGlobal(*this, kView);
        ai::InitAi_w3();
        DescribePuzzle(*this, 7);
        Describe(ContextTable(kView));
    }

    template <class Console>
    Console& EnterConsole(const std::string& node)
    {
        Enter(node);
        m_node = node;
        return Logic<Console>(In(node, "logic"));
    }

    std::string At(const std::string& name) const { return In(m_node, name); }

    template <class Console>
    void OpenCover(Console& console)
    {
        ClickDirect(At("button"));
        EXPECT_TRUE(RunUntil([&] { return console.IsCoverOpen(); }, 100));
    }
    void Switch() { ClickDirect(At("switch")); }

    // A click on the lever, held until it is grabbed.
    template <class Console>
    void Squeeze(Console& console)
    {
        ClickDirect(At("lever_hs"));
        EXPECT_TRUE(RunUntil([&] { return console.IsLeverGrabbed(); }, 100));
    }
    // The grabbed lever dragged onto a vertex, then back at rest.
    template <class Console>
    void MoveTo(Console& console, uint32_t vertex)
    {
        AtVertex(At("lever_rail"), vertex);
        EXPECT_TRUE(RunUntil([&] { return console.IsLeverAtRest() || console.IsTransferPending(); }, 300));
    }
    template <class Console>
    void Shift(Console& console, uint32_t vertex)
    {
        Squeeze(console);
        MoveTo(console, vertex);
    }
    // Until the round has settled: the lever back at rest and the elmos
    // showing the power.
    template <class Console>
    bool Settle(Console& console)
    {
        return RunUntil(
            [&] {
                return !console.IsTransferPending() && console.IsLeverAtRest() && !console.GetElmosFader()->IsFading();
            },
            1000);
    }

    std::string m_node;
};

} // namespace ai_bench::rockship
