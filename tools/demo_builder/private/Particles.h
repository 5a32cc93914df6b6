#pragma once

// A context's particle systems, from its recipe ("particles.dsc"): sprite
// and geometry systems of the effects engine, each written as the record
// "<name>.bin" that the context loads, with the steady state the builder
// ran it into, so that the particles are there the moment the logic starts
// the system.
//
//   sprites(name, texture, most particles, particles a second)
//       a sprite system drawn with the context's texture `texture` (a
//       picture of its "pictures.dsc"), added over the scene
//   geometry(name, most particles, particles a second)
//       a geometry system: each particle is a scene node of the scene's
//       objects, which shows a copy of the model the node's logic gives its
//       renderer ("<context>.<name>.renderer"); it keeps its model's
//       colours (those of "life" are the sprites' only); the models are
//       the context's ("models.dsc")
//   emitter(name, x, y, z, lowest speed, highest speed, spread)
//       where the particles start and how fast they leave, upward within
//       `spread` degrees of the vertical (units a second)
//   life(name, seconds, size, birth colour, death colour)
//       how long a particle lives, how big its sprite is (a geometry
//       particle's model is scaled by it), and the colours it is born with
//       and fades out in
//   gravity(name, z)
//       the pull along the vertical (units a second squared, down below 0)
//   friction(name, force, drag)
//   wind(name, force, x, y, z, strength, reach)
//       forces of the force library acting on the system, addressed by the
//       logic as "<context>.<name>.<force>"
//   steady(name, seconds)
//       how long the builder runs the system for its steady state
//
// Every statement after "sprites" or "geometry" names a system declared
// before it.

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace demo {

struct ForceRecipe {
    enum class Kind : uint32_t { Wind = 1, Friction = 3 };
    Kind kind = Kind::Friction;
    std::string name;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float strength = 0.0f;
    float reach = 0.0f;
};

struct ParticleRecipe {
    std::string name;
    // A geometry system's particles are scene nodes; a sprite system's are
    // sprites of `texture`.
    bool geometry = false;
    std::string texture;
    uint32_t most = 0;
    float rate = 0.0f;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float lowestSpeed = 0.0f;
    float highestSpeed = 1.0f;
    float spread = 0.0f;
    float life = 1.0f;
    float size = 0.1f;
    uint32_t birthColour = 0xFFFFFFFFu;
    uint32_t deathColour = 0xFFFFFFFFu;
    float gravity = 0.0f;
    std::vector<ForceRecipe> forces;
    float steadySeconds = 0.0f;
};

// Throws SourceError at the first wrong statement; `isTexture` answers
// whether the context has a picture of that name.
std::vector<ParticleRecipe> ReadParticles(const std::vector<Statement>& statements,
                                          const std::function<bool(const std::string&)>& isTexture);

// The record of `recipe` as the context's loader reads it, in the context
// `context`, with the steady state when `steady` is not empty.
std::string ParticleRecordFile(const ParticleRecipe& recipe, const std::string& context,
                               const std::vector<uint8_t>& steady);

// The particles `recipe` holds after `steadySeconds` of running, as the
// effects engine saves a system's state; empty when it runs for no time.
std::vector<uint8_t> SteadyStateOf(const ParticleRecipe& recipe);

// Writes the records into the context's `folder`; returns the record files
// written, for the context's list.
std::vector<std::string> WriteParticles(const std::vector<ParticleRecipe>& systems, const std::string& context,
                                        const std::filesystem::path& folder);

} // namespace demo
