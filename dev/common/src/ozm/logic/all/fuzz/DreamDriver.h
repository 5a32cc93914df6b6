#pragma once

// What the dream world's fuzz programs share: the scene of the bench's
// dream-world node and a driver object that turns each scripted key into
// what the engine, the input, the spline paths and the sounds would send
// the two dream-world classes: hovers, look-at ends, second-button presses,
// path ends and arrivals, the node's calls into the puzzle, amulet presses,
// voice-line ends and traveller clicks.

#include "../tests/DreamWorldScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w4_dreamworld.h>
#include <ozm_ai_all/w4_dreamworld_puzzle.h>

#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/InputEvents.h>

#include <cstdint>
#include <string>

namespace ai_all_fuzz {

template <class T>
T* Find(const char* name)
{
    ai::ResPtr handle(name);
    return handle.Exist() && ai::Ai::IsAiInstance(handle) ? dynamic_cast<T*>(ai::Ai::GetAiInstance(handle)) : nullptr;
}

class DreamDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new DreamDriver(); }

    void OnActivate() override
    {
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &DreamDriver::OnKey);
    }

private:
    static ai::w4_dreamworld_puzzle* Puzzle()
    {
        if (auto* probe = Find<ai::w4_dreamworld_puzzle>("w4_z04_n240.probe"))
            return probe;
        return Find<ai::w4_dreamworld_puzzle>("w4_z04_n240.puzzle");
    }
    static ai::w4_dreamworld* Node() { return Find<ai::w4_dreamworld>("w4_z04_n240.probe"); }

    void OnKey(const tavik::KeyEvent& event)
    {
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        const uint32_t memory = (k / 8) % ai::w4_dreamworld_puzzle::kMemories;
        ai::w4_dreamworld_puzzle* const puzzle = Puzzle();
        ai::w4_dreamworld* const node = Node();
        switch (k % 8) {
        case 0: {
            ai::ResPtr hover(ai_bench::dream_scene::N("hover" + std::to_string(memory)).c_str());
            if (hover.Exist())
                ai::GeometryGetSignalCursorEnter(hover).Emit(hover.GetPtr());
            break;
        }
        case 1: {
            static const char* const names[] = {"look_at_ilvanne_when_puzzle_solve",
                                                "look_at_ilvanne_first_time",
                                                "look_at_ilvanne_second_time",
                                                "look_at_ilvanne_when_puzzle_formation_completed",
                                                "look_at_light_guide",
                                                "lookat_qtips",
                                                "lookat_jaune_baveux",
                                                "someone_else"};
            ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(names[(k / 8) % 8]));
            break;
        }
        case 2: {
            tavik::MouseEvent mouse;
            mouse.m_Button = (k / 8) % 3;
            mouse.m_State = tavik::MouseEvent::STATE_PRESSED;
            ai::InputGetSignalMouse(ai::INPUT_CATEGORY_ALWAYS).Emit(mouse);
            break;
        }
        case 3:
            if (puzzle && puzzle->GetMemoryPath(memory))
                puzzle->GetMemoryPath(memory)->GetSignalPathEnd().Emit((k / 64) % 4);
            break;
        case 4:
            if (puzzle && puzzle->GetMemoryPath(memory))
                puzzle->GetMemoryPath(memory)->GetSignalAllPathEnd().Emit();
            break;
        case 5:
            if (!puzzle)
                break;
            if (k % 3 == 0)
                puzzle->StartPuzzle();
            else if (k % 3 == 1)
                puzzle->LaunchOtherMemories();
            else
                puzzle->PlayMemoryFades((k & 16) != 0);
            break;
        case 6:
            if (node) {
                bool handled = false, stop = false;
                if (k % 3 == 0)
                    node->OnAmuletButtonPress(nullptr, handled, stop);
                else if (k % 3 == 1)
                    node->OnBlueGeoClick(nullptr, handled, stop);
                else
                    node->OnTeleportClick(nullptr, handled, stop);
            }
            break;
        default:
            if (node) {
                ai::ResPtr& voice = node->GetVoice((k / 8) % ai::w4_dreamworld::kVoices);
                if (voice.Exist())
                    ai::SoundGetSignalStop(voice).Emit(voice.GetPtr());
            }
            break;
        }
    }
};

// The scene of both programs: the dream-world node's resources, the shared
// variables, the voice lines and the driver; `puzzleInit` the puzzle row's
// init file (empty: no puzzle row, the probe is the puzzle).
inline ai_bench::FuzzScene DreamScene(const char* className, const std::string& puzzleInit)
{
    using namespace ai_bench::dream_scene;
    ai_bench::FuzzScene scene;
    scene.registerClasses = [] {
        ai::InitAi_all();
        ai::Ai::RegisterCreator("fuzz_dream_driver", &DreamDriver::Create);
    };
    scene.className = className;
    scene.variables = {{kFinish, "bool", "false"}, {kFirstTime, "bool", "true"}, {kEntering, "bool", "true"}};
    ai_bench::ContextTable full = DreamNode(puzzleInit, "fuzz", false);
    scene.node = ai_bench::ContextTable(kNode);
    for (const ai_bench::Row& row : full.Rows())
        if (!(puzzleInit.empty() && row.name == "puzzle"))
            scene.node.Add(row.name, row.kind, row.attributes);
    scene.node.Add("driver", "ai", {{"class", "fuzz_dream_driver"}});
    scene.geometries = {"teleport", "hover0", "hover7"};
    return scene;
}

// The voice lines, in the global context once for the whole run.
inline void DescribeVoices(ai_bench::Bench& bench)
{
    ai_bench::ContextTable global("global");
    for (const auto& [key, sound] : ai_bench::dream_scene::VoiceLines())
        global.Add("sound." + sound, "sound", {{"length", "50"}});
    bench.Describe(global);
}

} // namespace ai_all_fuzz
