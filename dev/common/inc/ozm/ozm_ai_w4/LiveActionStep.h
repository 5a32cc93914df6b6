#pragma once

// The view a world-4 live-action scene takes from the player: on the scene's
// first frame the hand goes, the controls are held static and the camera
// turns to the character's panel; when that look-at ends the player may look
// around again, but no lower than the scene's pitch, until the speech's
// "NormalPicth" marker gives the pitch limits, the hand and the mode back.
// Leaving the node gives back whatever the scene still holds and takes the
// marker off its video.

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_ai_tavik/AiUserControls.h>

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
    // Spelled as the scenes' videos expect it.
    static constexpr const char* kMarkerName = "NormalPicth";

    // `holdMaxPitch`: the scene pins the maximum pitch as well as the
    // minimum, and gives both back.
    explicit LiveActionStep(bool holdMaxPitch) : m_holdMaxPitch(holdMaxPitch) {}

    // At activation: the pitch limits as the node has them (and, with
    // `withMode`, the game mode); a marker of an earlier visit is taken off.
    void Save(bool withMode);

    // The marker on the speech's frame, replacing an earlier one.
    void AddMarker(const ResPtr& video, uint32_t frame);
    // Whether the marker heard is the one this step put on.
    bool IsOwnMarker(const tavik::VideoMarker* marker) const;

    // The scene's first frame: the hand hidden, the mode saved and held
    // static, the camera turned to the panel at `pitch`.
    void TakeView(ResPtr& panel, float pitch);
    // An ended look-at: when it is this step's, the player looks around
    // (clickable free look) no lower than `pitch` (and, holding the maximum,
    // no higher), and true.
    bool TakeLookAtEnd(const oxa::BasicString& name, float pitch);

    // The pitch limits saved at activation (the maximum first).
    void GivePitchBack() const;
    // The hand shown and the saved mode set.
    void GiveControlsBack() const;
    // Leaving: the hand, the mode when one was saved this visit, the pitch
    // limits; the marker taken off.
    void Leave();

    bool IsModeSaved() const { return m_modeSaved; }
    uint32_t GetSavedMode() const { return static_cast<uint32_t>(m_mode); }
    float GetSavedMinPitch() const { return m_minPitch; }
    const OwnedVideoMarkers& GetMarkers() const { return m_marker; }

private:
    void SaveMode();

    bool m_holdMaxPitch;
    bool m_modeSaved = false;
    AiUserControls::GameMode m_mode = AiUserControls::GAME_MODE_FREE_LOOK;
    float m_minPitch = -90.0f;
    float m_maxPitch = 90.0f;
    NamedLookAt m_lookAts;
    OwnedVideoMarkers m_marker;
};

} // namespace ai::w4
