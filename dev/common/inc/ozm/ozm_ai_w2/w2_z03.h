#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/RandomUniform.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 030: an omnivore group chosen by the node the player came from, which
// moves once, the first time its panel comes into view, until the first
// communication puzzle is resolved.
class w2_z03_n030 : public Ai {
public:
    // The omnivore group, the value of the panel-in-view connection.
    enum OMNIVORES : uint32_t { FROM_N040 = 0, FROM_N020 = 1 };

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnOmnivorePanelInView(tavik::Resource* panel, uint32_t group);

    ResPtr m_omni_panel[2];
    ResPtr m_omni_panel_state[2];
    ResPtr m_plante_panel;
    ResPtr m_last_node_variable;
    oxa::BasicString m_lastNode;
    ResPtr m_comm1_puzzle_resolved_variable;
    bool m_puzzleResolved = false;
};

// Node 050: two plants pushed aside along rails, the second only once the
// first is; the passage to node 100 opens when the second is. Nothing is
// kept: every arrival closes them again.
class w2_z03_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsPlantPushed(uint32_t plant) const { return plant < 2 && m_plantPushed[plant]; }

private:
    void OnPlantClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnPlantHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint32_t plant);
    void OnPlantRailChanged(tavik::Resource* rail, float position, uint32_t plant);
    void OnPlantRailReleased(tavik::Resource* rail, float position, uint32_t plant);
    void OnPlantRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position, uint32_t plant);
    void OnPlantVideoLastFrame(tavik::Resource* video, uint32_t plant);

    ResPtr m_plante_panel[2];
    ResPtr m_plante_panel_state[2];
    ResPtr m_plante_panel_state_kf[2];
    uint32_t m_plantKeyFrame[2] = {};
    ResPtr m_plante_rail[2];
    ResPtr m_plante_hotspot[2];
    ResPtr m_h_to_w2_z03_n100;
    bool m_plantPushed[2] = {};
};

// Node 070: a plan unrolled along a rail, rolled up again by a click on it,
// which closes the passage to node 100 while it lies unrolled; beside it the
// instrument's three wheels at their stored positions.
class w2_z03_n070 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsPlanUnrolled() const { return m_planUnrolled; }

private:
    void ShowWheels();
    void ShowPlan(bool unrolled);
    void WriteState();

    void OnPlanHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnPlanPanelClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnPlanRailChanged(tavik::Resource* rail, float position);
    void OnPlanRailReleased(tavik::Resource* rail, float position);
    void OnPlanVideoLastFrame(tavik::Resource* video);

    oxa::BasicString m_posWheelName[3];
    ResPtr m_panelWheel[3];
    ResPtr m_videoWheel[3];
    ResPtr m_plan_panel;
    ResPtr m_plan_panel_state;
    ResPtr m_plan_panel_state_kf;
    ResPtr m_plan_rail;
    ResPtr m_plan_hotspot;
    ResPtr m_plan_derouleVariable;
    bool m_planUnrolled = false;
    uint32_t m_plan_fps = 90;
    ResPtr m_h_to_w2_z03_n100;
};

// The herd of three omnivores of the first communication puzzle. Each time
// the second omnivore's video ends the herd chooses a behaviour and all
// three panels start its videos, until the warning has been sent: then the
// herd stands still for good.
class w2_z03_omnivores : public Ai {
public:
    enum Behaviour : uint8_t { BEHAVIOUR_0, BEHAVIOUR_1, BEHAVIOUR_2, BEHAVIOUR_3, BEHAVIOUR_4 };

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    Behaviour GetBehaviour() const { return m_behaviour; }
    bool IsOmniAway() const { return m_omniAway; }
    bool IsWarningSent() const { return m_warningSent; }

protected:
    virtual void ChooseBehaviour() = 0;
    // The herd left to itself: the first omnivore comes back when away,
    // otherwise one of behaviours 0 to 2 by chance.
    void ChooseByChance();

    bool m_warningSent = false;
    Behaviour m_behaviour = BEHAVIOUR_0;

private:
    void OnOmni2VideoLastFrame(tavik::Resource* video);
    void PlayAll();
    void PlayOmni1();
    void PlayOmni2();
    void PlayOmni3();
    void WriteFlag();

    ResPtr m_isPlayerSendWarningVariable;
    oxa::RandomUniform m_random{0};
    ResPtr m_panelOmni[3];
    ResPtr m_videoOmni1[7];
    ResPtr m_videoOmni2[5];
    ResPtr m_videoOmni3[5];
    bool m_omniAway = false;
};

// The herd at node 071, which hears the instrument: solution 0 makes it
// play behaviour 3 once, solution 1 is the warning (behaviour 4, then it
// stands still for good).
class w2_z03_n071 : public w2_z03_omnivores {
public:
    // The instrument's tunes: 0 to 6 a matched solution, 7 none; kNothingHeard
    // when no tune came since the last choice.
    enum Tune : uint8_t { TUNE_STAY = 0, TUNE_WARNING = 1, TUNE_NONE = 7, kNothingHeard = 8 };

    static Ai* Create();

    void OnActivate() override;

    uint8_t GetTune() const { return m_tune; }

protected:
    void ChooseBehaviour() override;

private:
    void OnTuneRecognised(uint8_t tune);

    uint8_t m_tune = kNothingHeard;
};

// The herd seen from nodes 020, 070 and 072, with depth of field off while
// it is in view.
class w2_z03_n020_070_072 : public w2_z03_omnivores {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;

protected:
    void ChooseBehaviour() override { ChooseByChance(); }
};

} // namespace ai
