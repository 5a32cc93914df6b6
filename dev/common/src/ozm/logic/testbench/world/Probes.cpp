/*
 * Reads engine state by resource path for tests to compare: matrices, particles, sprites, flares,
 * actors, bar buttons and sound transitions. All but the last two go through Found, which reports
 * a missing resource as a test failure and returns null. The reader then gives a neutral value,
 * such as the identity, zero, false or an empty list, so the test runs on. A neutral value alone
 * therefore doesn't show that the resource was there.
 */
#include <ozm_ai_testbench/Probes.h>

#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/VolmActor.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <nevra/Node.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ai_bench {
namespace {

// The cast gives null both for a path that names nothing and for a resource of another type, so
// one message covers both. The failure doesn't stop the test, and callers must check the pointer.
template <class T>
T* Found(const std::string& path)
{
    auto* found = dynamic_cast<T*>(tavik::Resource::GetResource(path.c_str()));
    if (!found)
        ADD_FAILURE() << "No resource \"" << path << "\" of the kind the probe reads";
    return found;
}

// Null has two causes: no such resource, which Found has reported, or a resource without an engine
// system, which adds no failure.
selk::ParticleSystem* Engine(const std::string& path)
{
    auto* system = Found<tavik::ParticleSystemBase>(path);
    return system ? system->GetSelkBaseParticleSystem() : nullptr;
}

} // namespace

oxa::Matrix44 TexCoordMatrix(const std::string& effect, uint32_t stage)
{
    // Starts as the identity, which is what a missing effect returns.
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    if (auto* found = Found<tavik::TextureEffectBaseResource>(effect))
        found->GetTexCoordMatrix(stage, matrix);
    return matrix;
}

const tavik::TextureEffectBaseResource::UvUpdateSpeed* UvScroll(const std::string& effect, uint32_t stage)
{
    auto* found = Found<tavik::TextureEffectBaseResource>(effect);
    return found ? found->GetUvUpdateSpeed(stage) : nullptr;
}

oxa::Matrix44 LocalMatrix(const std::string& node)
{
    auto* found = Found<tavik::NevraNodeResource>(node);
    // A resource that has no node yet gives the identity without a failure.
    return found && found->GetNode() ? *found->GetNode()->GetLocalMatrix() : oxa::Matrix44::Identity;
}

oxa::Matrix44 GlobalMatrix(const std::string& node)
{
    auto* found = Found<tavik::NevraNodeResource>(node);
    if (!found || !found->GetNode())
        return oxa::Matrix44::Identity;
    // The global matrix depends on the parents too, so it is refreshed before it is read;
    // otherwise it could date from before the latest move.
    found->GetNode()->RefreshMatrix();
    const oxa::Matrix44* global = found->GetNode()->GetGlobalMatrix44();
    return global ? *global : oxa::Matrix44::Identity;
}

bool ParticlesRunning(const std::string& system)
{
    auto* found = Found<tavik::ParticleSystemBase>(system);
    return found && found->IsRunning();
}

uint32_t LiveParticles(const std::string& system)
{
    selk::ParticleSystem* engine = Engine(system);
    return engine ? engine->GetCurPartCount() : 0u;
}

std::pair<float, float> OrbitalSpeeds(const std::string& system)
{
    selk::ParticleSystem* engine = Engine(system);
    auto* orbits = engine ? engine->GetInterface<selk::IOrbitalData>() : nullptr;
    // The range below starts from particle 0, so a system with no live particles has to leave
    // here. The pair of zeros also stands for a system without orbital data; LiveParticles helps
    // tell the two apart.
    if (!orbits || !orbits->GetData().m_Data || engine->GetCurPartCount() == 0)
        return {0.0f, 0.0f};
    // Speeds of 2, 5 and 3 start as {2, 2}; the 5 raises the second to give {2, 5}, and the 3
    // changes neither.
    std::pair<float, float> range{orbits->GetData()[0].m_Speed, orbits->GetData()[0].m_Speed};
    for (uint32_t i = 1; i < engine->GetCurPartCount(); ++i) {
        range.first = std::min(range.first, orbits->GetData()[i].m_Speed);
        range.second = std::max(range.second, orbits->GetData()[i].m_Speed);
    }
    return range;
}

uint32_t SpriteBlendAlpha(const std::string& renderer)
{
    auto* found = Found<tavik::PSRenderer<selk_renderer::RendererOrvoSprite>>(renderer);
    return found && found->GetSelkRenderer() ? found->GetSelkRenderer()->GetBlendingAlpha() : 0u;
}

std::vector<float> FlareScales(const std::string& flare)
{
    std::vector<float> scales;
    if (auto* found = Found<tavik::FlareResource>(flare)) {
        for (const tavik::FlareResource::TextureParams& element : found->GetElements())
            scales.push_back(element.m_Scale);
    }
    return scales;
}

bool IsAnimating(const std::string& actor)
{
    auto* found = Found<tavik::VolmActor>(actor);
    return found && found->IsAnimate();
}

std::array<bool, 4> BarButtonsEnabled()
{
    // All four start false, and the loop writes one flag for each button, so kButtonCount must not
    // exceed 4.
    std::array<bool, 4> enabled{};
    if (!ai::AiGameInterfaceBar::HasInstance()) {
        ADD_FAILURE() << "No interface bar";
        return enabled;
    }
    const ai::AiGameInterfaceBar& bar = ai::AiGameInterfaceBar::GetInstance();
    for (uint32_t i = 0; i < ai::AiGameInterfaceBar::kButtonCount; ++i)
        enabled[i] = bar.IsButtonEnable(static_cast<ai::AiGameInterfaceBar::ButtonTypes>(i));
    return enabled;
}

bool SoundTransitionForcing(const std::string& transition)
{
    ai::ResPtr handle(transition.c_str());
    // The handle is checked first, so GetAiInstance is asked only about a resource that exists. An
    // instance of another class ends in the same failure as a missing one.
    auto* found = handle.Exist() ? dynamic_cast<ai::AiSndTransition*>(ai::Ai::GetAiInstance(handle)) : nullptr;
    if (!found) {
        ADD_FAILURE() << "No sound transition \"" << transition << "\"";
        return false;
    }
    return found->IsForcingStop();
}

} // namespace ai_bench
