#pragma once

#include <ozm_ai_w2/w2_Totem_Common.h>

#include <ozm_ai_worldkit/NodeArrival.h>
#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/RandomUniform.h>

namespace tavik {
class Resource;
}

namespace ai {

// A herbivore shown on a chance, standing in front of a hotspot: a click
// makes it leave, and the hotspot behind opens once it has gone.
class herbivore_click : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnHerbivoreClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnHerbivoreLeaveLastFrame(tavik::Resource* video);

    ResPtr m_herbivore_panel[2];
    ResPtr m_herbivore_panel_state[2];
    ResPtr m_hotspot_behind;
    float m_probability_of_seeing_herbivore = 0.5f;
    oxa::RandomUniform m_random{0};
};

// Node 030 of zone 4: on the first visit a herbivore walks past and leaves
// its footprint; later visits show the footprint only.
class w2_z04_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnFirstFrame();
    void OnHerbivoreVideoLastFrame(tavik::Resource* video);

    bool m_firstTime = false;
    ResPtr herbivore_panel;
    ResPtr footprint_panel;
    ResPtr herbivore_panel_video;
    ResPtr footprint_panel_texture;
    OneShotFrame m_firstFrame;
};

// Node 080 of zone 4: the totem node there; arriving raises the totem
// bridge after the arrival block of its state.
class w2_z04_n080 : public w2_Totem_Common {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}

private:
    NodeArrival m_arrival;
};

// Nodes of zone 4 without logic of their own.
class w2_z04_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

class w2_z04_n060 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

class w2_z04_n070 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

} // namespace ai
