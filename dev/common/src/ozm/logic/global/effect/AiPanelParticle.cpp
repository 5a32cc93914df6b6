/*
 * Runs a small particle system whose particles are panels placed by orientation. ResetSystem takes
 * over the lists of particles and forces and starts each particle; after that UpdateSystem must be
 * called regularly to move, age and fade them. An update sums the forces, derives the steps, moves
 * the panel and restarts the particle once it falls below its floor or outlives its lifetime. The
 * end of a fade triggers nothing: restarts come from those two checks or from ResetParticle.
 */
#include <ozm_ai_global/AiPanelParticle.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Util.h>

#include <algorithm>

namespace ai {

namespace {

float Random(float min, float max) { return Util::RandNum().Random(min, max); }

} // namespace

AiPanelParticle::AiPanelParticle() : m_random(0) {}

// The lists hold plain pointers that are followed on later updates, so the particles and forces
// must outlive their use here, and the entries within the counts must not be null.
void AiPanelParticle::ResetSystem(uint8_t count, oxa::Vector<PanelParticle*> particles, uint8_t forceCount,
                                  oxa::Vector<ExternForce*> forces, oxa::Vector4 startRange)
{
    // The counts cannot reach past the lists handed over.
    m_particleCount = static_cast<uint8_t>(std::min<size_t>(count, particles.size()));
    // The size is read before the move, since a moved-from list may be empty and would clamp the
    // count to 0. The forces follow the same order.
    m_particles = std::move(particles);
    m_forceCount = static_cast<uint8_t>(std::min<size_t>(forceCount, forces.size()));
    m_forces = std::move(forces);
    // Must be set before the loop below, because SetParticleDefaults draws the starting positions
    // from it.
    m_startRange = startRange;
    for (int i = 0; i < m_particleCount; ++i) {
        PanelParticle& particle = *m_particles[i];
        particle.m_name = particle.m_panel.Exist() ? particle.m_panel.GetPtr()->GetName() : "";
        Connect(particle.m_fader.m_signalFadeEnd, this, &AiPanelParticle::OnParticleEndFade, 0);
        SetParticleDefaults(i);
    }
}

// Serves both the first start and each restart. The start range is laid out as minimum x, minimum
// y, maximum x, maximum y: (-10, 20, 10, 40) puts x between -10 and 10 and y between 20 and 40.
// The lifetime is in milliseconds, like the age it is compared with.
void AiPanelParticle::SetParticleDefaults(int index)
{
    PanelParticle& particle = *m_particles[index];
    particle.m_velocity = oxa::Vector2(0.0f, 0.0f);
    particle.m_positionStep = oxa::Vector2(0.0f, 0.0f);
    particle.m_velocityStep = oxa::Vector2(0.0f, 0.0f);
    particle.m_position.x = Random(m_startRange.x, m_startRange.z);
    particle.m_position.y = Random(m_startRange.y, m_startRange.w);
    particle.m_age = 0.0f;
    particle.m_lifetime = Random(particle.m_lifetimeMin, particle.m_lifetimeMax);
    particle.m_spare = 0.0f;
    particle.m_flag1 = false;
    particle.m_flag2 = false;
    particle.m_fader.Fade(particle.m_panel, 0.5f, 0.0f, 1.0f);
}

void AiPanelParticle::UpdateSystem(uint32_t elapsedMs)
{
    for (int i = 0; i < m_particleCount; ++i) {
        ParticleUpdate(static_cast<uint8_t>(i), elapsedMs);
        // Looked at after the update, so a particle that has just restarted is judged by its new
        // age and lifetime. With a lifetime of 5000 the fade begins once the age passes 4000.
        PanelParticle& particle = *m_particles[i];
        // The last second of a life fades the panel out.
        if (particle.m_lifetime - 1000.0f < particle.m_age)
            particle.m_fader.Fade(particle.m_panel, 0.5f, BlendGetAlpha(particle.m_panel), 0.0f);
    }
}

// The motion advances by a fixed step per update; the elapsed time only
// ages the particle.
void AiPanelParticle::ParticleUpdate(uint8_t index, uint32_t elapsedMs)
{
    PanelParticle& particle = *m_particles[index];
    // Set before the force is summed, as CalculateForce multiplies by the mass and
    // CalculateDerivative divides by it; a mass of 0 would break the division.
    particle.m_mass = 1.0f;
    CalculateForce(index);
    CalculateDerivative(index);
    // Only the position step is scaled down, not the velocity step. Starting at rest under a
    // constant force of -10 in y, the first update leaves the position alone and brings the
    // velocity to -10; the second moves y by -0.001 and brings the velocity to -20.
    particle.m_positionStep = particle.m_positionStep * 0.0001f;
    particle.m_position = particle.m_position + particle.m_positionStep;
    particle.m_velocity = particle.m_velocity + particle.m_velocityStep;
    PanelSetOrientation(particle.m_panel, particle.m_position.y, particle.m_position.x);
    // With a floor of -30 the panel starts to fade below -25 and the particle restarts below -30.
    // The restart comes after the fade-out call, so its own fade-in is the last one asked for.
    if (particle.m_position.y < particle.m_floor + 5.0f) {
        particle.m_fader.Fade(particle.m_panel, 0.25f, BlendGetAlpha(particle.m_panel), 0.0f);
        if (particle.m_position.y < particle.m_floor)
            SetParticleDefaults(index);
    }
    particle.m_age += static_cast<float>(elapsedMs);
    if (particle.m_age > particle.m_lifetime)
        SetParticleDefaults(index);
}

// Adds up the forces at the particle's current position. The distance only weakens a force and
// never turns it: (8, 0) at a distance of 2 is divided by 4 and pushes with (2, 0), whichever side
// the particle is on.
void AiPanelParticle::CalculateForce(int index)
{
    PanelParticle& particle = *m_particles[index];
    particle.m_force = oxa::Vector2(0.0f, 0.0f);
    const float mass = particle.m_mass;
    for (int i = 0; i < m_forceCount; ++i) {
        const ExternForce& force = *m_forces[i];
        const oxa::Vector2 offset = particle.m_position - force.m_position;
        const float squared = offset.x * offset.x + offset.y * offset.y;
        switch (force.m_kind) {
        case ExternForce::CONSTANT:
            particle.m_force += force.m_force * mass;
            break;
        case ExternForce::CONSTANT_BY_SQUARED_DISTANCE:
            // At the force's own centre there is no strength to take.
            if (squared != 0.0f)
                particle.m_force += oxa::Vector2(force.m_force.x * mass / squared, force.m_force.y * mass / squared);
            break;
        case ExternForce::RANDOM:
        case ExternForce::RANDOM_BY_SQUARED_DISTANCE: {
            oxa::Vector2 push(Random(force.m_randomMin.x, force.m_randomMax.x) * mass,
                              Random(force.m_randomMin.y, force.m_randomMax.y) * mass);
            if (force.m_kind == ExternForce::RANDOM_BY_SQUARED_DISTANCE) {
                // This break leaves the switch and not the loop, so the remaining forces still
                // count.
                if (squared == 0.0f)
                    break;
                push = oxa::Vector2(push.x / squared, push.y / squared);
            }
            particle.m_force += push;
            break;
        }
        default:
            break;
        }
    }
}

// The position step takes the velocity from before this update's velocity step is added, so a
// force shows in the position one update later.
void AiPanelParticle::CalculateDerivative(int index)
{
    PanelParticle& particle = *m_particles[index];
    particle.m_positionStep = particle.m_velocity;
    particle.m_velocityStep = oxa::Vector2(particle.m_force.x / particle.m_mass, particle.m_force.y / particle.m_mass);
}

// Restarts every particle with this name, not just the first. The names are those taken from the
// panels in ResetSystem.
void AiPanelParticle::ResetParticle(const oxa::BasicString& name)
{
    for (int i = 0; i < m_particleCount; ++i)
        if (m_particles[i]->m_name == name)
            SetParticleDefaults(i);
}

// Gives the first match. A result of 0 can mean the first particle or no match at all, so it does
// not prove that the name exists.
int AiPanelParticle::GetIndex(const oxa::BasicString& name) const
{
    for (int i = 0; i < m_particleCount; ++i)
        if (m_particles[i]->m_name == name)
            return i;
    return 0;
}

void AiPanelParticle::OnParticleEndFade(ResPtr&) {}

} // namespace ai
