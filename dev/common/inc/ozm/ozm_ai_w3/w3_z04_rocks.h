#pragma once

// The elevator lever and the floating-rock nodes of zone 4. The floating
// rock shows as a bridge once the first winch's rock is up; the nodes read
// that state on activation and never write it.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiTransition;

// The elevator lever: pulled to the end of its rail it plays the transition
// to node 180. It rests halfway along the rail.
class w3_z04_n140 : public Ai {
public:
    static constexpr float kRest = 0.5f;
    // A release at this position or below is a pull to the end.
    static constexpr float kPulled = 0.05f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMoved(tavik::Resource* rail, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnFirstFrame(uint32_t ms, uint32_t frame);

    ResPtr m_asccontrole_panel;
    ResPtr m_asccontrole_panel_state;
    ResPtr m_asccontrole_rail;
    ResPtr m_asccontrole_rail_hotspot;
    ResPtr m_rocheflottante_panel;
    ResPtr m_rocheflottante_panel_video;
    ResPtr m_blockingroad_rock_free;
    ResPtr m_transitionTo_w3_z04_n180_res;

    bool m_blockingRockUp = false;
    // Not owned; found on the first frame, null before it.
    AiTransition* m_transitionToN180 = nullptr;
};

// The floating rock and a slingshot rock that balances in a loop.
class w3_z04_n100 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_rocheflottante_panel;
    ResPtr m_rocheflottante_panel_video;
    ResPtr m_blockingroad_rock_free;
    ResPtr m_slingshot_rock_panel;
    ResPtr m_slingshot_rock_panel_video;
    bool m_blockingRockUp = false;
};

// The floating rock, whose bridge opens the way to node 120.
class w3_z04_n110 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_rocheflottante_panel;
    ResPtr m_rocheflottante_panel_video;
    ResPtr m_blockingroad_rock_free;
    ResPtr m_h_to_w3_z04_n120;
    bool m_blockingRockUp = false;
};

// A node with no behaviour of its own.
class w3_z04_n120 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

} // namespace ai
