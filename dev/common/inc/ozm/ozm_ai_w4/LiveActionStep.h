#pragma once

// What a world-4 live-action scene takes from the player and gives back. On
// the scene's first frame the hand goes, the controls are held and the camera
// turns to the character's panel; when that look-at ends the player may look
// around again, but no lower than the scene's pitch (and, for a scene that
// holds it, no higher), until the speech's "NormalPicth" marker gives the
// pitch limits, the hand and the mode back. A scene may also hold the depth of
// field's focus on the character. Leaving the node gives back whatever the
// scene still holds, ends the focus and takes the marker off its video.
//
// A node either lets the step follow the first frame and the look-at's end
// itself (`Arm`, through the owner's registry, so the connections pause and
// end with the owner) or calls `TakeView` and `TakeLookAtEnd` from its own
// handlers. A copy starts idle, keeping only its options.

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

class LiveActionStep {
public:
    static constexpr const char* kLookAtName = "LookAt";
    // The name zone 4's scenes give the opening look-at they run themselves.
    static constexpr const char* kLookAtStart = "LookAtStart";
    // Spelled as the scenes' videos expect it.
    static constexpr const char* kMarkerName = "NormalPicth";
    static constexpr uint32_t kFrameLevel = 5;
    static constexpr float kLookAtSpeed = 1.0f;

    // `holdMaxPitch`: the scene pins the maximum pitch as well as the
    // minimum, and gives both back.
    explicit LiveActionStep(bool holdMaxPitch = false) : m_holdMaxPitch(holdMaxPitch) {}
    LiveActionStep(const LiveActionStep& other) : m_holdMaxPitch(other.m_holdMaxPitch) {}
    LiveActionStep& operator=(const LiveActionStep& other);

    // At activation: the pitch limits as the node has them (and, with
    // `withMode`, the game mode); the look-at and marker of an earlier visit
    // are forgotten.
    void Save(bool withMode = true);
    // The game mode to give back, when there are controls to read it from.
    void SaveMode();

    // The marker on the speech's frame, replacing an earlier one.
    void AddMarker(const ResPtr& video, uint32_t frame);
    // Whether the marker heard is the one this step put on.
    bool IsOwnMarker(const tavik::VideoMarker* marker) const;

    // The step follows the next frame (`TakeView` towards `panel` at
    // `pitch`) and the end of its look-at (`TakeLookAtEnd`) on its own.
    void Arm(Ai& owner, const ResPtr& panel, float pitch);

    // The hand hidden, the current mode saved and `mode` held.
    void TakeControls(AiUserControls::GameMode mode);
    // The scene's first frame: the controls taken and held static, the
    // camera turned to the panel at `pitch`.
    void TakeView(ResPtr& panel, float pitch);
    // An ended look-at: when it is this step's, the player looks around
    // (clickable free look) no lower than `pitch` (and, holding the maximum,
    // no higher), and true.
    bool TakeLookAtEnd(const oxa::BasicString& name, float pitch);

    // The depth of field's focus follows the character's panel while the
    // scene holds it; it must not outlive the node's panel.
    void Focus(ResPtr& panel);
    void EndFocus();
    bool IsFocused() const { return m_focused; }

    // The pitch limits saved at activation (the maximum first).
    void GivePitchBack() const;
    // The hand shown and the mode set, when one was saved.
    void GiveControlsBack() const;
    // The hand, the mode and the pitch limits.
    void GiveBack() const;
    // Leaving: everything given back, the focus ended, the step's
    // connections, look-at and marker gone.
    void Leave();

    bool IsModeSaved() const { return m_modeSaved; }
    AiUserControls::GameMode GetSavedMode() const { return m_mode; }
    float GetSavedMinPitch() const { return m_minPitch; }
    const OwnedVideoMarkers& GetMarkers() const { return m_marker; }

private:
    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnLookAtEnded(const oxa::BasicString& name);
    void Disconnect();

    bool m_holdMaxPitch;
    bool m_modeSaved = false;
    bool m_focused = false;
    AiUserControls::GameMode m_mode = AiUserControls::GAME_MODE_FREE_LOOK;
    float m_minPitch = -90.0f;
    float m_maxPitch = 90.0f;
    Ai* m_owner = nullptr;
    ResPtr m_panel;
    float m_armedPitch = 0.0f;
    NamedLookAt m_lookAts;
    OwnedVideoMarkers m_marker;
};

} // namespace ai::w4
