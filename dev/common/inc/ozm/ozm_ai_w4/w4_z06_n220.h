#pragma once

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The node of the mask. The camera's yaw is narrowed while it is active;
// in the first dream state the memory globe turns, and the cursor on the
// mask turns the camera to it and lights its eyes.
class w4_z06_n220 : public Ai {
public:
    static constexpr float kStartYaw = 90.0f;
    static constexpr float kEndYaw = 270.0f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnMaskEnter(tavik::Resource* mask);
    void OnEndOfLookAt(const oxa::BasicString& name);

    uint32_t GetDreamState() const { return m_dreamState; }

private:
    ResPtr m_dream_state_var;
    ResPtr m_mask_h;
    ResPtr m_cmd_eye_glow;
    ResPtr m_memory_globe;
    ResPtr m_memory_globe_i;

    uint32_t m_dreamState = 0;
    CameraLimits m_savedLimits;
    NamedLookAt m_lookAts;
};

} // namespace ai
