#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_ai_global/Age_Key.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct KeyEvent;
}

namespace ai {

// Node 080: the second communication puzzle. Five nests, four omnivores
// living in four of them, a predator walking between the nests and a plant
// between nests 2 and 3. The instrument's tunes make the omnivore of nest 4
// throw a fruit (tune 2) or call an omnivore to the free nest (tunes 3 to 6),
// the predator following. Caught at the plant and hit by A's fruit before the
// plant ripens, the predator falls: the puzzle is solved. The layout lives in
// the state variables only.
class w2_z05_n080 : public Ai {
public:
    enum Omni : uint32_t { eOmniA, eOmniB, eOmniC, eOmniD, kOmniCount };
    static constexpr uint32_t kNests = 5;
    // `m_pendingMover` when the predator has no move to follow.
    static constexpr uint32_t kNoMover = 5;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool AreTunesEnabled() const { return m_tunesEnabled; }
    bool IsFinished() const { return m_isFinished; }
    bool IsPredStuck() const { return m_predStuck; }
    bool IsPlantRipe() const { return m_plantRipe; }
    uint32_t GetPredPosition() const { return m_posPred; }
    uint32_t GetOmniPosition(uint32_t k) const { return k < kOmniCount ? m_posOmni[k] : kNests; }
    uint32_t GetFreeNest() const { return m_posNoOmni; }

private:
    void StartIntroduction();
    void ArriveAgain();
    void ConnectPuzzle();
    bool LayoutIsValid() const;
    void WriteInitialLayout();

    void CallOmnivore(uint32_t k);
    void ShowOmnivoreInNest(uint32_t k);
    void GoToNestSubnode();
    ResPtr& OmniPanel(uint32_t k) { return k == eOmniA ? m_panelOmni[0] : m_panelOmniBCD; }

    void OnIntroFirstFrame();
    void OnReturnFirstFrame();
    void OnOmniCineKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame, uint32_t nest);
    void OnIntroNestClosed(tavik::Resource* video);
    void OnPredCineLastFrame(tavik::Resource* video);
    void OnTuneRecognised(uint8_t tune);
    void OnPredVideoLastFrame(tavik::Resource* video);
    void OnNestShowLastFrame(tavik::Resource* video);
    void OnCloseNestTimer(Timer& timer, uint32_t variant);
    void OnNestCloseLastFrame(tavik::Resource* video, uint32_t variant);
    void OnPredStuckKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void StartPlantGrowth(tavik::Resource* video);
    void TryEscapeLeft(tavik::Resource* video);
    void TryEscapeRight(tavik::Resource* video);
    void TryEscape(bool onRight);
    void OnOmniMoveKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnOmniActionLastFrame(tavik::Resource* video);
    void OnOmniAThrowKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnOmniBCDThrowKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnFruitHitKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnPlantGrowLastFrame(tavik::Resource* video);
    void OnRipenTimer(Timer& timer);
    void OnExplodeTimer(Timer& timer);
    void OnPlantExplodeLastFrame(tavik::Resource* video);

    oxa::BasicString m_isPredArriveN40Name;
    oxa::BasicString m_isComm2PuzzleFinishName;
    oxa::BasicString m_isPredIntroPlayed;
    oxa::BasicString m_posPredName;
    oxa::BasicString m_posOmniName[kOmniCount];
    oxa::BasicString m_posNoOmniName;
    oxa::BasicString m_isBackSubNodeName;
    oxa::BasicString m_lastPosOmniShowName;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    ResPtr m_panelFruitLeft, m_videoFruitLeftPred, m_videoFruitLeftPredMiss, m_videoFruitLeftBCD;
    ResPtr m_panelFruitRight, m_videoFruitRightPred, m_videoFruitRightPredMiss;
    ResPtr m_panelPlant, m_videoPlantGrow, m_videoPlantExplode;
    ResPtr m_panelPred;
    ResPtr m_videoPredWait[kNests], m_videoPredWaitBreaker[kNests];
    ResPtr m_videoPredMove[kNests][kNests];
    ResPtr m_videoPredTryEscapeLeft, m_videoPredTryEscapeRight, m_videoPredFallLeft, m_videoPredFallRight,
        m_videoPredEscapeLeft, m_videoPredEscapeRight;
    bool m_plantRipe = false;
    bool m_predStuck = false;
    bool m_predOnRight = false;
    uint32_t m_posPred = 0;
    ResPtr m_panelOmni[kOmniCount];
    ResPtr m_panelOmniBCD;
    ResPtr m_panelOmniCine[kOmniCount];
    ResPtr m_videoOmniCine[kOmniCount];
    ResPtr m_panelPredCine, m_videoPredCine;
    ResPtr m_predArriveKf;
    ResPtr m_videoOmniMove[kOmniCount][kNests][kNests];
    ResPtr m_videoOmniAThrow;
    ResPtr m_videoOmniBCDThrow[3];
    ResPtr m_kfOmniAThrow, m_kfOmniBCDThrow[3];
    ResPtr m_panelNid[kNests];
    ResPtr m_videoNidOpen[kNests][3];
    ResPtr m_videoNidClose[kNests][3];
    uint32_t m_posOmni[kOmniCount] = {};
    bool m_tunesEnabled = false;
    uint32_t m_pendingMover = 0;
    uint32_t m_targetPos = 0;
    uint32_t m_posNoOmni = 0;
    uint32_t m_shownOmni = 0;
    Timer m_ripenTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_explodeTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_addTimeBeforePlantExplosion = 0;
    Timer m_closeNestTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_timeBeforeCloseNid = 0;
    bool m_isFinished = false;
    float m_cinePitch = 0.0f;
    float m_cineYaw = 0.0f;
    ResPtr m_videoFruitLeftPred_kf;
    OneShotFrame m_introFrame;
    OneShotFrame m_returnFrame;
};

// The close-up sub-nodes 82 to 86, one per nest of node 080: the omnivore
// shown there plays its close-up, with the predator when it stands at that
// nest, and the player goes back to node 080 at the video's end or at once
// on the space key.
class w2_z05_n08x : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnSubnodeFirstFrame();
    void OnSubnodeKey(const tavik::KeyEvent& event);
    void OnOmniCloseUpLastFrame(tavik::Resource* video);

    oxa::BasicString m_posOmniName[w2_z05_n080::kOmniCount];
    oxa::BasicString m_isBackSubNodeName;
    oxa::BasicString m_lastPosOmniShowName;
    oxa::BasicString m_lastPosPredName;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    // Only a mode saved by the first frame is given back when leaving.
    bool m_modeSaved = false;
    ResPtr m_panelOmni[w2_z05_n080::kOmniCount];
    ResPtr m_videoOmni[w2_z05_n080::kOmniCount][2];
    bool m_leaving = false;
    OneShotFrame m_firstFrame;
};

// Node 040: while the puzzle is unsolved the predator arrives the first time
// its panel comes into view, then idles and answers clicks, and the way to
// node 090 stays closed.
class w2_z05_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnPredVideoEnd(tavik::Resource* video, uint32_t index);
    void OnPredClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnPredInView(tavik::Resource* panel, bool inside);

    ResPtr m_isPredArriveN40Name;
    ResPtr m_isComm2PuzzleFinishName;
    ResPtr m_panelPred;
    ResPtr m_videoPred[4];
    bool m_clicked = false;
    ResPtr m_h_to_w2_z05_n090;
    ResPtr m_h_to_w2_z05_n090_fakegeo;
};

// Node 060: entering zone 5 here from another zone while the puzzle is
// unsolved makes node 080 start it again with its introduction.
class w2_z05_n060 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_isComm2PuzzleFinishName;
    ResPtr m_isPredIntroPlayed;
    ResPtr m_isPredArriveN40Name;
};

// The turning omnivore of several zone-5 nodes: its first video waits on
// the panel until the panel comes into view; each video's end picks the
// next one by chance, the second always after the first.
class w2_z05_OmniVariants {
public:
    static constexpr uint32_t kVideos = 4;

    w2_z05_OmniVariants() = default;
    // A copy is not set up: it would name the other object's members.
    w2_z05_OmniVariants(const w2_z05_OmniVariants&) {}
    w2_z05_OmniVariants& operator=(const w2_z05_OmniVariants&) { return *this; }

    // `watchView` false leaves the in-view connection to the owner.
    void SetUp(Ai& owner, ResPtr& panel, ResPtr (&videos)[kVideos], bool watchView = true);
    void PickOmniVariant(tavik::Resource* video, uint32_t index);

private:
    void OnOmniInView(tavik::Resource* panel, bool inside);

    Ai* m_owner = nullptr;
    ResPtr* m_panel = nullptr;
    ResPtr* m_videos = nullptr;
};

// Node 090: two age keys that fly off, pause and come back on random
// delays, and on the first visit an omnivore whose departure opens the way
// to node 100.
class w2_z05_n090 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnOmniInView(tavik::Resource* panel, bool inside);
    void OnOmniVideoEnd(tavik::Resource* video, uint32_t index);
    void OnAgeKeyFlightEnd(tavik::Resource* video, uint32_t key);
    void OnAgeKeyPauseTimer(Timer& timer, uint32_t key);
    void OnAgeKeyComebackTimer(Timer& timer, uint32_t key);

    ResPtr m_mainagekey_panel[2];
    ResPtr m_omni02_panel;
    ResPtr m_mainagekey_panel_state[2];
    ResPtr m_omni02_panel_state[2];
    ResPtr m_mainagekey_panel_state_kf[2];
    Timer m_pauseTimer[2];
    Timer m_comebackTimer[2];
    uint32_t m_timePauseMin = 0, m_timePauseMax = 0, m_timeComebackMin = 0, m_timeComebackMax = 0;
    bool m_nextIsComeback[2] = {};
    ResPtr m_firstTimeIn090_variable;
    bool m_firstTime = false;
    ResPtr m_hs_to_w2_z05_n100;
};

// Node 110: two age keys flying whole loops with random pauses, and an
// omnivore played when it comes into view.
class w2_z05_n110 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnOmniInView(tavik::Resource* panel, bool inside);
    void OnAgeKeyFlightEndN110(tavik::Resource* video, uint32_t key);
    void OnAgeKeyComebackTimer(Timer& timer, uint32_t key);

    ResPtr m_mainagekey_panel[2];
    ResPtr m_omni00_panel;
    ResPtr m_mainagekey_panel_state[2];
    ResPtr m_omni00_panel_state;
    Timer m_comebackTimer[2];
    uint32_t m_timeComebackMin = 0, m_timeComebackMax = 0;
};

// Node 130: a compass whose video plays on a click.
class w2_z05_n130 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnCompassClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnCompassVideoLastFrame(tavik::Resource* video);

    ResPtr m_boussole_panel;
    ResPtr m_boussole_panel_video;
};

// Node 140: a turning omnivore.
class w2_z05_n140 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_omni6_panel;
    ResPtr m_omni6_panel_state[w2_z05_OmniVariants::kVideos];
    w2_z05_OmniVariants m_omni6;
};

// Node 150: two omnivores, shown once the age key is won and the final
// joyride done.
class w2_z05_n150 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnOmniInView(tavik::Resource* panel, bool inside, uint32_t omni);

    ResPtr m_omni_panel;
    ResPtr m_omni_panel_state;
    ResPtr m_omni6_panel;
    ResPtr m_omni6_panel_state[w2_z05_OmniVariants::kVideos];
    ResPtr m_finalJoyRideDone_variable;
    ResPtr m_AgeKeyWinState;
    w2_z05_OmniVariants m_omni6;
};

// Node 160, before the age key: until the final joyride the seat stands in
// the scene; after it the way to node 170 is closed.
class w2_z05_n160 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_finalJoyRideDone_variable;
    ResPtr m_AgeKeyWinState;
    ResPtr m_layerDefault;
    oxa::BasicString m_layerJoyrideGone;
    ResPtr m_w2_z05_n170_hs;
    ResPtr m_omni6_panel;
    ResPtr m_omni6_panel_state[w2_z05_OmniVariants::kVideos];
    w2_z05_OmniVariants m_omni6;
};

// Node 170, in front of the age key: before the key is won a click on the
// luminous panel leads to the key; once won, the key's transition plays
// once, quick travel opens and the lever starts the final joyride.
class w2_z05_n170 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    const Transition* GetAgeKeyTransition() const { return m_ageKeyTransition.Get(); }
    const Transition* GetJoyrideTransition() const { return m_joyrideTransition.Get(); }

private:
    void OnAgeKeyFirstFrame();
    void OnAgeKeyTransitionFrame(tavik::Resource* video, uint32_t frame);
    void OnAgeKeyTransitionEnd(tavik::Resource* video);
    void OnLuminousOrLeverClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void ConnectLever();

    ResPtr m_finalJoyRideDone_variable;
    bool m_ageKeyWin = false;
    bool m_ageKeyGone = false;
    bool m_finalJoyRideDone = false;
    ResPtr m_lever_geo;
    ResPtr m_luminou_panel;
    ResPtr m_luminou_panel_texture;
    ResPtr m_luminou_panel_texture_fin;
    ResPtr m_AgeKeyWinState;
    ResPtr m_AgeKeyGoneState;
    ResPtr m_omni6_panel;
    ResPtr m_omni6_panel_state[w2_z05_OmniVariants::kVideos];
    OwnedTransition m_ageKeyTransition;
    OwnedTransition m_joyrideTransition;
    ResPtr m_transitionagekey_panel;
    ResPtr m_transitionagekey_panel_state;
    ResPtr m_joyride_panel;
    ResPtr m_joyride_panel_state;
    float m_savedMinPitch = 0.0f, m_savedMaxPitch = 0.0f, m_savedStartYaw = 0.0f, m_savedEndYaw = 0.0f;
    float m_minPitch = 0.0f, m_maxPitch = 0.0f, m_minYaw = 0.0f, m_maxYaw = 0.0f;
    float m_yaw = 0.0f, m_pitch = 0.0f;
    w2_z05_OmniVariants m_omni6;
    OneShotFrame m_firstFrame;
};

// The age key of world 2; leaving it gives the hand back.
class w2_z05_n171 : public Age_Key {
public:
    static Ai* Create();

    void OnDesactivate() override;
};

} // namespace ai
