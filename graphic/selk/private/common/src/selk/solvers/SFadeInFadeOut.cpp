/*
 * Fades particles in and out by their age. SetFadingTime turns the times into rates, new particles
 * start black, and Solve then computes one level from the age and writes it to all four channels,
 * replacing any colour set before.
 */
#include <selk/SFadeInFadeOut.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

namespace selk {

namespace {

// The opacity byte of a fade value, held at 0 and 255 rather than wrapped
// for ages outside the fade's life.
uint8_t Opacity(float value)
{
    // Written as a negation so that a NaN also gives 0 and never reaches the cast.
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<uint8_t>(value);
}

} // namespace

bool SFadeInFadeOut::SetFadingTime(float life, float fadeIn, float fadeOut)
{
    // Overlapping fades are refused before anything is stored, so the earlier settings stay.
    if (fadeIn + fadeOut > life)
        return false;
    m_FadeInTime = fadeIn;
    m_Life = life;
    m_FadeOutStart = life - fadeOut;
    // With a life of 10, a fade in of 2 and a fade out of 4, the rates are 127.5 and 63.75 and the
    // fade out starts at 6. A time of 0 takes a fixed rate, which avoids the division.
    m_FadeInRate = fadeIn > 0.0f ? 255.0f / fadeIn : 255.0f;
    m_FadeOutRate = fadeOut > 0.0f ? 255.0f / fadeOut : 255.0f;
    return true;
}

bool SFadeInFadeOut::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IColor = system->GetInterface<IColorRGBA>();
    m_ILifeTime = system->GetInterface<ILifeTime>();
    return true;
}

void SFadeInFadeOut::Shutdown()
{
    Solver::Shutdown();
    m_IColor = nullptr;
    m_ILifeTime = nullptr;
}

void SFadeInFadeOut::GenerateNewParticles(uint32_t count)
{
    detail::FillElements(m_IColor, detail::NewIndices(*m_System, count), ColorRGBA::Black);
}

void SFadeInFadeOut::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    detail::FillElements(m_IColor, indices, ColorRGBA::Black);
}

void SFadeInFadeOut::Solve(float&)
{
    if (!m_IColor || !m_ILifeTime)
        return;
    const ParticleData<float>& ages = m_ILifeTime->GetData();
    const ParticleData<ColorRGBA>& colors = m_IColor->GetData();
    const uint32_t count = detail::CommonCount(ages, colors);
    for (uint32_t i = 0; i < count; ++i) {
        const float age = ages[i];
        uint8_t opacity = 255;
        // With those times, ages 1 and 8 both give 127.5, cut to 127; ages from 2 to 6 stay at
        // 255.
        if (age < m_FadeInTime)
            opacity = Opacity(age * m_FadeInRate);
        else if (age > m_FadeOutStart)
            opacity = Opacity((m_Life - age) * m_FadeOutRate);
        ColorRGBA& color = colors[i];
        color.r = color.g = color.b = color.a = opacity;
    }
}

} // namespace selk
