#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 151: the lock of the scavenger gate. Under a lid lie three sliders
// and two hammers; each hammer stands at one of six positions and its
// two-way lever chooses which of two neighbouring sliders it holds, so that
// dragging a slider carries the hammers holding it. With both hammers at
// their keyholes and their levers pushed in, the bars slide, the lid closes
// by itself, the lock is recorded solved and the player goes back to the
// gate at node 150. The mechanism lives in ten state variables.
class w2_z12_n151 : public Ai {
public:
    static constexpr uint32_t kSliders = 3;
    static constexpr uint32_t kHammers = 2;
    static constexpr uint32_t kHammerPositions = 6;
    static constexpr uint32_t kSliderPositions = 4;
    // `m_activeSlider` after a click that matched no slider.
    static constexpr uint32_t kNoSlider = kSliders;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint8_t GetSliderPosition(uint32_t s) const { return s < kSliders ? m_sliderPos[s] : 0; }
    uint8_t GetHammerPosition(uint32_t k) const { return k < kHammers ? m_hammerPos[k] : 0; }
    uint8_t GetHammerHold(uint32_t k) const { return k < kHammers ? m_hammerHold[k] : 0; }
    bool IsHammerHooked(uint32_t k) const { return k < kHammers && m_hammerHooked[k]; }
    bool IsKeyIn(uint32_t k) const { return k < kHammers && m_hammerKeyEnter[k]; }
    float GetRailPosition(uint32_t p) const { return p < kSliderPositions ? m_railPos[p] : 0.0f; }
    bool IsLeaving() const { return m_leaving; }
    bool AreSlidersReady() const { return m_slidersReady; }

private:
    void UpdateSliderHotspots();
    void PlaceHammer(uint32_t k);
    void ComputeRailPositions();
    bool BothKeysIn() const { return m_hammerKeyEnter[0] && m_hammerKeyEnter[1]; }
    // The lever rail, video and hotspot of hammer k at its position.
    ResPtr& LeverRail(uint32_t k) { return m_hammerRail[k][m_hammerPos[k]]; }
    ResPtr& LeverHotspot(uint32_t k) { return m_hammerHotspot[k][m_hammerPos[k]]; }
    void HoldLever(uint32_t k);
    void ReleaseLever(uint32_t k);
    void LockSlider(uint32_t s);
    void Carry(uint32_t k, uint32_t s, ResPtr& slideVideo);
    void EnableSliderPanels(bool enable);
    void SetSliderHotspotClicks(bool enable);
    void CloseLid();
    // Input is held at most once by this node, and given back once.
    void HoldInput();
    void FreeInput();

    void OnLidClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLidMoveFinished(tavik::Resource* rail);
    void OnLidRailReleased(tavik::Resource* rail, float value);
    void OnSliderClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnSliderRailReleased(tavik::Resource* rail, float value);
    void OnSliderMoveFinished(tavik::Resource* rail);
    void OnHammerRailReleased(tavik::Resource* rail, float value);
    void OnHammerClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHammerControlPointChanged(tavik::Resource* rail, float value, uint32_t k);
    void OnHammerMoveFinished(tavik::Resource* rail, uint32_t k);
    void OnBarVideoLastFrame(tavik::Resource* video);
    void OnBackRequest(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& veto);

    oxa::BasicString m_sliderName[kSliders];
    oxa::BasicString m_hammerName[kHammers];
    oxa::BasicString m_hammerControlPointName[kHammers];
    oxa::BasicString m_hammerKeyEnterName[kHammers];
    oxa::BasicString m_puzzleGateFinishName;
    uint8_t m_framesPerStep = 24;
    float m_railPos[kSliderPositions] = {};
    bool m_leaving = false;
    ResPtr m_couverclePanel, m_couvercleVideo;
    ResPtr m_couvercleOuvert_kf;
    ResPtr m_couvercleRail, m_couvercleHotspot;
    AiRailBindVideo m_couvercleBinder;
    bool m_lidOpened = false;
    bool m_lidOpening = false;
    ResPtr m_barrePanel[kSliders], m_barreVideo[kSliders];
    ResPtr m_barreGauchePanel, m_barreGaucheVideo;
    ResPtr m_sliderPanel[kSliders], m_sliderVideo[kSliders], m_sliderRail[kSliders], m_sliderHotspot[kSliders];
    AiRailBindVideo m_sliderBinder[kSliders];
    uint8_t m_previousSliderPos = 0;
    uint8_t m_activeSlider = 0;
    uint8_t m_sliderPos[kSliders] = {};
    ResPtr m_hammerPanel[kHammers];
    ResPtr m_hammerVideo[kHammers][kHammerPositions];
    ResPtr m_hammerRail[kHammers][kHammerPositions];
    ResPtr m_hammerHotspot[kHammers][kHammerPositions];
    ResPtr m_hammerSlideVideo[kHammers][2];
    AiRailBindVideo m_hammerBinder[kHammers][kHammerPositions];
    ResPtr m_hammerSerrureVideo[kHammers];
    uint8_t m_activeHammer = 0;
    uint8_t m_hammerPos[kHammers] = {};
    float m_hammerControlPoint[kHammers] = {};
    bool m_hammerHooked[kHammers] = {};
    bool m_hammerKeyEnter[kHammers] = {};
    uint8_t m_hammerHold[kHammers] = {};
    float m_lidValue = 0.0f;
    bool m_slidersReady = true;
    bool m_inputHeld = false;
};

// Node 150: the view of the scavenger gate. Closed while the lock is
// unsolved; on the first visit after it is solved the view turns to the gate
// and the opening plays once; from then on the gate stands open and the way
// through it to node 190 is the one that leads on.
class w2_z12_n150 : public Ai {
public:
    static constexpr uint32_t kStaticPanels = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnGateFirstFrame();
    void OnGateVideoLastFrame(tavik::Resource* video);
    void ShowStaticGate(uint32_t state);

    oxa::BasicString m_puzzleGateFinishName;
    oxa::BasicString m_firstTimeGateFinishName;
    ResPtr m_geo_w2_z12_n190;
    ResPtr m_geo_w2_z12_n151;
    ResPtr m_gatePanel, m_gateVideo;
    ResPtr m_gateOpen_kf;
    ResPtr m_gateStaticPanel[kStaticPanels];
    ResPtr m_gateStaticFrame[kStaticPanels][2];
    AiUserControls* m_userControls = nullptr;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    OneShotFrame m_firstFrame;
};

// Node 200: two omnivores by their fruit tree. A click on the second one
// makes it react, which makes the first shake the tree: the fruit lands on
// a rail the player can drag, and left far enough towards the omnivores it
// is theirs. Nothing of this shows before the chase of node 210 was seen.
class w2_z12_n200 : public Ai {
public:
    static constexpr uint32_t kOmni1Videos = 4;
    static constexpr uint32_t kOmni2Videos = 3;
    static constexpr uint32_t kFruitVideos = 3;
    // The fruit released this far along its rail is the omnivores'.
    static constexpr float kFruitTaken = 0.7f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

private:
    void DecideFruit();
    void RestoreFruit();
    void PlayOmni1(uint32_t i);

    void OnFruitHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFruitRailReleased(tavik::Resource* rail, float value);
    void OnFruitEndOfLookAt(const oxa::BasicString& name);
    void OnOmni2Click(tavik::Resource* panel, bool& handled, bool& stop);
    void OnFruitThrowVideoLastFrame(tavik::Resource* video);
    void OnOmni1VideoLastFrame(tavik::Resource* video, uint32_t i);
    void OnOmni1FrameChange(tavik::Resource* video, uint32_t frame);
    void OnOmni2VideoLastFrame(tavik::Resource* video, uint32_t i);

    ResPtr m_predFirstTimeName;
    ResPtr m_n200ActionStartName;
    ResPtr m_n200FruitOnGroundName;
    ResPtr m_n200FruitOmniName;
    ResPtr m_posFruitName;
    ResPtr m_n200LeaveName;
    ResPtr m_panelTree, m_videoTree;
    ResPtr m_panelFruit;
    ResPtr m_videoFruit[kFruitVideos];
    ResPtr m_panelOmni1;
    ResPtr m_videoOmni1[kOmni1Videos];
    ResPtr m_panelOmni2;
    ResPtr m_videoOmni2[kOmni2Videos];
    bool m_omni2Reacting = false;
    bool m_fruitOnGround = false;
    float m_fruitPos = 0.0f;
    bool m_omniLeft = false;
    ResPtr m_rail, m_hotspot;
    AiRailBindVideo m_fruitBinder;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
};

// The countdown of zone 12: once the player has met the omnivores at node
// 200, time spent away from that node adds up, and when it reaches its span
// they leave for good. It hears every context activation, so it lives in a
// context that stays loaded while the player moves through the zone.
class w2_z12_timer : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const Timer& GetLeaveTimer() const { return m_leaveTimer; }

private:
    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnLeaveTimer(Timer& timer);

    ResPtr m_n200LeaveName;
    ResPtr m_n200ActionStartName;
    uint32_t m_time = 300000;
    Timer m_leaveTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
};

// Node 210: the predator chasing the omnivores. The first visit turns the
// view and plays the whole chase; later visits replay part of it, one in
// five, after a delay.
class w2_z12_n210 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsReplayArmed() const { return m_replayTimer.IsStarted(); }
    bool IsPredatorReplay() const { return m_predVariant; }
    uint32_t GetRepeatTarget() const { return m_repeatTarget; }

private:
    void OnChaseFirstFrame();
    void OnChaseKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnPredVideoLastFrame(tavik::Resource* video);
    void OnChaseEndOfLookAt(const oxa::BasicString& name);
    void OnReplayTimer(Timer& timer);
    void OnReplayVideoLastFrame(tavik::Resource* video);
    void OnVegetationKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);

    oxa::BasicString m_predFirstTimeName;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    bool m_modeSaved = false;
    ResPtr m_panelOmni1, m_videoOmni1;
    ResPtr m_panelOmni2, m_videoOmni2;
    ResPtr m_panelPred, m_videoPred;
    ResPtr m_predKeyFrame, m_omni2KeyFrame;
    ResPtr m_vegetOmni2KeyFrame, m_vegetPredKeyFrame;
    ResPtr m_hotspot;
    ResPtr m_commandBlockVeget;
    uint32_t m_posYaw = 178;
    uint32_t m_posPitch = 9;
    ResPtr m_omniLeave;
    bool m_predVariant = false;
    uint32_t m_repeatTarget = 0;
    uint32_t m_repeatCount = 0;
    Timer m_replayTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    OneShotFrame m_firstFrame;
};

// Node 140: the way on through a special cinematic, seen once. The first
// click records it as seen before the transition's own handler plays it;
// every later click changes the node at once.
class w2_z12_n140 : public AiTransition {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnFirstHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHotspotClickAfterCinematic(tavik::Resource* hotspot, bool& handled, bool& stop);

    oxa::BasicString m_isCineSpecialPlayedName;
};

// Node 100: two herbivores at the zone's entrance. On the first visit a
// click on the way on makes them leave, the second first, and the player
// follows to zone 7; afterwards the click leads there at once.
class w2_z12_n100 : public Ai {
public:
    static constexpr uint32_t kVideos = 5;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    // The next video of a herbivore after video i, `leaving` when it is to go.
    uint32_t NextVideo(uint32_t i, bool leaving) const;

    void OnHerbHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFirstVisitHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHerb1VideoLastFrame(tavik::Resource* video, uint32_t i);
    void OnHerb2VideoLastFrame(tavik::Resource* video, uint32_t i);

    ResPtr m_hotspot;
    ResPtr m_firstTimeN100;
    ResPtr m_herb1Panel, m_herb2Panel;
    ResPtr m_herb1Video[kVideos], m_herb2Video[kVideos];
    bool m_clicked = false;
    bool m_herb2Gone = false;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    // Only a mode the first-visit click saved is given back when leaving.
    bool m_modeSaved = false;
};

// Node 120: two scavengers that bang on the scenery while the player does
// not look at them: out of view, the camera shakes every two seconds.
class w2_z12_n120 : public Ai {
public:
    static constexpr uint32_t kScavengers = 2;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const Timer& GetShakeTimer(uint32_t k) const { return m_shakeTimer[k < kScavengers ? k : 0]; }

private:
    void OnScavEnterFrustum(tavik::Resource* panel, uint32_t k);
    void OnScavLeaveFrustum(tavik::Resource* panel, uint32_t k);
    void OnScavInsideFrustum(tavik::Resource* panel, bool inside, uint32_t k);
    void OnScavWatchVideoLastFrame(tavik::Resource* video, uint32_t k);
    void OnAwayTimer(Timer& timer, uint32_t k);
    void OnShakeTimer(Timer& timer, uint32_t k);

    ResPtr m_scavPanel[kScavengers];
    ResPtr m_scavVideo[kScavengers][3];
    Timer m_awayTimer[kScavengers];
    Timer m_shakeTimer[kScavengers];
    ResPtr m_cameraShake;
    bool m_recentlyLeft[kScavengers] = {};
};

// Node 130: a tree the player pulls on a rail. A pull far enough shakes it,
// dropping a fruit and scaring the eating scavengers away; a fruit on the
// floor is taken by an omnivore on the next visit.
class w2_z12_n130 : public Ai {
public:
    // A pull released this far or less does not shake the tree.
    static constexpr float kShakePull = 0.4f;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint32_t GetEatCycleTarget() const { return m_eatCycleTarget; }
    bool IsScavScared() const { return m_scavScared; }

private:
    void OnTreeHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnTreeRailReleased(tavik::Resource* rail, float value);
    void OnTreeMoveFinished(tavik::Resource* rail);
    void OnTreeVideoLastFrame(tavik::Resource* video);
    void OnTreeKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnScavEatVideoLastFrame(tavik::Resource* video);
    void OnOmniVideoLastFrame(tavik::Resource* video);

    oxa::BasicString m_scavFirstTimeName;
    oxa::BasicString m_fruitOnFloorName;
    oxa::BasicString m_scavEatingFishName;
    bool m_fruitOnFloor = false;
    ResPtr m_treePanel;
    ResPtr m_treeVideo[2];
    ResPtr m_treeHotspot, m_treeRail;
    AiRailBindVideo m_treeBinder;
    ResPtr m_fruitSolPanel, m_fruitSolVideo;
    ResPtr m_fruitPanel, m_fruitVideo;
    ResPtr m_scavPanel;
    ResPtr m_scavVideo[3];
    ResPtr m_omniPanel, m_omniVideo;
    uint32_t m_eatCycles = 0;
    uint32_t m_eatCycleTarget = 0;
    float m_treeReleaseValue = 0.0f;
    uint32_t m_minCycleEat = 15;
    uint32_t m_maxCycleEat = 30;
    bool m_scavScared = false;
};

// Node 190: three scavengers taking turns on stage, each entering on its
// timer when the others let it.
class w2_z12_n190 : public Ai {
public:
    static constexpr uint32_t kVideos = 7;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsScav2Busy() const { return m_scav2Busy; }
    bool IsScav3Busy() const { return m_scav3Busy; }
    bool IsScav4Busy() const { return m_scav4Busy; }
    bool IsScav3Present() const { return m_scav3Present; }
    bool IsScav2Resting() const { return m_scav2Resting; }

private:
    void OnScav2Timer(Timer& timer);
    void OnScav3Timer(Timer& timer);
    void OnScav4Timer(Timer& timer);
    void OnScav2VideoLastFrame(tavik::Resource* video, uint32_t i);
    void OnScav3VideoLastFrame(tavik::Resource* video, uint32_t i);
    void OnScav4VideoLastFrame(tavik::Resource* video);
    void PlayScav2(uint32_t i);
    void PlayScav3(uint32_t i);

    ResPtr m_panelScav2;
    ResPtr m_videoScav2[kVideos];
    ResPtr m_panelScav3;
    ResPtr m_videoScav3[kVideos];
    ResPtr m_panelScav4, m_videoScav4;
    Timer m_timerScav2{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timerScav3{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timerScav4{1000, false, Timer::TIMER_TYPE_CONTEXT};
    bool m_scav4Busy = false;
    bool m_scav2Busy = false;
    bool m_scav3Busy = false;
    bool m_scav3Present = false;
    bool m_scav2Resting = false;
};

} // namespace ai
