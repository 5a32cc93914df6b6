#pragma once

#include <ozm_ai_worldkit/HeldButtonRegrab.h>
#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstddef>
#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiTransition;

// The shipwreck puzzle of zone 1 plays across five nodes over one set of
// state variables: the crate's position and ball count, the counterweight
// box's ball count and the elevator state. The nodes never call each
// other; each reads the variables when it activates and writes what it owns
// when it deactivates or pauses.
namespace shipwreck {

// Each box holds at most this many balls.
constexpr int32_t kMaxBalls = 4;
// Crate positions: the far end of the upper rail, the balls' end of the
// upper rail, and the far end of the lower deck's rail.
constexpr int32_t kCrateAway = 0;
constexpr int32_t kCrateAtBalls = 1;
constexpr int32_t kCrateOnDeck = 2;
// The elevator state once the crate has taken it down: the bridge is up.
constexpr int32_t kElevatorDown = 1;

struct BallRolls;
struct BrakeLever;
struct UpperCrate;

} // namespace shipwreck

// Node 040: balls rolled into and out of the crate along their rails, and
// the crate slid between the two ends of its upper rail.
class w2_z01_n040 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    int32_t BallsInCrate() const { return m_ballsInCrate; }
    int32_t CratePosition() const { return m_cratePosition; }

private:
    void ReadState() override;
    void WriteState() override;

    void OnToBoxClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnFromBoxClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnCrateClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnBallRailChanged(tavik::Resource* rail, float position);
    void OnBallRailReleased(tavik::Resource* rail, float position);
    void OnBallRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnCrateRailChanged(tavik::Resource* rail, float position);
    void OnCrateRailReleased(tavik::Resource* rail, float position);
    void OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBallVideoLastFrame(tavik::Resource* video);
    void OnCrateVideoLastFrame(tavik::Resource* video);
    void OnRailGrab(tavik::Resource* rail);
    void OnLookAtEnd(const oxa::BasicString& name);

    // The ball rails' and the crate's steps, which call the handlers above.
    friend struct shipwreck::BallRolls;
    friend struct shipwreck::UpperCrate;
    shipwreck::BallRolls Balls();
    shipwreck::UpperCrate Crate();
    // The balls' panel at rest for the count, or hidden with a full crate.
    void ShowStaticBalls();
    // The ball hotspots offered for the count, their rails reset.
    void OfferBalls();
    // After a roll or a slide, a button still held over a hotspot just
    // offered goes on dragging without a new click.
    void ArmRegrabAfterBalls();
    void ArmRegrabAfterCrate();

    bool m_ballRailDone = false;
    bool m_crateRailDone = false;
    ResPtr m_ballsState_variable;
    int32_t m_ballsInCrate = 0;
    ResPtr m_crateState_variable;
    int32_t m_cratePosition = 0;
    ResPtr m_crate_hs[2];
    ResPtr m_crate_rail[2];
    ResPtr m_tobox_hs[4];
    ResPtr m_tobox_rail[4];
    ResPtr m_frombox_hs;
    ResPtr m_frombox_rail;
    ResPtr m_boulet040_panel;
    ResPtr m_boulet040_panel_state_static[4];
    ResPtr m_boulet040_panel_state_in[4];
    ResPtr m_boulet040_panel_state_out[4];
    ResPtr m_boulet040_panel_state_in_maxkf[4];
    ResPtr m_boulet040_panel_state_out_maxkf[4];
    ResPtr m_box040_panel;
    ResPtr m_box040_panel_state[5];
    ResPtr m_box040_panel_state_halfIn_maxkf[5];
    ResPtr m_box040_panel_state_out_maxkf[5];
    ResPtr m_box040_panel_state_halfOut_maxkf[5];
    uint32_t m_ballInEndFrame[4] = {};
    uint32_t m_ballOutEndFrame[4] = {};
    uint32_t m_crateHalfInFrame[5] = {};
    uint32_t m_crateOutFrame[5] = {};
    uint32_t m_crateHalfOutFrame[5] = {};
    // One look per hotspot that may be under the held button, armed from the
    // least to the most preferred: the one armed last looks first, and the
    // drag it starts switches the others' hotspots off.
    HeldButtonRegrab m_regrab[3];
};

// Node 050: the elevator, whose bridge is up once the crate has taken it
// down, and the crate seen standing on it.
class w2_z01_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_hs_w2_z01_n030;
    ResPtr m_box_panel;
    ResPtr m_box_panel_state[2];
    ResPtr m_layer;
    oxa::BasicString m_layerPontHaut;
    oxa::BasicString m_layerPontBas;
    ResPtr m_elevatorState_variable;
    int32_t m_elevatorState = 0;
    ResPtr m_crateState_variable;
    int32_t m_cratePosition = 0;
};

// Node 070: the winch that raises the counterweights unless their box is
// too heavy, the lock that lowers them, the brake lever whose pull sends
// the player to node 100 when they outweigh the crate, and the crate slid
// along its upper rail as at node 040.
class w2_z01_n070 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool CounterweightsRaised() const { return m_counterweightsRaised; }
    int32_t CratePosition() const { return m_cratePosition; }

private:
    void ReadState() override;
    void WriteState() override;

    void OnWinchClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnLockClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnCrateClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnLeverClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnLeverRailChanged(tavik::Resource* rail, float position);
    void OnLeverRailReleased(tavik::Resource* rail, float position);
    void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnWinchRailChanged(tavik::Resource* rail, float position);
    void OnWinchRailReleased(tavik::Resource* rail, float position);
    void OnWinchRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnCrateRailChanged(tavik::Resource* rail, float position);
    void OnCrateRailReleased(tavik::Resource* rail, float position);
    void OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnCrateVideoLastFrame(tavik::Resource* video);
    void OnCounterweightVideoLastFrame(tavik::Resource* video);
    void OnLeverVideoLastFrame(tavik::Resource* video);

    // The crate's steps, which call the handlers above.
    friend struct shipwreck::UpperCrate;
    shipwreck::UpperCrate Crate();
    shipwreck::BrakeLever Lever();
    void PlayLocks();
    // Plays state `role` of every counterweight panel.
    void PlayCounterweights(std::size_t role);
    void EnableCounterweightEnd(std::size_t role);

    bool m_crateRailDone = false;
    bool m_leverRailDone = false;
    bool m_winchRailDone = false;
    bool m_counterweightsRaised = false;
    ResPtr m_ballsState_variable;
    int32_t m_counterweightBalls = 0;
    ResPtr m_elevatorBallsState_variable;
    int32_t m_ballsInCrate = 0;
    ResPtr m_crateState_variable;
    int32_t m_cratePosition = 0;
    ResPtr m_winch_hs;
    ResPtr m_winch_rail;
    ResPtr m_lock_hs;
    ResPtr m_lever_hs;
    ResPtr m_lever_rail;
    ResPtr m_crate_hs[2];
    ResPtr m_crate_rail[2];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_panel_state_kf_down;
    uint32_t m_leverDownFrame = 0;
    ResPtr m_counterweights_panel[3];
    ResPtr m_counterweights_panel_state[3][4];
    ResPtr m_winch_panel;
    ResPtr m_winch_panel_state;
    ResPtr m_box_panel;
    ResPtr m_box_panel_state[5];
    ResPtr m_box_panel_state_halfIn_maxkf[5];
    ResPtr m_box_panel_state_out_maxkf[5];
    ResPtr m_box_panel_state_halfOut_maxkf[5];
    ResPtr m_lock_panel[4];
    ResPtr m_lock_panel_state[4];
    ResPtr m_crateBalls_panel;
    ResPtr m_crateBalls_panel_state[5];
    uint32_t m_crateHalfInFrame[5] = {};
    uint32_t m_crateOutFrame[5] = {};
    uint32_t m_crateHalfOutFrame[5] = {};
    ResPtr m_transitionTo_w2_z01_n100_res;
    AiTransition* m_transition = nullptr;
    // The crate's two hotspots, the one at position 0 looking first.
    HeldButtonRegrab m_regrab[2];
};

// Node 080: balls rolled into and out of the counterweight box, which the
// winch of node 070 weighs; the crate is only seen from here.
class w2_z01_n080 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    int32_t BallsInBox() const { return m_ballsInBox; }

private:
    void ReadState() override;
    void WriteState() override;

    void OnToBoxClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnFromBoxClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnBallRailChanged(tavik::Resource* rail, float position);
    void OnBallRailReleased(tavik::Resource* rail, float position);
    void OnBallRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBallVideoLastFrame(tavik::Resource* video);
    void OnCursorRailGrab(tavik::Resource* rail);
    // The ball rails' steps, which call the handlers above.
    friend struct shipwreck::BallRolls;
    shipwreck::BallRolls Balls();

    ResPtr m_hand;
    ResPtr m_railGrabStartClip;
    ResPtr m_railGrabEndClip;
    bool m_ballRailDone = false;
    ResPtr m_ballsState_variable;
    int32_t m_ballsInBox = 0;
    ResPtr m_crateState_variable;
    int32_t m_cratePosition = 0;
    ResPtr m_elevatorBallsState_variable;
    int32_t m_ballsInCrate = 0;
    ResPtr m_tobox_hs[4];
    ResPtr m_tobox_rail[4];
    ResPtr m_frombox_hs;
    ResPtr m_frombox_rail;
    ResPtr m_boulet080_panel;
    ResPtr m_box080_panel;
    ResPtr m_crateBalls080_panel;
    ResPtr m_boulet080_panel_state_in[4];
    ResPtr m_boulet080_panel_state_in_maxkf[4];
    ResPtr m_boulet080_panel_state_out[4];
    ResPtr m_boulet080_panel_state_out_maxkf[4];
    ResPtr m_box080_panel_state_out;
    ResPtr m_crateBalls080_panel_state[4];
    uint32_t m_ballInEndFrame[4] = {};
    uint32_t m_ballOutEndFrame[4] = {};
    // The roll-out hotspot armed first, so that the roll-in one looks first.
    HeldButtonRegrab m_regrab[2];
};

// Node 100: the lower deck. The crate slides between the end of the upper
// rail and the elevator; holding exactly two balls there it takes the
// elevator down in a full-screen video, after which the bridge is up. The
// brake lever plays the locks, the latch leads back to node 070.
class w2_z01_n100 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    int32_t CratePosition() const { return m_cratePosition; }
    int32_t ElevatorState() const { return m_elevatorState; }
    bool HoldsTransition() const { return static_cast<bool>(m_transition); }

private:
    void ReadState() override;
    void WriteState() override;

    void OnLockClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnCrateClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnLeverClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnLeverRailChanged(tavik::Resource* rail, float position);
    void OnLeverRailReleased(tavik::Resource* rail, float position);
    void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnCrateRailChanged(tavik::Resource* rail, float position);
    void OnCrateRailReleased(tavik::Resource* rail, float position);
    void OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnFullscreenVideoLastFrame(tavik::Resource* video);
    void OnCrateVideoLastFrame(tavik::Resource* video);
    void OnLeverVideoLastFrame(tavik::Resource* video);

    shipwreck::BrakeLever Lever();
    // The crate with two balls at the elevator goes down.
    void StartDescent();
    void DisableControls();
    // Whether the crate's videos cover the count (and the way back along
    // rail [1], `back`).
    bool HasSlide(bool back) const;

    bool m_crateRailDone = false;
    bool m_leverRailDone = false;
    ResPtr m_elevatorState_variable;
    int32_t m_elevatorState = 0;
    ResPtr m_elevatorBallsState_variable;
    int32_t m_ballsInCrate = 0;
    ResPtr m_crateState_variable;
    int32_t m_cratePosition = 0;
    ResPtr m_winch_hs;
    ResPtr m_lock_hs;
    ResPtr m_node050_hs;
    ResPtr m_lever_hs;
    ResPtr m_lever_rail;
    ResPtr m_crate_hs[2];
    ResPtr m_crate_rail[2];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_panel_state_kf_down;
    uint32_t m_leverDownFrame = 0;
    ResPtr m_box_panel;
    ResPtr m_box_panel_state[3];
    ResPtr m_box_panel_state_outStart_maxkf[2];
    ResPtr m_box_panel_state_halfIn_maxkf[2];
    ResPtr m_box_panel_state_out_maxkf[3];
    ResPtr m_box_panel_state_halfOut_maxkf[3];
    ResPtr m_lock_panel[4];
    ResPtr m_lock_panel_state[4];
    uint32_t m_crateOutStartFrame[3] = {};
    uint32_t m_crateHalfInFrame[2] = {};
    uint32_t m_crateOutFrame[3] = {};
    uint32_t m_crateHalfOutFrame[3] = {};
    ResPtr m_fullscreen_panel;
    ResPtr m_fullscreen_panel_state;
    OwnedTransition m_transition;
    ResPtr m_transitionTo_w2_z01_n070_res[2];
    AiTransition* m_transitionTo070[2] = {};
    ResPtr m_layer_default;
    oxa::BasicString m_bridgeDownTextureSet;
    oxa::BasicString m_bridgeUpTextureSet;
};

} // namespace ai
