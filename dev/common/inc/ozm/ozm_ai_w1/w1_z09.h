#pragma once

#include <ozm_ai_w1/LightBeamPair.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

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
    AiGeometryFader* m_necklaceFader = nullptr;
};

} // namespace ai
