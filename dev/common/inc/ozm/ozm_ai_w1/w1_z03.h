#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiUserControls;

// The door to world 3, held shut by a lock that opens once and for all. A
// click on a leaf of the locked door rattles it; a click on the lock plays
// its opening, at whose end the way through and three quick-travel points
// open. Neither leaves nor lock take clicks while they move.
class w1_z03_n010 : public WorldNode {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsUnlocked() const { return m_unlocked; }

private:
    void ReadState() override;
    void WriteState() override;
    void EnableClicks(bool enable);
    void OnDoorClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnLockClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnRattleEnd(tavik::Resource* video);
    void OnLockOpen(tavik::Resource* video);

    ResPtr m_door_panel[2];
    ResPtr m_door_panel_state[2];
    ResPtr m_lock_panel;
    ResPtr m_lock_panel_state[2];
    ResPtr m_h_to_w3_z04_n010;
    ResPtr m_h_lock;
    ResPtr m_door_unlockedVariable;
    bool m_unlocked = false;
};

// A hotspot with two destinations: which one it leads to depends on whether
// the door of node z04_n120 is open at the moment of the click.
class w1_z03_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnHotspotClick(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_doorOpen_variable;
    ResPtr m_hotspot;
    uint32_t m_gotoWorld[2] = {1, 1};
    uint32_t m_gotoZone[2] = {3, 3};
    uint32_t m_gotoNode[2] = {10, 10};
    bool m_doorOpen = false;
};

// Arriving here from world 4 sets world 1's quick travel afresh: with the
// door of node z04_n120 open, three points are opened; with it shut, only
// this zone's lamp node remains.
class w1_z03_n060 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnArrival();

    ResPtr m_doorOpen_variable;
    bool m_doorOpen = false;
    oxa::BasicString m_lastNode;
    OneShotFrame m_arrival;
};

// A lamp that answers each click with a sound and an animation.
class w1_z03_lampe_livre : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnLampClick(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_lamp_panel;
    ResPtr m_click_interpolator;
    ResPtr m_sndLamp;
};

// An oil lamp: two light sets burn at the intensity a state variable keeps,
// so that every node showing the lamp shows it at the same brightness. In a
// node other than the lamp's own, a lamp brighter than a glimmer also plays
// its panel.
class w1_z03_oil_lamp_effect : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    float GetIntensity() const { return m_intensity; }

    // A saved intensity as the lamp can burn it: held to [0, 1], NaN as 0.
    static float HeldIntensity(float intensity);

protected:
    // Both light sets take the intensity.
    void ApplyIntensity();
    void StartLightSets();
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);

    ResPtr m_LampCurrentRailPositionVariable;
    ResPtr m_lampLightSet[2];
    ResPtr m_lamp_panel;
    ResPtr m_lamp_panel_state;
    float m_intensity = 0.0f;
};

// The lamp-and-book node: a lever on a cursor rail turns the lamp up and
// down (the light sets, the flame and the lever videos follow it), a
// second rail opens a book, and once the book is open its hotspot flies the
// player to world 4. The book stays open only across a visit to the node's
// two sub-nodes.
class w1_z03_n090 : public w1_z03_oil_lamp_effect {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsBookOpen() const { return m_bookOpen; }
    const Transition* GetFlyBy() const { return m_flyby.Get(); }

private:
    void WriteState();
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnGrabLever(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnGrabBook(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLever(tavik::Resource* rail, float position);
    void OnLeverEnd(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBook(tavik::Resource* rail, float position);
    void OnBookEnd(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnBookVideoEnd(tavik::Resource* video);
    void OnFlyBy(tavik::Resource* hotspot, bool& handled, bool& stop);

    ResPtr m_hand;
    ResPtr m_animHandGrabRail;
    ResPtr m_animHandGrabRailEnd;
    ResPtr m_rail;
    ResPtr m_rail_book;
    ResPtr m_hotspotRail;
    ResPtr m_hotspotRailBook;
    ResPtr m_flame_panel;
    ResPtr m_linking_book_panel;
    ResPtr m_manette_panel;
    ResPtr m_flyby_panel;
    ResPtr m_flame_panel_state;
    ResPtr m_linking_bool_panel_state;
    ResPtr m_manette_panel_state;
    ResPtr m_flyby_panel_state;
    ResPtr m_flame_panel_state_kf;
    ResPtr m_linking_bool_panel_state_kf;
    ResPtr m_h_to_w4_z01_n010;
    ResPtr m_last_nodeVariable;
    ResPtr m_book_openVariable;
    ResPtr m_flybyFS_panel;
    ResPtr m_flybyFS_panel_state;

    bool m_bookOpen = false;
    oxa::BasicString m_lastNode;
    uint32_t m_flameKeyFrame = 0;
    uint32_t m_bookKeyFrame = 0;
    OwnedTransition m_flyby;
    AiUserControls* m_userControls = nullptr;
};

} // namespace ai
