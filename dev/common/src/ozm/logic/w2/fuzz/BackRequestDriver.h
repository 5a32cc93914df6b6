#pragma once

// A stand-in of the player for world 2's fuzz programs: every key of the
// game's category becomes the user controls' back request, as the second
// mouse button gives it in the fixed-screen mode.

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>

#include <ozm_tavik/InputEvents.h>

#include <cstdint>

namespace ai_bench::w2fuzz {

class BackRequestDriver : public ai::Ai {
public:
    static constexpr const char* kClassName = "fuzz_w2_back_request";
    static ai::Ai* Create() { return new BackRequestDriver(); }
    static void Register() { ai::Ai::RegisterCreator(kClassName, &Create); }

    void OnActivate() override { Connect(ai::InputGetSignalKey(ai::InputCategory(0)), this, &BackRequestDriver::OnKey); }

private:
    void OnKey(const tavik::KeyEvent& event)
    {
        if (ai::AiUserControls* const controls = ai::FindUserControls()) {
            uint32_t world = 2, zone = 12, node = event.m_Key % 256u, veto = 0;
            controls->m_signalExitSubnode.Emit(world, zone, node, veto);
        }
    }
};

} // namespace ai_bench::w2fuzz
