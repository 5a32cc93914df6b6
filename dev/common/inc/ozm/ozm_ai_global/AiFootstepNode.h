#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// Plays a footstep while the player turns on the spot at a node: the more
// the view has turned since the last step, the sooner the next one comes,
// and the faster the turn, the louder the step. The sound is the node's
// first shared sound named "FS_Pivot..."; the tuning is shared by every
// node through four global state variables.
class AiFootstepNode : public Ai {
public:
    static constexpr char kPivotPrefix[] = "FS_Pivot";

    static Ai* Create();
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    AiFootstepNode();
    ~AiFootstepNode() override;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    oxa::BasicString& GetAngleMinName() { return m_rotationPivotAngleMinName; }
    oxa::BasicString& GetAngleMaxName() { return m_rotationPivotAngleMaxName; }
    oxa::BasicString& GetSpeedMaxName() { return m_rotationSpeedMaxSoundName; }
    oxa::BasicString& GetSoundMinName() { return m_dbSoundMinName; }
    ResPtr& GetSound() { return m_footstepSound; }

    float GetThreshold() const { return m_threshold; }
    float GetAccumulatedTurn() const { return m_accumulated; }
    bool IsReady() const { return m_ready; }

    // A yaw change of one frame folded into (-180, 180].
    static float FoldYawChange(float change);
    // The volume of a step at that rotation speed: full above the speed for
    // full volume, towards the quietest as the turn slows; false when there
    // is no speed for full volume and the sound keeps its volume.
    static bool StepVolume(float speed, float speedMax, float dbMin, float& volume);

    static const ozm_base::Class ms_class;

private:
    void OnEngineDoFrame(uint32_t elapsed, uint32_t frame);
    void OnTimer(Timer& timer);
    void OnContextChange(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextBeforeChange(uint32_t world, uint32_t zone, uint32_t node);
    void PlayFootstepSound();
    void SetVolumeFootstep();
    void DrawThreshold();

    oxa::BasicString m_rotationPivotAngleMinName;
    oxa::BasicString m_rotationPivotAngleMaxName;
    oxa::BasicString m_rotationSpeedMaxSoundName;
    oxa::BasicString m_dbSoundMinName;
    uint32_t m_time = 250;
    ResPtr m_footstepSound;

    float m_angleMin = 0.0f;
    float m_angleMax = 0.0f;
    float m_speedMax = 0.0f;
    float m_dbMin = 0.0f;
    float m_threshold = 0.0f;
    float m_accumulated = 0.0f;
    float m_previousYaw = 0.0f;
    bool m_ready = true;
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
};

} // namespace ai
