#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_ai_global/AiWarpBase.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Nodes 010, 020 and 021: the carcass of an omnivore. On the first visit to
// node 010 a predator runs in and eats it in a loop, while a scavenger
// circles, lands, waits, eats, tears at the carcass, looks around and
// leaves, its next step drawn at each video's end. The predator's and the
// scavenger's states live in state variables: coming back within the zone
// resumes the scene, coming back from outside starts a fresh one by chance.
class w2_z07_n010 : public Ai {
public:
    // The scavenger's states; any other number starts nothing.
    enum ScavengerState : uint32_t {
        eNone = 0,
        eFlying = 1,
        eLanding = 2,
        eLanding2 = 3,
        eWaiting = 4,
        eGoEating = 5,
        eStartEating = 6,
        eStopEating = 7,
        eStartDechiq = 8,
        eStopDechiq = 9,
        eStartLook = 10,
        eStopLook = 11,
        eStartLeave = 12,
        eStartLeave2 = 13,
    };
    // The predator's states.
    enum PredatorState : uint32_t { ePredatorNone = 0, ePredatorRunning = 1, ePredatorEating = 2 };

    static Ai* Create();

    w2_z07_n010();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // The scene's set-up on the first frame after an arrival.
    virtual void OnFirstFrame();
    // The predator's run; the other nodes of the scene have none.
    virtual void PredatorRun();

    bool IsLandingForced() const { return m_forceLanding; }

protected:
    void SetScavengerState(uint32_t state);
    void StartScene();
    void PredatorEat();

private:
    void StartFlying();
    void StartLanding();
    void StartLanding2();
    void StartWaiting();
    void StartGoEating();
    void StartEating();
    void StopEating();
    void StartDechiq();
    void StopDechiq();
    void StartLook();
    void StopLook();
    void StartLeave();
    void StartLeave2();
    void Resume(uint32_t value);
    float Draw();

    void OnRunningVideoLastFrame(tavik::Resource* video);
    void OnFlyingVideoFrame(tavik::Resource* video, uint32_t frame);
    void OnLandingVideoLastFrame(tavik::Resource* video);
    void OnLanding2VideoLastFrame(tavik::Resource* video);
    void OnWaitingVideoLastFrame(tavik::Resource* video);
    void OnGoEatingVideoLastFrame(tavik::Resource* video);
    void OnStartEatingVideoLastFrame(tavik::Resource* video);
    void OnStopEatingVideoLastFrame(tavik::Resource* video);
    void OnDechiqStartVideoLastFrame(tavik::Resource* video);
    void OnDechiqStopVideoLastFrame(tavik::Resource* video);
    void OnStartLookVideoLastFrame(tavik::Resource* video);
    void OnStopLookVideoLastFrame(tavik::Resource* video);
    void OnLeaveVideoLastFrame(tavik::Resource* video);
    void OnLeave2VideoLastFrame(tavik::Resource* video);
    void OnLeave3VideoLastFrame(tavik::Resource* video);

    ResPtr m_RunningPanel, m_RunningVideo;
    ResPtr m_EatingPanel, m_EatingVideo;
    ResPtr m_OmniDeadPanel, m_OmniDeadStatic;
    ResPtr m_ScavengerFlyingPanel, m_ScavengerFlyingVideo;
    ResPtr m_ScavengerLandingPanel, m_ScavengerLandingVideo;
    ResPtr m_ScavengerLandingPanel2, m_ScavengerLandingVideo2;
    ResPtr m_ScavengerWaitingPanel, m_ScavengerWaitingVideo;
    ResPtr m_ScavengerStartEatingPanel, m_ScavengerStartEatingVideo;
    ResPtr m_ScavengerStopEatingPanel, m_ScavengerStopEatingVideo;
    ResPtr m_ScavengerDechiqStartPanel, m_ScavengerDechiqStartVideo;
    ResPtr m_ScavengerDechiqStopPanel, m_ScavengerDechiqStopVideo;
    ResPtr m_ScavengerStartLookPanel, m_ScavengerStartLookVideo;
    ResPtr m_ScavengerStopLookPanel, m_ScavengerStopLookVideo;
    ResPtr m_ScavengerGoEatingPanel, m_ScavengerGoEatingVideo;
    ResPtr m_ScavengerLeavePanel, m_ScavengerLeaveVideo;
    ResPtr m_ScavengerLeavePanel2, m_ScavengerLeaveVideo2;
    ResPtr m_ScavengerLeavePanel3, m_ScavengerLeaveVideo3;
    ResPtr m_PredatorStates;
    ResPtr m_ScavengerStates[2];
    OwnedTransition m_transition;
    ResPtr m_LeaveZone;
    ResPtr m_FirstTimeIn;
    bool m_forceLanding = false;
    oxa::RandomUniform m_random{0};
    OneShotFrame m_firstFrame;
};

// The carcass scene seen from node 020: no predator runs in from here.
class w2_z07_n020 : public w2_z07_n010 {
public:
    static Ai* Create();
    void PredatorRun() override {}
};

// The carcass scene seen from node 021.
class w2_z07_n021 : public w2_z07_n010 {
public:
    static Ai* Create();
    void PredatorRun() override {}
};

// Node 060: the predator's attack on the first visit. When the player
// turns towards it the controls go, its starting video plays, the view
// shakes twice, the screen warps and the predator ends its attack, then
// breathes in a loop; the controls come back when the warp's first
// interpolator has run. Later visits show it breathing, unless the player
// has since left for zone 12.
class w2_z07_n060 : public AiWarpBase {
public:
    // The starting video's frames where the attack's steps come.
    static constexpr uint32_t kShakeFrame = 420;
    static constexpr uint32_t kWarpFrame = 515;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    virtual void OnEndVideoLastFrame(tavik::Resource* video);
    virtual void OnStartingPanelInView(tavik::Resource* panel);

    bool IgnoresNextFinish() const { return m_ignoreNextFinish; }

private:
    void StartWarp();
    void StartBreathing();
    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnWarpInterpolatorFinished(tavik::Resource* interpolator);
    void OnStartingVideoShake(tavik::Resource* video, uint32_t frame);
    void OnStartingVideoWarp(tavik::Resource* video, uint32_t frame);
    // The handlers' table entries, through which the signals call them.
    void CallEndVideoLastFrame(tavik::Resource* video) { OnEndVideoLastFrame(video); }
    void CallStartingPanelInView(tavik::Resource* panel) { OnStartingPanelInView(panel); }

    ResPtr m_PredatorStartingPanel;
    ResPtr m_PredatorStartingVideo;
    ResPtr m_PredatorEndPanel;
    ResPtr m_PredatorEndVideo;
    ResPtr m_PredatorBreathingVideo;
    ResPtr m_FirstTimeInNode;
    ResPtr m_LeaveToZone12;
    ResPtr m_interpolator[2];
    bool m_ignoreNextFinish = true;
};

} // namespace ai
