#pragma once

// Probes of the bench's scene rows and of the services a world's logic
// drives: what a test reads back after the logic acted.

#include <ozm_tavik/TextureEffectResource.h>

#include <base/Matrix44.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench {

// A pixel effect's texture-coordinate matrix of a stage, and how that
// stage's coordinates move by themselves (null for a stage it lacks).
oxa::Matrix44 TexCoordMatrix(const std::string& effect, uint32_t stage);
const tavik::TextureEffectBaseResource::UvUpdateSpeed* UvScroll(const std::string& effect, uint32_t stage);

// A scene node's matrices (a geometry's, an actor's, a node row's): its
// own, and the one its parents give it, refreshed.
oxa::Matrix44 LocalMatrix(const std::string& node);
oxa::Matrix44 GlobalMatrix(const std::string& node);

// Particle systems: running, how many particles live, the lowest and
// highest orbital speed among them (0, 0 with none), and a sprite
// renderer's blending alpha (0 to 255).
bool ParticlesRunning(const std::string& system);
uint32_t LiveParticles(const std::string& system);
std::pair<float, float> OrbitalSpeeds(const std::string& system);
uint32_t SpriteBlendAlpha(const std::string& renderer);

// A flare's sprite scales, in order.
std::vector<float> FlareScales(const std::string& flare);

// Whether an actor plays (its clips move with the frames).
bool IsAnimating(const std::string& actor);

// The interface bar's journal, camera, amulet and zip buttons: enabled.
std::array<bool, 4> BarButtonsEnabled();

// Whether the sound transition at the path forces its sounds to stop.
bool SoundTransitionForcing(const std::string& transition);

} // namespace ai_bench
