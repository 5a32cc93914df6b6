// Reading a particle-system record: the system of its kind configured from
// the generic block and the kind's own block, its forces and its steady
// states. Every count is read item by item, so that a count past the data
// raises the serialiser's exception where the data end; whatever was made
// before is handed back to the effects engine.

#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/TextureResource.h>

#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include "core/Warning.h"
#include "particles/ParticleForces.h"
#include "resource/SerializedFields.h"

#include <selk/ParticleSystemManager.h>

#include <base/Exception.h>
#include <base/Plane.h>
#include <base/Serializer.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tavik {

namespace {

using selk_partsyslib::PSGenericBase;
using selk_partsyslib::PSGenericGeometry;
using selk_partsyslib::PSGenericSprite;

// These values are stored in the records, so changing them would make existing records unreadable
// or read as the wrong kind.
constexpr uint32_t kSpriteKind = 1;
constexpr uint32_t kGeometryKind = 2;
// Saturation and value are stored as percentages, so 50 becomes 0.5. RGB channels are stored from
// 0 to 255, so 255 becomes about 1.
constexpr float kHsvPercent = 0.01f;
constexpr float kRgbByte = 0.003921569f;

float ReadFloat(oxa::Serializer& s)
{
    float v = 0.0f;
    s.Serialize(v);
    return v;
}

bool ReadBool(oxa::Serializer& s)
{
    bool v = false;
    s.Serialize(v);
    return v;
}

uint32_t ReadU32(oxa::Serializer& s)
{
    uint32_t v = 0;
    s.Serialize(v);
    return v;
}

// The two reads are separate statements because C++ leaves the order of function arguments open;
// as arguments of one call, low and high could be swapped. The same care is taken wherever several
// values are read in a row.
selk::VariableData<float> ReadRange(oxa::Serializer& s)
{
    const float low = ReadFloat(s);
    const float high = ReadFloat(s);
    return {low, high};
}

// The four values sit in a Begin and End pair of their own, as the vectors of this record do.
oxa::Plane ReadPlane(oxa::Serializer& s)
{
    s.Begin();
    const float a = ReadFloat(s);
    const float b = ReadFloat(s);
    const float c = ReadFloat(s);
    const float d = ReadFloat(s);
    s.End();
    return oxa::Plane(a, b, c, d);
}

// Three pairs of stage values: birth, life and death ranges.
template <class Record, class ReadValue>
void ReadStages(Record& record, ReadValue&& read)
{
    // Calls the reader exactly six times in stored order, the minimum before the maximum. The
    // reader decides the value type: a float, a colour or a size.
    record.m_Birth.m_Min = read();
    record.m_Birth.m_Max = read();
    record.m_Life.m_Min = read();
    record.m_Life.m_Max = read();
    record.m_Death.m_Min = read();
    record.m_Death.m_Max = read();
}

// The most particles a system may hold, and orbital forces it may steer
// by: far beyond what a scene shows, while a count read from a damaged
// record would have the engine allocate gigabytes for its channels, sprite
// lists or force list before anything is drawn.
constexpr uint32_t kMaxParticleCount = 1u << 16;
constexpr uint32_t kMaxOrbitalForces = 256;

// The generic block; answers whether the colours are HSV.
bool ReadGenericBlock(oxa::Serializer& s, PSGenericBase& system)
{
    const uint32_t count = ReadU32(s);
    // Checked before the system hears of the count, as the engine would allocate by it: 65536
    // passes and 65537 throws.
    if (count > kMaxParticleCount)
        throw oxa::Exception("A particle system record asks for more particles than a system may hold.");
    system.SetMaxPartCount(count);
    PSGenericBase::EmitterParams emitter;
    emitter.m_ShapeType = ReadU32(s);
    for (float& value : emitter.m_PositionParams)
        value = ReadFloat(s);
    emitter.m_VelocityType = ReadU32(s);
    emitter.m_Speed = ReadRange(s);
    emitter.m_VelocityAngles[0] = ReadFloat(s);
    emitter.m_VelocityAngles[1] = ReadFloat(s);
    emitter.m_GlobalMatrix = ReadPlacement(s);
    system.SetEmitterParams(emitter);

    system.SetGenerationRate(ReadFloat(s));
    system.SetHasLifeTime(ReadBool(s));
    // Named first and passed on afterwards, so that the ranges are read in the order growth, life,
    // dying.
    const selk::VariableData<float> growth = ReadRange(s);
    const selk::VariableData<float> life = ReadRange(s);
    const selk::VariableData<float> dying = ReadRange(s);
    system.SetLifeStagesTime(growth, life, dying);

    PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
    opacity.m_Enabled = ReadBool(s);
    opacity.m_Interpolate = ReadBool(s);
    ReadStages(opacity, [&] { return ReadFloat(s); });
    system.SetOpacityParams(opacity);

    // The colour space comes before the enabled flag in the record. It is also the function's
    // result, because the kind's own block must tell the renderer the same.
    const bool hsv = ReadBool(s);
    const bool colorsEnabled = ReadBool(s);
    PSGenericBase::LifeStageParameters<selk::StageColor> colors;
    colors.m_Enabled = colorsEnabled;
    colors.m_Interpolate = ReadBool(s);
    ReadStages(colors, [&] {
        s.Begin();
        oxa::Vector3 c(ReadFloat(s), 0.0f, 0.0f);
        c.y = ReadFloat(s);
        c.z = ReadFloat(s);
        s.End();
        // The three numbers have been read by now even when colours are off, which keeps the
        // stream in place; only then are they replaced by zeros.
        if (!colorsEnabled)
            return oxa::Vector3(0.0f, 0.0f, 0.0f);
        // Hue is not scaled: HSV (120, 50, 100) becomes (120, 0.5, 1), while RGB (255, 0, 51)
        // becomes about (1, 0, 0.2).
        return hsv ? oxa::Vector3(c.x, c.y * kHsvPercent, c.z * kHsvPercent)
                   : oxa::Vector3(c.x * kRgbByte, c.y * kRgbByte, c.z * kRgbByte);
    });
    system.SetColorParams(colors);
    system.IsColorHSV(hsv);

    PSGenericBase::BouncePlaneParams bounce;
    bounce.m_Enabled = ReadBool(s);
    bounce.m_Plane = ReadPlane(s);
    bounce.m_SpeedLossFactor = ReadFloat(s);
    // The plane and the loss factor are read either way, because the record holds them even when
    // bouncing is off.
    if (bounce.m_Enabled)
        system.AddBounceParams(bounce);

    PSGenericBase::DeathPlaneParams death;
    death.m_Enabled = ReadBool(s);
    death.m_KillParticles = ReadBool(s);
    const uint32_t planes = ReadU32(s);
    for (uint32_t i = 0; i < planes; ++i)
        death.m_Planes.push_back(ReadPlane(s));
    // Unlike the bounce plane, the death planes are handed over even when disabled, with the flag
    // inside the parameters.
    system.SetDeathPlaneParams(death);

    PSGenericBase::OrbitalParams orbital;
    orbital.m_Enabled = ReadBool(s);
    orbital.m_Speed = ReadRange(s);
    orbital.m_Radius = ReadRange(s);
    orbital.m_Orient = ReadBool(s);
    orbital.m_NewGoalInterval = ReadFloat(s);
    orbital.m_NewGoalAxisAdjust = ReadFloat(s);
    orbital.m_ChangeOrbitalForces = ReadBool(s);
    orbital.m_ChangeOfOrbitTime = ReadRange(s);
    orbital.m_NbrOfOrbitalForces = ReadU32(s);
    // Like the particle count, this is checked before the system sees it: 256 passes and 257
    // throws.
    if (orbital.m_NbrOfOrbitalForces > kMaxOrbitalForces)
        throw oxa::Exception("A particle system record asks for more orbital forces than a system may steer by.");
    system.SetOrbitalParams(orbital);

    s.Begin();
    oxa::Vector3 gravity(0.0f, 0.0f, 0.0f);
    gravity.x = ReadFloat(s);
    gravity.y = ReadFloat(s);
    gravity.z = ReadFloat(s);
    s.End();
    system.SetGravity(gravity);
    return hsv;
}

// A blend factor within the rendering back end's range, else `fallback`.
orvo::_OUTPUTBLENDARG BlendArg(uint32_t value, orvo::_OUTPUTBLENDARG fallback)
{
    // The value is unsigned, so the upper bound is the only test needed before the cast to the
    // enumeration.
    return value <= orvo::OUTPUTBLENDARG_INVBLENDFACTOR ? static_cast<orvo::_OUTPUTBLENDARG>(value) : fallback;
}

void ReadSpriteBlock(oxa::Serializer& s, PSGenericSprite& system, bool hsv)
{
    const float width = ReadFloat(s);
    const float height = ReadFloat(s);
    system.SetDefaultSpriteSize(width, height);
    // Three flags are stored and only the middle one is used. The outer two must still be read, or
    // every later field would be taken from the wrong place.
    ReadBool(s);
    const bool keepRatio = ReadBool(s);
    ReadBool(s);
    system.KeepScaleRatio(keepRatio);
    PSGenericBase::LifeStageParameters<selk::StageSpriteSize> scale;
    // Scaling is always enabled and interpolated here; the record has no say in it beyond the
    // ratio flag and the six stage sizes.
    scale.m_Enabled = true;
    scale.m_Interpolate = true;
    scale.m_KeepRatio = keepRatio;
    scale.m_SpriteWidth = width;
    scale.m_SpriteHeight = height;
    ReadStages(scale, [&] {
        s.Begin();
        oxa::Vector2 v(ReadFloat(s), 0.0f);
        v.y = ReadFloat(s);
        s.End();
        return v;
    });
    system.SetScaleParams(scale);

    system.IsRotating(ReadBool(s));
    system.SetRotationParams(ReadRange(s));
    system.IsPendulumRotating(ReadBool(s));
    system.SetPendulumRotationRange(ReadRange(s));
    system.SetPendulumRotationCycleTime(ReadRange(s));
    system.IsTextureTiled(ReadBool(s));
    // The tile indices are a run of bytes with their count in front.
    const uint32_t tileCount = ReadU32(s);
    oxa::Vector<uint8_t> tiles;
    SerializeBytes(s, tiles, tileCount);
    system.SetUsedTextureTiles(tiles);

    oxa::BasicString textureName;
    SerializeScrambledBlock(s, textureName);
    const uint32_t source = ReadU32(s);
    const uint32_t destination = ReadU32(s);
    const bool blending = ReadBool(s);

    // The whole block has been read before the renderer is looked at, so the early return below
    // leaves the stream where the forces begin.
    auto* renderer = static_cast<selk_renderer::RendererOrvoSprite*>(system.GetRenderer());
    if (!renderer || renderer->RendererType() != selk::RendererTypeSprite)
        return;
    renderer->IsColorHSV(hsv);
    if (!textureName.empty()) {
        // The texture is looked up by name at this moment, so it must have been loaded before the
        // particle system. A missing one, or a resource of another type, costs a warning and the
        // record is still accepted.
        Resource* found = Resource::GetResource(textureName.c_str());
        if (found && found->IsInstanceOf(TextureResource::GetStaticType()))
            renderer->SetTexture(static_cast<TextureResource*>(found)->Get());
        else
            TAVIK_WARNING("A sprite particle system: no texture resource \"%s\".", textureName.c_str());
    }
    // Each factor falls back by itself, so a bad source does not discard a good destination. With
    // blending off, the renderer's mode is not touched.
    if (blending)
        renderer->SetBlendingMode(BlendArg(source, orvo::OUTPUTBLENDARG_SRCALPHA),
                                  BlendArg(destination, orvo::OUTPUTBLENDARG_INVSRCALPHA), orvo::OUTPUTBLENDOP_ADD);
}

// Answers the dynamic-layer flag.
bool ReadGeometryBlock(oxa::Serializer& s, PSGenericGeometry& system, bool hsv)
{
    // As in the sprite block, the first and third flags are read only to move past them.
    ReadBool(s);
    const bool keepRatio = ReadBool(s);
    ReadBool(s);
    system.KeepScaleRatio(keepRatio);
    PSGenericBase::LifeStageParameters<selk::StageScale3D> scale;
    scale.m_Enabled = true;
    scale.m_Interpolate = true;
    scale.m_KeepRatio = keepRatio;
    ReadStages(scale, [&] {
        s.Begin();
        oxa::Vector3 v(ReadFloat(s), 0.0f, 0.0f);
        v.y = ReadFloat(s);
        v.z = ReadFloat(s);
        s.End();
        return v;
    });
    system.SetScale3DParams(scale);
    const bool dynamicLayers = ReadBool(s);
    auto* renderer = static_cast<selk_renderer::RendererOrvoGeometry*>(system.GetRenderer());
    if (renderer && renderer->RendererType() == selk::RendererTypeGeometry) {
        renderer->IsColorHSV(hsv);
        // Dynamic layers detach the particles from the renderer. ForEachDetachedParticleNode tests
        // this same setting to decide whether it must visit the particle nodes itself.
        renderer->SetParticlesChildOfRenderer(!dynamicLayers);
    }
    if (dynamicLayers) {
        if (IDynamicLayer* layers = IDynamicLayer::Ensure(system))
            layers->ClearData();
    }
    return dynamicLayers;
}

void ReadForces(oxa::Serializer& s, selk::ParticleSystem& system, selk::ParticleSystemManager& manager)
{
    const uint32_t count = ReadU32(s);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = ReadU32(s);
        // A null force is passed over and the loop goes on, so the system may end up with fewer
        // forces than the record lists.
        if (selk::Force* force = ReadForce(s, kind, manager))
            manager.ApplyForce(force, &system);
    }
}

// Hands a system, and the forces applied to it, back to the manager unless
// released.
struct SystemDestroyer {
    selk::ParticleSystemManager* manager;
    void operator()(selk::ParticleSystem* system) const
    {
        // The forces are listed and destroyed first, because the list can only be had from a
        // living system.
        oxa::Vector<selk::Force*> forces;
        system->GetForceList(forces);
        for (selk::Force* force : forces)
            manager->DestroyForce(force);
        manager->DestroyParticleSystem(system);
    }
};

template <class T>
Resource* ReadSystem(oxa::Serializer& s, const char* name, selk::ParticleSystemManager& manager)
{
    // Owned from the start, so an exception in any block below returns the system and the forces
    // applied so far to the manager.
    std::unique_ptr<selk::ParticleSystem, SystemDestroyer> made(manager.CreateParticleSystem(T::ClassID),
                                                                SystemDestroyer{&manager});
    if (!made)
        throw oxa::Exception("The effects engine cannot make the particle system.");
    // The cast relies on the manager having made the class that T::ClassID names.
    T& system = static_cast<T&>(*made);
    const bool hsv = ReadGenericBlock(s, system);
    if constexpr (std::is_same_v<T, PSGenericSprite>)
        ReadSpriteBlock(s, system, hsv);
    else
        ReadGeometryBlock(s, system, hsv);
    ReadForces(s, system, manager);

    // The states wait here until the whole record has been read, as the resource that will hold
    // them is made only afterwards.
    std::vector<std::unique_ptr<ParticleSystemBase::SteadyState>> states;
    const uint32_t stateCount = ReadU32(s);
    for (uint32_t i = 0; i < stateCount; ++i) {
        auto state = std::make_unique<ParticleSystemBase::SteadyState>();
        s.Begin();
        state->m_Key = ReadU32(s);
        // The length stands in front of the bytes and says how many to read.
        state->m_Length = ReadU32(s);
        SerializeBytes(s, state->m_Data, state->m_Length);
        s.End();
        states.push_back(std::move(state));
    }

    auto resource = std::make_unique<ParticleSystem<T>>();
    for (auto& state : states)
        resource->AddState(std::move(state));
    // Ownership passes from the guard to the resource. Adopt stores the pointer first, so if a
    // later step throws, the resource's destructor destroys the system.
    resource->Adopt(static_cast<T*>(made.release()), name);
    // A name too long for a state name is refused there, never cut.
    const std::string stateName = std::string(name) + ".state";
    // The states must have been added by now. A system named "smoke" asks for the state
    // "smoke.state".
    resource->LoadState(stateName.c_str());
    return resource.release();
}

} // namespace

Resource* ParticleSystemBase::SerializeResource(oxa::Serializer& serializer)
{
    selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
    serializer.Begin();
    // The first number of the record is read only to reach the name behind it.
    uint32_t unused = 0;
    serializer.Serialize(unused);
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    const uint32_t kind = ReadU32(serializer);
    // Tested before any system is made, so the choice below can take whatever is not a sprite as
    // geometry.
    if (kind != kSpriteKind && kind != kGeometryKind)
        throw oxa::Exception("A particle system record names an unknown kind of system.");
    if (!manager)
        throw oxa::Exception("Particle systems are read while the effects engine is down.");
    Resource* made = kind == kSpriteKind ? ReadSystem<PSGenericSprite>(serializer, name.c_str(), *manager)
                                         : ReadSystem<PSGenericGeometry>(serializer, name.c_str(), *manager);
    // Owned again while the closing End is read, so that an exception there does not leak the
    // finished resource.
    std::unique_ptr<Resource> resource(made);
    serializer.End();
    return resource.release();
}

} // namespace tavik
