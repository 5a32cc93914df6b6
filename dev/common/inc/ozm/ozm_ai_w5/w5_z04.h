#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The family-tree lamp's aim along its travel: a straight line per angle on
// each half, the upper half from position 0.5 on. Worked in single
// precision, as world 1's lamp works it, so that both worlds derive the
// same angles from the same position.
struct FamilyTreeLampLines {
    float yawSlope[2] = {};
    float yawOffset[2] = {};
    float pitchSlope[2] = {};
    float pitchOffset[2] = {};

    void Compute(float yawAt0, float pitchAt0, float yawAt050From0, float yawAt050From1, float pitchAt050,
                 float yawAt1, float pitchAt1);
    void At(float position, float& pitch, float& yaw) const;
};

// Node 130: the family-tree lamp, dragged by either of its two handles
// (handle 2 reaches the first 60 frames of the travel only) and switched by
// the button; its position, aim and light are kept for world 1's lamp.
// While the character is in this garden she plays here, the first time
// with the camera held on her.
class w5_z04_n130 : public Ai {
public:
    static constexpr uint32_t kHandle2LastFrame = 60;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsLampOn() const { return m_lampIsOn; }
    float GetPosition() const { return m_lampPosition; }
    float GetPitch() const { return m_lampPitch; }
    float GetYaw() const { return m_lampYaw; }

private:
    void WriteLamp();
    void Aim(float position);
    // The lamp video's frame of a position, over frames 1 to last - 1.
    uint32_t FrameOf(float position) const;

    void OnStart();
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnFirstVisitFrame(tavik::Resource* video, uint32_t frame);
    void OnFirstVisitEnd(tavik::Resource* video);
    void OnButtonClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnHandleClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnRail1(tavik::Resource* rail, float position);
    void OnRail2(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state[2];
    ResPtr m_ilvanneInGarden2_variable;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_hotspots[2];
    ResPtr m_lamp_panel;
    ResPtr m_lamp_panel_state;
    ResPtr m_button_panel;
    ResPtr m_button_panel_state;
    ResPtr m_lampRail;
    ResPtr m_lampHotspot;
    ResPtr m_lampRail2;
    ResPtr m_lampHotspot2;
    ResPtr m_lampPosition_variable;
    ResPtr m_lampIsOn_variable;
    ResPtr m_lampPitch_variable;
    ResPtr m_lampYaw_variable;
    float m_YAW_AT_1 = 312.4f;
    float m_PITCH_AT_1 = -9.0f;
    float m_YAW_AT_050_from_1 = 340.0f;
    float m_YAW_AT_050_from_0 = 130.0f;
    float m_PITCH_AT_050 = 90.0f;
    float m_YAW_AT_0 = 126.4f;
    float m_PITCH_AT_0 = -9.0f;
    float m_liveActionMinPitch = -50.0f;
    float m_liveActionFixYaw = 323.0f;
    float m_ilv_frame_can_change_yaw = 5.0f;
    uint32_t m_ilv_frame_can_unfix_pitch = 575;

    bool m_ilvanneInGarden2 = false;
    bool m_firstTimeInNode = false;
    bool m_lampIsOn = false;
    float m_lampPosition = 0.0f;
    float m_lampPitch = 0.0f;
    float m_lampYaw = 0.0f;
    FamilyTreeLampLines m_lines;
    OneShotFrame m_start;
    NamedLookAt m_lookAts;
};

} // namespace ai
