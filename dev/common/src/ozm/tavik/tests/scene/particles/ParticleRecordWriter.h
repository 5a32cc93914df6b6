/*
 * Serializes one particle record as a plain sequence of values, where only the position tells the
 * reader what a value means. WriteParticleRecord drives the work: common settings first, then a
 * part that depends on the kind, then the forces through WriteForce, and the saved states last.
 * Counts come before the items they announce, and Begin and End must stay paired around each
 * nested block. The caller picks the format through the serializer it passes in.
 */
#pragma once

// Writes particle-system records in the layout the resource loader reads,
// from a few settings that tests vary; everything else is a fixed, working
// system (a point emitter, two-second lives, no bounce or orbits).

#include "../resource/SerializedFields.h"

#include <base/Serializer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavik_particle_test {

struct ForceRecord {
    uint32_t kind = 3; // 1 wind, 2 orbital, 3 friction, 4 ray repulsor
    std::string name;
    float position[3] = {0.0f, 0.0f, 0.0f};
    // How many of these are written depends on the kind: wind takes the first two, friction only
    // the first, the others all three.
    float values[3] = {0.5f, 2.0f, 3.0f};
};

struct StateRecord {
    uint32_t key = 0;
    std::vector<uint8_t> bytes;
};

struct ParticleRecord {
    uint32_t kind = 1; // 1 sprite, 2 geometry
    std::string name = "sparks";
    uint32_t maxCount = 16;
    float rate = 100.0f;
    bool hsv = false;
    // Written as it stands, without scaling. With hsv set, a second value of 50 is read back as
    // 0.5.
    float color[3] = {255.0f, 51.0f, 0.0f};
    std::vector<uint8_t> tiles;
    uint32_t deathPlanes = 0;
    bool dynamicLayers = false;
    float gravity[3] = {0.0f, -1.0f, 0.0f};
    std::vector<ForceRecord> forces;
    std::vector<StateRecord> states;
    // Counts written in place of the true ones, to make corrupt records.
    uint32_t tileCountOverride = 0;
    // A flag apart from the count lets a record claim any number, zero included.
    bool overrideTileCount = false;
    uint32_t stateCountOverride = 0;
    bool overrideStateCount = false;
};

inline void Floats(oxa::Serializer& s, std::initializer_list<float> values)
{
    for (float v : values)
        s.Serialize(v);
}
inline void Bool(oxa::Serializer& s, bool v)
{
    s.Serialize(v);
}
// The parameter type fixes the width written, whatever integer the caller passes, such as the int
// literal 0.
inline void U32(oxa::Serializer& s, uint32_t v)
{
    s.Serialize(v);
}
inline void Block(oxa::Serializer& s, std::initializer_list<float> values)
{
    s.Begin();
    Floats(s, values);
    s.End();
}

inline void WriteForce(oxa::Serializer& s, const ForceRecord& f)
{
    U32(s, f.kind);
    tavik::WriteScrambledBlock(s, f.name);
    // Friction has no place in space, so its case skips this and its position is never written.
    const auto placement = [&] {
        Block(s, {f.position[0], f.position[1], f.position[2]});
        Block(s, {0.0f, 0.0f, 0.0f});
    };
    switch (f.kind) {
    case 1:
        placement();
        Floats(s, {f.values[0], f.values[1]});
        break;
    case 2:
        placement();
        U32(s, 7);
        Floats(s, {f.values[0], f.values[1], f.values[2]});
        break;
    case 3:
        Floats(s, {f.values[0]});
        break;
    // Takes kind 4 and any unknown kind too. A record with force kind 5 is thus well formed apart
    // from the kind number itself.
    default:
        placement();
        Floats(s, {f.values[0], f.values[1], f.values[2]});
        break;
    }
}

inline void WriteParticleRecord(oxa::Serializer& s, const ParticleRecord& r)
{
    s.Begin();
    U32(s, 0);
    tavik::WriteScrambledBlock(s, r.name);
    U32(s, r.kind);
    // The generic block.
    U32(s, r.maxCount);
    U32(s, 0);
    Floats(s, {0.0f, 0.0f, 0.0f});
    U32(s, 0);
    Floats(s, {1.0f, 2.0f, 0.0f, 0.0f});
    Block(s, {0.0f, 0.0f, 0.0f});
    Block(s, {0.0f, 0.0f, 0.0f});
    Floats(s, {r.rate});
    Bool(s, true);
    Floats(s, {0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f});
    Bool(s, true);
    Bool(s, false);
    Floats(s, {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f});
    Bool(s, r.hsv);
    Bool(s, true);
    Bool(s, false);
    // The same colour fills all six slots, so a test can check any one of them against the
    // setting.
    for (int i = 0; i < 6; ++i)
        Block(s, {r.color[0], r.color[1], r.color[2]});
    Bool(s, false);
    Block(s, {0.0f, 1.0f, 0.0f, 0.0f});
    Floats(s, {0.5f});
    // Flag, count and blocks must agree: 2 planes give true, 2 and two blocks, while 0 gives
    // false, 0 and no block.
    Bool(s, r.deathPlanes != 0);
    Bool(s, true);
    U32(s, r.deathPlanes);
    for (uint32_t i = 0; i < r.deathPlanes; ++i)
        Block(s, {0.0f, 1.0f, 0.0f, 10.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f, 0.0f, 0.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f});
    Bool(s, false);
    Floats(s, {0.0f, 0.0f});
    U32(s, 0);
    Block(s, {r.gravity[0], r.gravity[1], r.gravity[2]});
    // The kind's own block.
    if (r.kind == 1)
        Floats(s, {0.25f, 0.5f});
    Bool(s, false);
    Bool(s, true);
    Bool(s, false);
    // Sprite sizes have two components, those of other kinds three, so the kind changes the length
    // of the record here.
    for (int i = 0; i < 6; ++i) {
        if (r.kind == 1)
            Block(s, {1.0f, 1.0f});
        else
            Block(s, {1.0f, 1.0f, 1.0f});
    }
    if (r.kind == 1) {
        Bool(s, false);
        Floats(s, {0.0f, 0.0f});
        Bool(s, false);
        Floats(s, {0.0f, 0.0f, 0.0f, 0.0f});
        Bool(s, !r.tiles.empty());
        // Only the count can be overridden. The loop below still writes the real tiles, so the
        // record then announces more or fewer than follow.
        U32(s, r.overrideTileCount ? r.tileCountOverride : static_cast<uint32_t>(r.tiles.size()));
        for (uint8_t tile : r.tiles)
            s.Serialize(tile);
        tavik::WriteScrambledBlock(s, "");
        U32(s, 4);
        U32(s, 1);
        Bool(s, true);
    } else if (r.kind == 2) {
        Bool(s, r.dynamicLayers);
    }
    U32(s, static_cast<uint32_t>(r.forces.size()));
    for (const ForceRecord& f : r.forces)
        WriteForce(s, f);
    U32(s, r.overrideStateCount ? r.stateCountOverride : static_cast<uint32_t>(r.states.size()));
    for (const StateRecord& state : r.states) {
        s.Begin();
        U32(s, state.key);
        U32(s, static_cast<uint32_t>(state.bytes.size()));
        // The record is const, so a copy supplies the writable pointer handed to Serialize. An
        // empty state writes its length of 0 and no bytes.
        std::vector<uint8_t> bytes = state.bytes;
        if (!bytes.empty())
            s.Serialize(bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
        s.End();
    }
    s.End();
}

} // namespace tavik_particle_test
