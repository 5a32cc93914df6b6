#pragma once

// The machine of world 3's power consoles. Each console has a cover opened
// by a push button, a switch, and a lever on a cursor rail that the player
// squeezes and drags from position to position. Every move counts a shift
// (the connection lights) and adds the new position's power step to the
// instant power (the bottom lights); the last move of a round transfers the
// instant power into the console's power level (the top lights), the elmo
// glows settle on what the console still lacks, and the lever comes back to
// its middle position. Switching the console off drains it.
//
// The three consoles differ in scale and in a few details, given by their
// ConsoleTraits; the machine sits on either base of the consoles, so that a
// console keeps its place in the class tree.

#include <ozm_ai_w3/OwnedFader.h>
#include <ozm_ai_w3/w3_LC_base.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

class SequenceFader;

namespace w3 {

struct ConsoleTraits {
    // The top of the power and instant power, and of the light rows.
    int8_t maxPower;
    // The moves of one round, and the connection lights that count them.
    uint8_t moves;
    // The lever's positions; state s stands at rail vertex states - 1 - s.
    uint8_t leverStates;
    // The rail range in which a lever of a console that is off wiggles.
    float jiggleMin;
    float jiggleMax;
    // Whether a counted move lets go of the rail before it disables the
    // lever's hotspot (rather than after).
    bool releaseRailFirst;
    // Whether the hand shows its holding state on the lever's click (else
    // on any rail's grab).
    bool holdCursorOnClick;
    // Whether the push button plays the hand's action.
    bool actionOnButton;
    // Whether the elmo timer lets go of a grabbed rail.
    bool elmosReleaseRail;
    // Whether the return of the lever ends in free look (else the console's
    // settling chose the mode).
    bool freeLookAfterReturn;
    // Whether the cover has a second panel that opens and closes with it.
    bool secondCover;
    // The node's own hotspots switched by EnableHotspots.
    uint8_t hotspots;
    // The elmo sounds the console has (2 or 3).
    uint8_t elmoSounds;
    // The command block that closes an open cover after the player left.
    const char* closeCoverBlock;
    // The variable that tells whether the ship still waits for its first
    // look; null for a console that does not move the ship.
    const char* firstTimeVariable;
};

template <class Base>
class PowerConsole : public Base {
public:
    explicit PowerConsole(const ConsoleTraits& traits) : m_traits(traits) {}

    void OnDesactivate() override;
    void ResPause() override;
    void ResResume() override;

    void EnableHotspots(bool enable) override;
    bool QueryFlag() override { return false; }
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop) override;
    void OnButtonClick(tavik::Resource* button, bool& handled, bool& stop) override;
    void OnSwitchClick(tavik::Resource* button, bool& handled, bool& stop) override;
    void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position) override;
    void OnGrabRail(tavik::Resource* rail) override;
    void OnLeverRailMoved(tavik::Resource* rail, float position) override;
    void OnLeverRailReleased(tavik::Resource* rail, float position) override;

    void OnCoverVideoEnd(tavik::Resource* video);
    void OnMouseRelease(const tavik::MouseEvent& event);
    void OnStartStopVideoEnd(tavik::Resource* video);
    void OnLeverVideoEnd(tavik::Resource* video);
    void OnTopLightsFaded(SequenceFader* fader);
    void OnBottomLightsFaded(SequenceFader* fader);
    void OnTransferTimer(Timer& timer);
    void OnElmoTimer(Timer& timer);
    void OnFaderFinished(SequenceFader* fader);

    bool IsCoverOpen() const { return m_coverOpen; }
    bool IsLeverAtRest() const { return m_leverAtRest; }
    bool IsFirstTime() const { return m_firstTime; }
    bool IsTransferPending() const { return m_transferPending; }
    int8_t GetElmoLevel() const { return m_elmoLevel; }
    const OwnedFader& GetElmosFader() const { return m_elmosFader; }
    const OwnedFader& GetTopLightsFader() const { return m_topLightsFader; }
    const OwnedFader& GetBottomLightsFader() const { return m_bottomLightsFader; }
    const OwnedFader& GetConnectionLightsFader() const { return m_connectionLightsFader; }

protected:
    // The console's own part of the activation, after whatever its base
    // shows: the cover, the controls, the state read back, the light rows.
    void ActivateConsole();
    // The reading of the keys every console has, in the consoles' order.
    // `node` names the node for the defaults ("w3_z02_n070"), `subnode` the
    // cover's hotspot into its sub-node.
    void ReadLeverKeys(InitStruct& init, const char* node, const char* subnode);
    void ReadButtonKeys(InitStruct& init, const char* node);
    void ReadLightRows(InitStruct& init, const char* gageSound);

    // The elmo sounds for a count of lit elmos.
    virtual void UpdateElmoSounds(uint32_t count) = 0;
    // A round's instant power became the console's power level.
    virtual void OnPowerCommitted() {}
    // The elmos show the new power level; a console that moves the ship
    // moves it now and chooses the game mode.
    virtual void OnElmosSettled() {}
    // What deactivation and pause add to the written state.
    virtual void WriteExtraState() {}

    uint32_t VertexOf(uint8_t state) const { return m_traits.leverStates - 1u - state; }
    // The lever state's videos and key frames.
    ResPtr& StartStop() { return m_lever_panel_video_StartStop[this->m_leverState]; }
    ResPtr& Squished() { return m_lever_panel_video_StartStop_kf_squished[this->m_leverState]; }

    const ConsoleTraits& m_traits;
    static constexpr uint32_t kMaxStates = 4;
    static constexpr uint32_t kMaxHotspots = 3;

    ResPtr m_cover_subnode_hotspot;
    ResPtr m_cover_panel_video_close;
    ResPtr m_lever_panel_video_StartStop[kMaxStates];
    ResPtr m_lever_panel_video_StartStop_kf_squished[kMaxStates];
    ResPtr m_lever_panel_video_kf[kMaxStates];
    uint32_t m_delayBtwElmos = 800;
    uint32_t m_powerTransferDelay = 1000;
    ResPtr m_button_panel;
    ResPtr m_button_panel_state_push;
    ResPtr m_cover2_panel;
    ResPtr m_cover2_panel_video_open;
    ResPtr m_cover2_panel_video_close;
    int8_t m_powerAtState[kMaxStates] = {};
    ResPtr m_hotspots[kMaxHotspots];
    std::vector<ResPtr> m_elmos_geometries;
    std::vector<ResPtr> m_top_lights_geometries;
    std::vector<ResPtr> m_bottom_lights_geometries;
    std::vector<ResPtr> m_connection_lights_geometries;
    uint32_t m_elmo_fade_speed = 800;
    uint32_t m_top_lights_fade_speed = 300;
    uint32_t m_bottom_lights_fade_speed = 300;
    uint32_t m_connection_lights_fade_speed = 300;
    uint32_t m_elmo_fade_method = 1;
    uint32_t m_top_lights_fade_method = 1;
    uint32_t m_bottom_lights_fade_method = 1;
    uint32_t m_connection_lights_fade_method = 0;
    ResPtr m_soundGlow;
    ResPtr m_soundSwitchGlow;
    ResPtr m_soundSwitchGlowDown;
    ResPtr m_soundElmos1;
    ResPtr m_soundElmos2;
    ResPtr m_soundElmos3;
    ResPtr m_soundGageElectricity;

    OwnedFader m_elmosFader;
    OwnedFader m_topLightsFader;
    OwnedFader m_bottomLightsFader;
    OwnedFader m_connectionLightsFader;
    Timer m_elmosTimer{1000};
    Timer m_powerTransferTimer{1000};
    int8_t m_elmoLevel = 0;
    bool m_coverOpen = false;
    bool m_leverAtRest = true;
    bool m_leverShifted = false;
    bool m_firstTime = false;
    // Set from a round's transfer until the lever is back: the variables
    // hold the committed round while the cached values still show it.
    bool m_transferPending = false;

private:
    void ReadState();
    void WriteState();
    void MakeLightRows();
    void SwitchOff();
    void BringLeverBack();
    void LetLeverComeOut();
    void StartElmoTimer();
};

extern template class PowerConsole<w3_LC_base>;
extern template class PowerConsole<w3_LC_RC_base>;

} // namespace w3

} // namespace ai
