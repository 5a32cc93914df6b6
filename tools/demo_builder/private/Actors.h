#pragma once

// An animated actor's model and its clips, made from its recipe
// ("actors/<model>.dsc" in a context) into the context's "anim/<model>/"
// folder, where the framework's actor model resource finds them:
//
//   bone(name, father, x, y, z[, rx, ry, rz])
//       a bone at (x, y, z) in its father's frame ("-": the actor's own
//       frame), at rest turned as "turn" says (none: not turned); the first
//       bone is the root, and every father comes before its children
//   box(bone, x0, y0, z0, x1, y1, z1, colour)
//       a block between the two corners in the bone's frame, drawn with the
//       bone in that colour (its faces shaded as by a light from above)
//   emitter(name, bone)
//       an event emitter on the bone, which the clips' events fire
//   clip(name, seconds, looping | once)
//       an animation of that length and the clip over it
//   turn(clip, bone, time, x, y, z)
//       the bone's rotation at that time, degrees about x, then y, then z
//   move(clip, bone, time, x, y, z)
//       the bone's position at that time
//   event(clip, emitter, time, value)
//       an event of that value at that time
//
// Every clip keys every bone: a bone a clip does not turn (or move) keeps
// its rest pose through it. Names are lower-case letters and digits (a clip
// may have "_" too): the actor library reads a name's last "_"-part only.
//
// The model is "<model>.mac", each clip "anim/<clip>.mcl" with its
// animation "anim/<clip>.man", written through the animation and actor
// libraries' own records; the blocks are scene nodes in the model's
// geometry bundle "<model>.ozmb". A context lists the model and its actors
// like any resource: "resource(volm_model, <model>)" and
// "resource(volm_actor, <actor>, <context>.<model>)".

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct ActorVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct ActorBone {
    std::string name;
    int father = -1;
    ActorVector position;
    ActorVector rotation; // degrees, as a turn gives them
};

struct ActorBox {
    size_t bone = 0;
    ActorVector low, high;
    uint32_t colour = 0;
};

struct ActorEmitter {
    std::string name;
    size_t bone = 0;
};

struct ActorKey {
    size_t target = 0; // the bone, or the emitter of an event
    float time = 0.0f;
    ActorVector value;
    uint32_t event = 0;
};

struct ActorClip {
    std::string name;
    float seconds = 1.0f;
    bool looping = false;
    std::vector<ActorKey> turns, moves, events;
};

struct ActorRecipe {
    std::string model;
    std::vector<ActorBone> bones;
    std::vector<ActorBox> boxes;
    std::vector<ActorEmitter> emitters;
    std::vector<ActorClip> clips;
};

// Throws SourceError at the first wrong statement; the model is named after
// the recipe's `file`, without its extension.
ActorRecipe ReadActor(const std::string& file, const std::vector<Statement>& statements);

// Writes the model into `folder` ("<context>/anim/<model>/").
void WriteActor(const ActorRecipe& actor, const std::filesystem::path& folder);

} // namespace demo
