#pragma once

#include <ozm_ai_tavik/AiUserControls.h>

namespace ai::w4 {

// What a world-4 live-action scene takes from the player and gives back: the
// game mode and the camera's minimum pitch as the node found them, and the
// hand. The scene's first frame hides the hand and holds a mode; the end of
// its first look-at sets the view's limit to the scene's pitch; its
// "NormalPicth" marker, its end or the node's leaving give it all back.
class LiveActionControls {
public:
    static constexpr const char* kNormalPitchMarker = "NormalPicth";
    static constexpr const char* kLookAtStart = "LookAtStart";

    // At activation: the mode and the minimum pitch to give back.
    void Save();
    void SaveMode();

    // The scene's first frame: the hand away, the mode it had saved, the
    // scene's mode held.
    void Take(AiUserControls::GameMode mode);

    void RestorePitch() const;
    void RestoreMode() const;
    // The scene is over or left: hand, mode and pitch as they were.
    void GiveBack() const;

    AiUserControls::GameMode GetSavedMode() const { return m_mode; }
    float GetSavedMinPitch() const { return m_minPitch; }

private:
    AiUserControls::GameMode m_mode = AiUserControls::GAME_MODE_FREE_LOOK;
    float m_minPitch = -90.0f;
};

} // namespace ai::w4
