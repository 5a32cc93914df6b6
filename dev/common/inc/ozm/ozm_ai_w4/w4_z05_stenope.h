#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The stenope of zone 5, a pinhole projector turned by a lever on a cursor
// rail. The lever's position (0 to 1, kept in a state variable) sets the
// projector's heading and the frames of the stenope's video and of the
// turning spotlights. Every node that shows the stenope holds one; a node
// without the panel or the lever only turns the projector.
class w4_z05_stenope : public Ai {
public:
    static constexpr uint32_t kLeverCursorState = 4;
    static constexpr uint32_t kLeverGrabState = 6;
    // The lever's videos follow the rail over these frames.
    static constexpr uint32_t kFirstRailFrame = 1;
    static constexpr uint32_t kLastRailFrame = 88;
    // Where the irrigation, while open, puts the lever back to its start.
    static constexpr const char* kResetNode = "w4_z05_n060";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The projector's heading for a lever position: from the start heading
    // to the middle one over the first half, from there to the end heading
    // over the second.
    float YawAt(float position) const;
    void ApplyStenopePosition(float position) const;

    void OnStenopeClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnStenopeMoved(tavik::Resource* rail, float value);
    void OnStenopeReleased(tavik::Resource* rail, float value);

    float GetPosition() const { return m_position; }
    const AiRailBindVideo& GetRailBinder() const { return m_railBinder; }

private:
    ResPtr m_stenopePosName;
    ResPtr m_irrigClosedName;
    ResPtr m_stenopePanel;
    ResPtr m_stenopeVideo;
    ResPtr m_stenopeVideoOmbre;
    ResPtr m_stenopeRail;
    ResPtr m_stenopeRailHotspot;
    float m_pitch = 4.0f;
    float m_yawStart = 33.0f;
    float m_yawMid = 26.4f;
    float m_yawEnd = 200.0f;
    float m_position = 0.0f;
    AiRailBindVideo m_railBinder;
};

} // namespace ai
