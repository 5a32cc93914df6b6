#pragma once

#include <ozm_ai_tavik/AiPsDynamicLayer.h>

#include <base/Matrix44.h>
#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ai {

// Bubbles: a particle system on dynamic layers whose particles are drawn as
// geometry. Every frame each bubble turns to face the camera, and the glow
// node inside it turns about the vertical axis so that, seen in the frame
// of the bubble's billboard, the glow faces the sun of the init file.
class AiBubbles : public AiPsDynamicLayer {
public:
    AiBubbles() = default;
    AiBubbles(const AiBubbles&) = delete;
    AiBubbles& operator=(const AiBubbles&) = delete;
    ~AiBubbles() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnDoFrame(uint32_t timeStep, uint32_t frame);

    // Gives the glow the turn about the vertical that points it at the sun
    // from the particle, in the frame of the billboard; the identity when
    // the sun is straight ahead, within 0.01 radians of it, straight above
    // or below, or at the particle itself. The glow's translation is lost.
    static void OrientGlow(nevra::Node& glow, const oxa::Vector3& sun, const oxa::Vector3& position,
                           const oxa::Matrix44& billboard);

    const oxa::Vector3& GetSunPosition() const { return m_sunPosition; }
    const oxa::BasicString& GetGlowDummyName() const { return m_glow_dummy_name; }

private:
    oxa::Vector3 m_sunPosition{0.0f, 0.0f, 0.0f};
    oxa::BasicString m_glow_dummy_name;
};

} // namespace ai
