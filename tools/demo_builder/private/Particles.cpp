#include "Particles.h"

#include "OutputFiles.h"
#include "RecordFile.h"
#include "SourceError.h"

#include "particles/SteadyStateKey.h"
#include "resource/SerializedFields.h"

#include <ozm_tavik/ParticleSystemBase.h>

#include <selk/ParticleSystem.h>
#include <selk/Randomizer.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>

#include <cmath>
#include <memory>
#include <set>

namespace demo {
namespace {

constexpr uint32_t kSpriteKind = 1;
constexpr uint32_t kGeometryKind = 2;
constexpr uint32_t kPointShape = 0;
constexpr uint32_t kConeVelocity = 2;
constexpr uint32_t kLargestCount = 4096;
// The source and destination blend factors of the renderer: the sprites add
// their light to the scene behind them.
constexpr uint32_t kBlendOne = 1;
constexpr uint32_t kBlendSourceAlpha = 4;
// The steady state is run at the engine's usual frame.
constexpr float kStep = 0.02f;

void Floats(oxa::Serializer& s, std::initializer_list<float> values)
{
    for (float value : values)
        s.Serialize(value);
}

void U32(oxa::Serializer& s, uint32_t value) { s.Serialize(value); }

void Bool(oxa::Serializer& s, bool value) { s.Serialize(value); }

void Block(oxa::Serializer& s, std::initializer_list<float> values)
{
    s.Begin();
    Floats(s, values);
    s.End();
}

float Channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFFu); }

void Colour(oxa::Serializer& s, uint32_t colour) { Block(s, {Channel(colour, 16), Channel(colour, 8), Channel(colour, 0)}); }

void WriteForce(oxa::Serializer& s, const ForceRecipe& force)
{
    U32(s, static_cast<uint32_t>(force.kind));
    tavik::WriteScrambledBlock(s, force.name);
    if (force.kind == ForceRecipe::Kind::Friction) {
        Floats(s, {force.strength});
        return;
    }
    Block(s, {force.position[0], force.position[1], force.position[2]});
    Block(s, {0.0f, 0.0f, 0.0f});
    Floats(s, {force.strength, force.reach});
}

// The sprites: square, full size while they live, half size at death,
// unturned and untiled, added to the scene behind them.
void WriteSpriteBlock(oxa::Serializer& s, const ParticleRecipe& r, const std::string& texture)
{
    Floats(s, {r.size, r.size});
    Bool(s, false);
    Bool(s, true);
    Bool(s, false);
    for (const float scale : {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f})
        Block(s, {scale, scale});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f, 0.0f, 0.0f});
    Bool(s, false);
    U32(s, 0);
    tavik::WriteScrambledBlock(s, texture);
    U32(s, kBlendSourceAlpha);
    U32(s, kBlendOne);
    Bool(s, true);
}

// The geometry's nodes: their model at its size times the life's, shrinking
// to half while they die; no dynamic layers, so the nodes hang under the
// renderer's and move with it.
void WriteGeometryBlock(oxa::Serializer& s, const ParticleRecipe& r)
{
    Bool(s, false);
    Bool(s, true);
    Bool(s, false);
    for (const float scale : {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f})
        Block(s, {scale * r.size, scale * r.size, scale * r.size});
    Bool(s, false);
}

// The record, fields in the order the particle system's loader reads them.
void WriteRecord(oxa::Serializer& s, const ParticleRecipe& r, const std::string& texture,
                 const std::vector<uint8_t>& steady)
{
    s.Begin();
    U32(s, 0);
    tavik::WriteScrambledBlock(s, r.name);
    U32(s, r.geometry ? kGeometryKind : kSpriteKind);
    // The emitter: a point whose particles leave along its axis within a
    // cone; the axis turned from the view's depth up to the vertical.
    U32(s, r.most);
    U32(s, kPointShape);
    Floats(s, {0.0f, 0.0f, 0.0f});
    U32(s, kConeVelocity);
    Floats(s, {r.lowestSpeed, r.highestSpeed, r.spread, r.spread});
    Block(s, {r.position[0], r.position[1], r.position[2]});
    Block(s, {90.0f, 0.0f, 0.0f});
    Floats(s, {r.rate});
    Bool(s, true);
    // Growing a tenth of the life, living most of it, dying in the rest.
    const float growth = 0.1f * r.life, dying = 0.3f * r.life, living = r.life - growth - dying;
    Floats(s, {growth, growth, 0.7f * living, living, dying, dying});
    // Sprites opaque through life, fading out while dying; a geometry
    // system's nodes show their model as it is.
    const bool sprites = !r.geometry;
    Bool(s, sprites);
    Bool(s, sprites);
    Floats(s, {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f});
    // Colours in RGB: the birth colour through life, fading to the death
    // colour while dying. Each stage is a range whose channels are drawn
    // one by one, so every range is a single colour: a range from one
    // colour to another would give each particle channels of both.
    Bool(s, false);
    Bool(s, sprites);
    Bool(s, sprites);
    for (const uint32_t colour : {r.birthColour, r.birthColour, r.birthColour, r.birthColour, r.deathColour,
                                  r.deathColour})
        Colour(s, colour);
    // No bouncing, no death planes, no orbits.
    Bool(s, false);
    Block(s, {0.0f, 0.0f, 1.0f, 0.0f});
    Floats(s, {0.0f});
    Bool(s, false);
    Bool(s, false);
    U32(s, 0);
    Bool(s, false);
    Floats(s, {0.0f, 0.0f, 0.0f, 0.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f});
    U32(s, 0);
    Block(s, {0.0f, 0.0f, r.gravity});
    if (r.geometry)
        WriteGeometryBlock(s, r);
    else
        WriteSpriteBlock(s, r, texture);
    U32(s, static_cast<uint32_t>(r.forces.size()));
    for (const ForceRecipe& force : r.forces)
        WriteForce(s, force);
    U32(s, steady.empty() ? 0u : 1u);
    if (!steady.empty()) {
        s.Begin();
        U32(s, tavik::SteadyStateKey((r.name + ".state").c_str()));
        U32(s, static_cast<uint32_t>(steady.size()));
        std::vector<uint8_t> bytes = steady;
        s.Serialize(bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
        s.End();
    }
    s.End();
}

// The effects engine with the particle-system and force libraries, for the
// time of one run; no renderer, the particles are never drawn here.
class EffectsEngine {
public:
    EffectsEngine()
    {
        selk::ParticleSystemManager::Initialize();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
    }
    ~EffectsEngine()
    {
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
    }
    EffectsEngine(const EffectsEngine&) = delete;
    EffectsEngine& operator=(const EffectsEngine&) = delete;
};

} // namespace

std::vector<ParticleRecipe> ReadParticles(const std::vector<Statement>& statements,
                                          const std::function<bool(const std::string&)>& isTexture)
{
    std::vector<ParticleRecipe> systems;
    std::set<std::string> forceNames;
    const auto systemOf = [&](const Statement& statement) -> ParticleRecipe& {
        for (ParticleRecipe& system : systems)
            if (system.name == statement.arguments[0])
                return system;
        statement.Fail("no particle system " + statement.arguments[0] + " is declared before (sprites, geometry)");
    };
    const auto named = [](const Statement& statement, size_t index) {
        const std::string& name = statement.arguments[index];
        if (name.empty() || name.size() > 64 || name.find_first_of(". ") != std::string::npos)
            statement.Fail("a name has no dots or blanks and at most 64 characters");
        return name;
    };
    for (const Statement& statement : statements) {
        if (statement.name == "sprites" || statement.name == "geometry") {
            const bool geometry = statement.name == "geometry";
            statement.Expect(geometry ? 3 : 4);
            ParticleRecipe system;
            system.name = named(statement, 0);
            for (const ParticleRecipe& other : systems)
                if (other.name == system.name)
                    statement.Fail("a particle system of this name is declared already");
            system.geometry = geometry;
            const size_t counts = geometry ? 1 : 2;
            if (!geometry) {
                system.texture = named(statement, 1);
                if (!isTexture(system.texture))
                    statement.Fail("the context has no picture " + system.texture + " (pictures.dsc)");
            }
            system.most = static_cast<uint32_t>(statement.Integer(counts, 1, kLargestCount));
            system.rate = statement.Real(counts + 1, 0.1f, 10000.0f);
            systems.push_back(system);
        } else if (statement.name == "emitter") {
            statement.Expect(7);
            ParticleRecipe& system = systemOf(statement);
            for (size_t i = 0; i < 3; ++i)
                system.position[i] = statement.Real(1 + i, -9.0f, 9.0f);
            system.lowestSpeed = statement.Real(4, 0.0f, 100.0f);
            system.highestSpeed = statement.Real(5, system.lowestSpeed, 100.0f);
            system.spread = statement.Real(6, 0.0f, 90.0f);
        } else if (statement.name == "life") {
            statement.Expect(5);
            ParticleRecipe& system = systemOf(statement);
            system.life = statement.Real(1, 0.05f, 60.0f);
            system.size = statement.Real(2, 0.001f, 5.0f);
            system.birthColour = statement.Colour(3);
            system.deathColour = statement.Colour(4);
        } else if (statement.name == "gravity") {
            statement.Expect(2);
            systemOf(statement).gravity = statement.Real(1, -100.0f, 100.0f);
        } else if (statement.name == "friction" || statement.name == "wind") {
            const bool wind = statement.name == "wind";
            statement.Expect(wind ? 7 : 3);
            ParticleRecipe& system = systemOf(statement);
            ForceRecipe force;
            force.kind = wind ? ForceRecipe::Kind::Wind : ForceRecipe::Kind::Friction;
            force.name = named(statement, 1);
            if (force.name == "emitter" || force.name == "renderer" ||
                !forceNames.insert(system.name + "." + force.name).second)
                statement.Fail("a force needs a name of its own in its system (not emitter or renderer)");
            if (wind) {
                for (size_t i = 0; i < 3; ++i)
                    force.position[i] = statement.Real(2 + i, -9.0f, 9.0f);
                force.strength = statement.Real(5, -100.0f, 100.0f);
                force.reach = statement.Real(6, 0.0f, 100.0f);
            } else {
                force.strength = statement.Real(2, 0.0f, 100.0f);
            }
            system.forces.push_back(force);
        } else if (statement.name == "steady") {
            statement.Expect(2);
            systemOf(statement).steadySeconds = statement.Real(1, 0.0f, 60.0f);
        } else {
            statement.Fail("no statement of the particles is called so (sprites, geometry, emitter, life, gravity, "
                           "friction, wind, steady)");
        }
    }
    return systems;
}

std::string ParticleRecordFile(const ParticleRecipe& recipe, const std::string& context,
                               const std::vector<uint8_t>& steady)
{
    return RecordFile(tavik::ParticleSystemBase::ResourceID(), [&](oxa::BinaryWriter& writer) {
        WriteRecord(writer, recipe, context + "." + recipe.texture, steady);
    });
}

std::vector<uint8_t> SteadyStateOf(const ParticleRecipe& recipe)
{
    if (recipe.steadySeconds <= 0.0f)
        return {};
    const EffectsEngine engine;
    // The system as the game reads it, through the engine's own loader, but
    // without its texture: the state holds the particles, not their looks.
    const std::string bytes = BinaryBytes([&](oxa::BinaryWriter& writer) { WriteRecord(writer, recipe, "", {}); });
    oxa::InputMemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    std::unique_ptr<tavik::Resource> read(tavik::ParticleSystemBase::SerializeResource(reader));
    auto* resource = dynamic_cast<tavik::ParticleSystemBase*>(read.get());
    if (!resource)
        throw std::runtime_error("the particle system " + recipe.name + " cannot be read back");
    resource->Initialize();
    selk::ParticleSystem* system = resource->GetSelkBaseParticleSystem();
    // The same recipe gives the same particles at every build: the draws
    // start from the system's name, not from the clock.
    selk::Randomizer::Seed(static_cast<int64_t>(tavik::SteadyStateKey(recipe.name.c_str())));
    system->Start();
    const auto steps = static_cast<uint32_t>(std::lround(recipe.steadySeconds / kStep));
    for (uint32_t i = 0; i < steps; ++i)
        system->Update(kStep);
    const std::string state = BinaryBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        system->SaveSystemState(writer);
    });
    read.reset();
    return std::vector<uint8_t>(state.begin(), state.end());
}

std::vector<std::string> WriteParticles(const std::vector<ParticleRecipe>& systems, const std::string& context,
                                        const std::filesystem::path& folder)
{
    std::vector<std::string> records;
    for (const ParticleRecipe& system : systems) {
        WriteFile(folder / (system.name + ".bin"), ParticleRecordFile(system, context, SteadyStateOf(system)));
        records.push_back(system.name + ".bin");
    }
    return records;
}

} // namespace demo
