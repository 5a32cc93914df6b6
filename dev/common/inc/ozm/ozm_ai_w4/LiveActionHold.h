#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
struct VideoMarker;
}

namespace ai::w4 {

// What a live-action scene of the world takes from the player and gives
// back: on the first frame after activation the hand goes, the controls
// are held and the camera turns to the character's panel; at the end of
// that look-at the camera may look about again, but no lower than the
// scene's pitch; the scene's "NormalPicth" marker gives the pitch, the
// hand and the controls back. Its connections go through the owner's
// registry, so they pause and end with the owner. A copy starts idle.
class LiveActionHold {
public:
    static constexpr const char* kLookAtName = "LookAt";
    // Spelled as the scenes' data spell it.
    static constexpr const char* kNormalPitchMarker = "NormalPicth";
    static constexpr uint32_t kFrameLevel = 5;
    static constexpr float kLookAtSpeed = 1.0f;

    LiveActionHold() = default;
    LiveActionHold(const LiveActionHold&) {}
    LiveActionHold& operator=(const LiveActionHold&) { return *this; }

    // At activation: the camera's minimum pitch and the game mode to give
    // back later.
    void Save();
    // The look-at step of the next frame, towards the panel's yaw at
    // `minPitch`, and the pitch raised to it when the look-at ends.
    void Arm(Ai& owner, const ResPtr& panel, float minPitch);
    // The marker that ends the scene's hold, on the video's frame.
    void AddNormalPitchMarker(const ResPtr& video, uint32_t frame);
    bool IsNormalPitchMarker(const tavik::VideoMarker* marker) const;

    // The depth of field's focus follows the character's panel while the
    // scene holds it; it must not outlive the node's panel.
    void Focus(ResPtr& panel);
    void EndFocus();
    bool IsFocused() const { return m_focused; }

    void RestorePitch() const;
    // The pitch, the hand and the mode back.
    void GiveBack() const;
    // Leaving: everything back, the focus ended, the step and its look-at
    // forgotten, the marker taken off its video and freed.
    void End();

    float GetSavedMinPitch() const { return m_savedMinPitch; }
    AiUserControls::GameMode GetSavedMode() const { return m_savedMode; }
    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }

private:
    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnLookAtEnded(const oxa::BasicString& name);

    Ai* m_owner = nullptr;
    ResPtr m_panel;
    float m_minPitch = 0.0f;
    float m_savedMinPitch = 0.0f;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    bool m_focused = false;
    NamedLookAt m_lookAts;
    OwnedVideoMarkers m_markers;
};

} // namespace ai::w4
