#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Zone 1's views of device 3 (0 water to the left, 1 both sides, 2 the
// right): wherever the player stands they show what the chariot's stop means
// for the machinery, read from device 3's variable when they activate.

// Node 050: the left intermediate gear, turning unless all the water goes
// right.
class w4_z01_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_leftWheel_panel;
    ResPtr m_leftWheel_panel_state;
    ResPtr m_wheelState_variable;
};

// Node 060: the steering wheel at the chariot's stop, and the right
// intermediate gear turning unless all the water goes left. A saved state
// without a steering-wheel picture leaves the wheel as loaded, with a
// warning.
class w4_z01_n060 : public Ai {
public:
    static constexpr uint32_t kWheelStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_wheel_panel;
    ResPtr m_wheel_panel_state[kWheelStates];
    ResPtr m_rightWheel_panel;
    ResPtr m_rightWheel_panel_state;
    ResPtr m_wheelState_variable;
};

// The machine sounds of the zone: the paddle wheel, and the gear of each
// side the water runs down. A sound the context lacks is left out.
class w4_z01_irri3snd : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_roue_aube_sound;
    ResPtr m_leftMech_sound;
    ResPtr m_rightMech_sound;
    ResPtr m_wheelState_variable;
};

// Node 010: the linking book that flies the player out of the world. Its
// one transition is made on the click (a new click replaces it) and deleted
// when the node deactivates.
class w4_z01_n010 : public Ai {
public:
    static constexpr uint32_t kLinkCursorState = 10;
    static constexpr const char* kBookUsedVariable =
        "global.state.personality_test.player_personalityLB_w4_z01_n010_Welkmoor";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnClickLinkingBook(tavik::Resource* hotspot, bool& handled, bool& stop);

    const Transition* GetTransition() const { return m_bookTransition.Get(); }

private:
    ResPtr m_smallFlyBy_panel;
    ResPtr m_smallFlyBy_panel_state;
    ResPtr m_bigFlyBy_panel;
    ResPtr m_bigFlyBy_panel_state;
    ResPtr m_h_linkingBook;
    uint32_t m_nodeToGo[3] = {1, 1, 1};
    OwnedTransition m_bookTransition;
};

} // namespace ai
