#pragma once

#include <ozm_ai_tavik/AiFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/RandomUniform.h>
#include <base/Vector2.h>
#include <base/Vector4.h>

#include <cstdint>

namespace ai {

// One panel moved as a particle; positions are panel orientations in
// degrees (x the yaw, y the pitch). World logic fills the record.
struct PanelParticle {
    oxa::BasicString m_name;
    ResPtr m_panel;
    ResPtr m_extra1;
    ResPtr m_extra2;
    oxa::Vector2 m_position{0.0f, 0.0f};
    oxa::Vector2 m_velocity{0.0f, 0.0f};
    oxa::Vector2 m_force{0.0f, 0.0f};
    float m_mass = 1.0f;
    float m_spare = 0.0f;
    float m_lifetime = 0.0f; // ms
    float m_age = 0.0f;      // ms
    float m_floor = 0.0f;    // degrees
    bool m_flag1 = false;
    bool m_flag2 = false;
    AiFader m_fader;
    float m_lifetimeMin = 0.0f;
    float m_lifetimeMax = 0.0f;
    oxa::Vector2 m_positionStep{0.0f, 0.0f};
    oxa::Vector2 m_velocityStep{0.0f, 0.0f};
};

// A force on every particle of a system.
struct ExternForce {
    enum Kind : uint32_t {
        CONSTANT = 0,
        CONSTANT_BY_SQUARED_DISTANCE = 1,
        RANDOM = 2,
        RANDOM_BY_SQUARED_DISTANCE = 3
    };
    uint32_t m_kind = CONSTANT;
    oxa::BasicString m_name;
    oxa::Vector2 m_position{0.0f, 0.0f};
    oxa::Vector2 m_force{0.0f, 0.0f};
    oxa::Vector2 m_randomMin{0.0f, 0.0f};
    oxa::Vector2 m_randomMax{0.0f, 0.0f};
};

// Panels drifting over the panorama as particles under external forces,
// fading in at birth and out at the end of their life or near their floor.
// World logic hands over the records with ResetSystem and advances them
// with UpdateSystem from its own frame handler.
class AiPanelParticle : public Ai {
public:
    AiPanelParticle();

    virtual void ResetSystem(uint8_t count, oxa::Vector<PanelParticle*> particles, uint8_t forceCount,
                             oxa::Vector<ExternForce*> forces, oxa::Vector4 startRange);
    // Birth of one particle; world logic may give its own.
    virtual void SetParticleDefaults(int index);

    void UpdateSystem(uint32_t elapsedMs);
    void ParticleUpdate(uint8_t index, uint32_t elapsedMs);
    void CalculateForce(int index);
    void CalculateDerivative(int index);
    void ResetParticle(const oxa::BasicString& name);
    // 0, as the first particle's, when no particle has the name.
    int GetIndex(const oxa::BasicString& name) const;
    void OnParticleEndFade(ResPtr& resource);

private:
    oxa::Vector<PanelParticle*> m_particles;
    uint8_t m_particleCount = 0;
    oxa::Vector<ExternForce*> m_forces;
    uint8_t m_forceCount = 0;
    oxa::RandomUniform m_random;
    oxa::Vector4 m_startRange{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace ai
