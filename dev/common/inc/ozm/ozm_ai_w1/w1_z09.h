#pragma once

#include <ozm_ai_w1/LightBeamPair.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace ozm_base {
class Any;
}

namespace tavik {
class Resource;
}

namespace ai {

class AiAmuletManager;
class AiGeometryFader;
class AiTransition;

// The fireplace puzzle's grid of keys: which are pressed, and the pattern to
// reach.
class FireplaceButtons {
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 8;

    virtual ~FireplaceButtons() = default;

    void SetSolution(const uint8_t (&solution)[kRows][kColumns]);
    bool IsSolved() const;

    uint8_t pressed[kRows][kColumns] = {};
    uint8_t solution[kRows][kColumns] = {};
};

// The fireplace of node 30. Its button opens a window onto a grid of keys; a
// key toggles its neighbours, and the pattern of the solution takes the
// player down through a transition. It also shows the two desk lamps' beams
// and the amulet when it fell on the floor.
class w1_z09_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    const FireplaceButtons& Buttons() const { return m_buttons; }
    bool IsPanelOpen() const { return m_panelOpen; }
    bool IsPuzzleSolved() const { return m_puzzleSolved; }

private:
    static constexpr int kRows = FireplaceButtons::kRows;
    static constexpr int kColumns = FireplaceButtons::kColumns;

    void ResetKeys();
    void ShowSolution();
    void EnableKeys(bool enable);
    void SetBeams(bool lamp40, bool lamp60);
    void ToggleKey(int row, int column);
    void PlayTransition();
    void SetMode(uint32_t mode);
    void PlayWindow(int video);
    void WriteState();

    void OnButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnKeyClick(tavik::Resource* key, bool& handled, bool& stop);
    void OnCheck(tavik::Resource* video);
    void OnWindowEnd(tavik::Resource* video);
    void OnLookAtAmulet(uint32_t, uint32_t);
    void OnCloseWindow(uint32_t, uint32_t);
    void OnLookAtEnd(const oxa::BasicString& name);

    FireplaceButtons m_buttons;

    ResPtr m_puzzleSolved_variable;
    ResPtr m_lamp40Open_variable;
    ResPtr m_lamp60Open_variable;
    LightBeamPair m_lamp40;
    LightBeamPair m_lamp60;
    ResPtr m_key_panel[kRows][kColumns];
    ResPtr m_descente_panel;
    ResPtr m_fplacebutton_panel;
    ResPtr m_ctrlpnwin_panel;
    ResPtr m_necklace_panel;
    ResPtr m_necklace_panel_state;
    oxa::BasicString m_necklacefader_name;
    ResPtr m_key_panel_video[kRows][kColumns];
    ResPtr m_descente_panel_video;
    ResPtr m_fplacebutton_panel_video;
    ResPtr m_ctrlpnwin_panel_video[2];
    ResPtr m_key_panel_video_kf[kRows][kColumns][2];
    ResPtr m_descente_panel_video_kf[2];
    ResPtr m_h_to_w1_z09_n020;
    ResPtr m_lastNode_variable;
    ResPtr m_amuletOnFloor_variable;
    uint32_t m_worldToGo = 1;
    uint32_t m_zoneToGo = 6;
    uint32_t m_nodeToGo = 50;
    ResPtr m_soundGrabAmulet;

    bool m_panelOpen = false;
    bool m_puzzleSolved = false;
    bool m_lamp40On = false;
    bool m_lamp60On = false;
    // The window video last started: both may be one video, so its end is
    // told apart by what the window was asked to do.
    int m_windowVideo = 0;
    AiAmuletManager* m_amuletManager = nullptr;
    AiTransition* m_transition = nullptr;
    GlowFader m_necklaceGlow;
};

// Node 60: a sliding door dragged open and shut along two rails, a button
// behind it that opens a drawer for good, hotspots to the sub-nodes behind
// both, and (by night) a desk lamp whose click starts its command block and
// whose beam follows the lamp's flag. Door and drawer keep their state only
// across a visit to one of the named sub-nodes.
class w1_z09_n060 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsDoorOpen() const { return m_doorOpen; }
    bool IsDrawerOpen() const { return m_drawerOpen; }

private:
    void UpdateLamp();
    void WriteState();
    int RailIndex(tavik::Resource* rail);

    void OnButton(tavik::Resource* button, bool& handled, bool& stop);
    void OnButtonPressed(tavik::Resource* video);
    void OnDrawerOpened(tavik::Resource* video);
    void OnLamp(tavik::Resource* lamp, bool& handled, bool& stop);
    void OnRailHotspot(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnGrab(tavik::Resource* rail);
    void OnRailMoved(tavik::Resource* rail, float position);
    void OnRailEnd(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnDoorMoved(tavik::Resource* video);

    bool m_day = false;
    ResPtr m_panel;
    ResPtr m_button_panel;
    ResPtr m_doors_panel;
    ResPtr m_lampclick_panel;
    ResPtr m_lampclick_cmdblk;
    ResPtr m_button_panel_state;
    ResPtr m_doors_panel_state_kf_open;
    ResPtr m_doors_panel_state;
    ResPtr m_video;
    ResPtr m_videoKeyframeOpen;
    ResPtr m_videoKeyframeHalfOpened;
    ResPtr m_videoKeyframeHalfClosed;
    ResPtr m_subnodeHotspot;
    oxa::BasicString m_subnodeName;
    oxa::BasicString m_subnodeName2;
    oxa::BasicString m_subnodeName3;
    ResPtr m_subnodeHotspot2;
    ResPtr m_subnodeHotspot3;
    ResPtr m_railHotspot[2];
    ResPtr m_rail[2];
    ResPtr m_hand;
    ResPtr m_railGrabStartClip;
    ResPtr m_railGrabEndClip;
    float m_returnSpeed = 0.5f;
    ResPtr m_doorsOpen_variable;
    ResPtr m_bigDoorOpen_variable;
    ResPtr m_lamp60Open_variable;
    FadedBeam m_lamp60;

    bool m_doorOpen = false;
    bool m_drawerOpen = false;
    bool m_railAtEnd = false;
    uint32_t m_openFrame = 0;
    uint32_t m_halfOpenedFrame = 0;
    uint32_t m_halfClosedFrame = 0;
    ResPtr m_canOpenToSubnode;
    bool m_lampOn = false;
};

// The two swaying plants of zone 9: each a looping video whose frame rate
// follows an interpolator, from the plant's lowest rate up by its span.
class w1_z09_plants : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // minimum + value x span, the product truncated; a product that is NaN
    // or negative counts as 0 and one past 32 bits gives the largest rate.
    static uint32_t FrameRate(uint32_t minimum, uint32_t span, double value);

private:
    void OnSpeed(tavik::Resource* interpolator, ozm_base::Any& value, uint32_t plant);

    ResPtr m_plant_panel[2];
    ResPtr m_plant_panel_state[2];
    ResPtr m_interpolator[2];
    uint32_t m_maxFPS[2] = {30, 30};
    uint32_t m_minFPS[2] = {5, 5};
};

// Zone 9's nodes that see the desk lamps' beams and the amulet on the floor
// show them as the lamps' and the amulet's flags say; none writes a flag.

// Node 10 sees the beam of lamp 60.
class w1_z09_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsLamp60On() const { return m_lamp60On; }
    const FadedBeam& Beam() const { return m_lamp60; }

private:
    ResPtr m_lamp60Open_variable;
    FadedBeam m_lamp60;
    bool m_lamp60On = false;
};

// What nodes 20 and 70 read and show: both lamps' beams, and the amulet,
// whose glow is put out when it is not on the floor.
class BeamAndAmuletView {
public:
    // The names a node's init file falls back on.
    struct Defaults {
        const char* lamp40geo;
        const char* lamp60geo;
        const char* necklacePanel;
        const char* necklacePanelState;
        const char* necklaceFader;
    };

    void Read(InitStruct& init, const Defaults& defaults);
    void ReadLamps();
    void ShowLamps();
    void ReadAmulet();
    // The amulet on the floor is shown; otherwise its glow goes to 0.
    void ShowAmulet();

    bool IsLamp40On() const { return m_lamp40On; }
    bool IsLamp60On() const { return m_lamp60On; }
    bool IsNecklaceOnGround() const { return m_necklaceOnGround; }

private:
    ResPtr m_lamp40Open_variable;
    ResPtr m_lamp60Open_variable;
    ResPtr m_lamp40geo;
    ResPtr m_lamp60geo;
    ResPtr m_necklace_panel;
    ResPtr m_necklace_panel_state;
    ResPtr m_necklaceOnGround_variable;
    oxa::BasicString m_necklacefader_name;

    bool m_lamp40On = false;
    bool m_lamp60On = false;
    bool m_necklaceOnGround = false;
    GlowFader m_necklaceGlow;
};

class w1_z09_n020 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const BeamAndAmuletView& View() const { return m_view; }

private:
    BeamAndAmuletView m_view;
};

class w1_z09_n070 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const BeamAndAmuletView& View() const { return m_view; }

private:
    BeamAndAmuletView m_view;
};

// Node 40's desk lamp: a click starts the lamp's command block (which
// switches its flag) and, by night, shows the beam as the flag now says. By
// night the node also shows the amulet on the floor; by day the lamp's beam
// and the amulet are not part of the node.
class w1_z09_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsLamp40On() const { return m_lamp40On; }
    const FadedBeam& Beam() const { return m_lamp40; }

private:
    void UpdateBeam();
    void OnLamp(tavik::Resource* lamp, bool& handled, bool& stop);

    bool m_day = false;
    ResPtr m_lampclick_panel;
    ResPtr m_lampclick_cmdblk;
    ResPtr m_necklace_panel;
    ResPtr m_necklace_panel_state;
    ResPtr m_necklaceOnGround_variable;
    ResPtr m_lamp40Open_variable;
    FadedBeam m_lamp40;

    bool m_lamp40On = false;
    bool m_necklaceOnGround = false;
};

// Node 50 sees the beam of lamp 40 and the amulet on the floor.
class w1_z09_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_lamp40Open_variable;
    ResPtr m_lamp40geo;
    ResPtr m_necklace_panel;
    ResPtr m_necklace_panel_state;
    ResPtr m_necklaceOnGround_variable;

    bool m_lamp40On = false;
    bool m_necklaceOnGround = false;
};

// Nodes of zone 9 whose logic has nothing of its own to do.
class w1_z09_n021 : public Ai {
public:
    static Ai* Create();
};
class w1_z09_n041 : public Ai {
public:
    static Ai* Create();
};
class w1_z09_n061 : public Ai {
public:
    static Ai* Create();
};
class w1_z09_n062 : public Ai {
public:
    static Ai* Create();
};
class w1_z09_n063 : public Ai {
public:
    static Ai* Create();
};

} // namespace ai
