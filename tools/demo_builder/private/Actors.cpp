/*
 * Turns the statements of an actor recipe into a plain ActorRecipe, then writes that recipe out as
 * model, clip, animation and geometry files. ReadActor runs the statements through Reader, which
 * checks them and stores links between parts as indices into the recipe's vectors. WriteActor
 * relies on those checks: BuildModel, BuildAnimation and BlocksNode use the indices and key times
 * without testing them again. Model and animations meet through track names, model and geometry
 * through bone names, so both sides must build these names alike.
 */
#include "Actors.h"

#include "OutputFiles.h"
#include "SceneNode.h"
#include "SourceError.h"

#include <volm/Animation.h>
#include <volm/AnimationDescriptor.h>
#include <volm/Clip.h>
#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>
#include <volm/KeyEvent.h>
#include <volm/TrackEvent.h>
#include <volm/TrackLinear.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelDescriptor.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <orvo_loader/ResourceDescriptor.h>

#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <ozm_base/BigFileBuilder.h>

#include <base/ClassDescriptor.h>
#include <base/ColorPacked.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/MathUtil.h>
#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The largest extent of a model, its clips' length and a recipe's counts:
// the demo's actors are small things.
constexpr float kLargestCoordinate = 100.0f;
// Applies either way, so an angle may be anything from -720 to 720 degrees.
constexpr float kLargestAngle = 720.0f;
constexpr float kLongestClip = 60.0f;
// Bone's message spells out the 64 as well, so the two change together. A larger limit must still
// fit the short indices BuildModel casts to.
constexpr size_t kMostBones = 64;

// The scene-node archive version the geometry loader reads.
constexpr uint32_t kHierarchyVersion = 13;

// Takes 1 to 32 characters: "arm2" passes, "Arm" and the empty name do not, and "walk_fast" passes
// only with `underscore` set.
bool IsActorName(const std::string& name, bool underscore)
{
    if (name.empty() || name.size() > 32)
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (underscore && c == '_');
    });
}

// These names bind the model's records to the animations' tracks, so BuildModel and BuildAnimation
// must both get them here. The suffix keeps a bone "arm" ("arm p", "arm r") apart from an emitter
// "arm" ("arm e"), which may share the name.
std::string PositionTrack(const ActorBone& bone) { return bone.name + " p"; }
std::string RotationTrack(const ActorBone& bone) { return bone.name + " r"; }
std::string EventTrack(const ActorEmitter& emitter) { return emitter.name + " e"; }

oxa::Vector3 VectorOf(const ActorVector& v) { return oxa::Vector3(v.x, v.y, v.z); }

// Degrees about x, then y, then z.
oxa::Quaternion RotationOf(const ActorVector& degrees)
{
    oxa::Quaternion x, y, z;
    x.SetRotationAxis(oxa::Vector3(1, 0, 0), degrees.x * oxa::MATH_PI / 180.0f);
    y.SetRotationAxis(oxa::Vector3(0, 1, 0), degrees.y * oxa::MATH_PI / 180.0f);
    z.SetRotationAxis(oxa::Vector3(0, 0, 1), degrees.z * oxa::MATH_PI / 180.0f);
    // The rightmost factor turns first, so reordering the factors can change the pose once two of
    // the angles are not zero.
    return z * y * x;
}

// Fills the recipe one statement at a time. Lookups search what has been read so far, so a bone,
// emitter or clip must be stated before something refers to it. Parts are appended and never
// moved, which keeps the stored indices valid.
class Reader {
public:
    explicit Reader(ActorRecipe& actor) : m_Actor(actor) {}

    void Read(const Statement& s)
    {
        if (s.name == "bone")
            Bone(s);
        else if (s.name == "box")
            Box(s);
        else if (s.name == "emitter")
            Emitter(s);
        else if (s.name == "clip")
            Clip(s);
        else if (s.name == "turn" || s.name == "move")
            Key(s);
        else if (s.name == "event")
            Event(s);
        else
            s.Fail("no statement of an actor is called so (bone, box, emitter, clip, turn, move, event)");
    }

private:
    // The limit holds on both sides of zero: with 100, both -100 and 100 pass and 100.5 fails.
    static float Within(const Statement& s, size_t index, float largest)
    {
        const float value = s.Real(index);
        // The finite test is needed for NaN, since comparing it with `largest` gives false.
        if (!std::isfinite(value) || std::fabs(value) > largest)
            s.Fail(s.arguments[index] + " lies outside -" + std::to_string(int(largest)) + " to " +
                   std::to_string(int(largest)));
        return value;
    }
    static ActorVector Vector(const Statement& s, size_t first, float largest = kLargestCoordinate)
    {
        // Braces evaluate their parts from left to right, so a wrong x is reported before a wrong
        // y or z.
        return {Within(s, first, largest), Within(s, first + 1, largest), Within(s, first + 2, largest)};
    }
    static ActorVector Angles(const Statement& s, size_t first) { return Vector(s, first, kLargestAngle); }
    // Bones, emitters and clips have a set each, so a bone and a clip may both be called "tail".
    void NewName(const Statement& s, std::set<std::string>& names, bool underscore) const
    {
        const std::string& name = s.arguments[0];
        if (!IsActorName(name, underscore))
            s.Fail("\"" + name + "\" is no name of an actor's part (lower-case letters and digits" +
                   (underscore ? std::string(" and \"_\"") : std::string()) + ", at most 32)");
        // insert() reports false when the set already holds the name, so one call both tests and
        // records it.
        if (!names.insert(name).second)
            s.Fail("\"" + name + "\" is named twice");
    }
    // Answers the bone's index in the recipe, which is also its index in the model, since
    // BuildModel keeps the order. Nothing is returned after Fail, so the method depends on Fail
    // not coming back.
    size_t BoneOf(const Statement& s, size_t index) const
    {
        for (size_t i = 0; i < m_Actor.bones.size(); ++i)
            if (m_Actor.bones[i].name == s.arguments[index])
                return i;
        s.Fail("the actor has no bone \"" + s.arguments[index] + "\" (yet)");
    }
    // Gives write access to the clip although the method is const, since m_Actor is a reference.
    // The result points into the vector and may dangle once another clip is added; Key and Event
    // add none while they hold it.
    ActorClip& ClipOf(const Statement& s) const
    {
        for (ActorClip& clip : m_Actor.clips)
            if (clip.name == s.arguments[0])
                return clip;
        s.Fail("the actor has no clip \"" + s.arguments[0] + "\" (yet)");
    }
    float TimeIn(const Statement& s, const ActorClip& clip) const
    {
        const float time = s.Real(2);
        // Both ends count: a clip of 2 seconds takes keys at 0 and at 2. The range is negated so
        // that NaN fails too.
        if (!(time >= 0.0f && time <= clip.seconds))
            s.Fail(s.arguments[2] + " lies outside the clip (0 to its length)");
        return time;
    }

    void Bone(const Statement& s)
    {
        // Five arguments leave the rest rotation at zero, eight give it. Other counts, such as 6,
        // go to Expect(5).
        if (s.arguments.size() != 8)
            s.Expect(5);
        NewName(s, m_Bones, false);
        ActorBone bone;
        bone.name = s.arguments[0];
        // The root keeps the default father of -1.
        if (s.arguments[1] == "-") {
            if (!m_Actor.bones.empty())
                s.Fail("only the first bone, the root, hangs from the actor itself");
        } else {
            if (m_Actor.bones.empty())
                s.Fail("the first bone is the root: its father is \"-\"");
            // The new bone is not in the vector yet, so it cannot be its own father, and a
            // father's index is smaller than its child's. That rules out cycles.
            bone.father = static_cast<int>(BoneOf(s, 1));
        }
        // Tested before the bone is added: the 64th still finds 63 bones and passes, the 65th
        // fails.
        if (m_Actor.bones.size() == kMostBones)
            s.Fail("an actor has at most 64 bones");
        bone.position = Vector(s, 2);
        if (s.arguments.size() == 8)
            bone.rotation = Angles(s, 5);
        m_Actor.bones.push_back(bone);
    }
    void Box(const Statement& s)
    {
        s.Expect(8);
        ActorBox box;
        box.bone = BoneOf(s, 0);
        box.low = Vector(s, 1);
        box.high = Vector(s, 4);
        // Strictly below, so flat boxes fail as well. BlocksNode needs this order: corners swapped
        // along one axis would turn the faces inside out.
        if (!(box.low.x < box.high.x && box.low.y < box.high.y && box.low.z < box.high.z))
            s.Fail("a box's first corner lies below its second on every axis");
        box.colour = s.Colour(7);
        m_Actor.boxes.push_back(box);
    }
    void Emitter(const Statement& s)
    {
        s.Expect(2);
        NewName(s, m_Emitters, false);
        m_Actor.emitters.push_back({s.arguments[0], BoneOf(s, 1)});
    }
    void Clip(const Statement& s)
    {
        s.Expect(3);
        NewName(s, m_Clips, true);
        ActorClip clip;
        clip.name = s.arguments[0];
        clip.seconds = s.Real(1);
        // Negated like the check in TimeIn, so NaN is refused here too.
        if (!(clip.seconds >= 0.05f && clip.seconds <= kLongestClip))
            s.Fail(s.arguments[1] + " is no clip length (0.05 to 60 seconds)");
        if (s.arguments[2] != "looping" && s.arguments[2] != "once")
            s.Fail("a clip plays \"looping\" or \"once\"");
        clip.looping = s.arguments[2] == "looping";
        m_Actor.clips.push_back(clip);
    }
    // Handles both "turn" and "move", which differ in the limit on their values and in the list
    // that takes the key.
    void Key(const Statement& s)
    {
        s.Expect(6);
        ActorClip& clip = ClipOf(s);
        ActorKey key;
        key.target = BoneOf(s, 1);
        key.time = TimeIn(s, clip);
        key.value = s.name == "turn" ? Angles(s, 3) : Vector(s, 3);
        std::vector<ActorKey>& keys = s.name == "turn" ? clip.turns : clip.moves;
        // Times must rise strictly per bone: after a turn at 0.5, another at 0.5 or 0.2 for that
        // bone fails, while other bones' turns are not compared. BuildAnimation adds the keys in
        // this order and does not sort them.
        for (const ActorKey& other : keys)
            if (other.target == key.target && other.time >= key.time)
                s.Fail("a bone's keys in a clip follow each other in time");
        keys.push_back(key);
    }
    // Unlike turns and moves, events may come in any time order and may share a time, since
    // BuildAnimation sorts them.
    void Event(const Statement& s)
    {
        s.Expect(4);
        ActorClip& clip = ClipOf(s);
        ActorKey key;
        const auto emitter = std::find_if(m_Actor.emitters.begin(), m_Actor.emitters.end(),
                                          [&](const ActorEmitter& e) { return e.name == s.arguments[1]; });
        if (emitter == m_Actor.emitters.end())
            s.Fail("the actor has no emitter \"" + s.arguments[1] + "\" (yet)");
        // The distance from the start is the emitter's index, which BuildAnimation compares with
        // its loop counter.
        key.target = static_cast<size_t>(emitter - m_Actor.emitters.begin());
        key.time = TimeIn(s, clip);
        key.event = static_cast<uint32_t>(s.Integer(3, 1, 0xFFFF));
        clip.events.push_back(key);
    }

    // Not owned: the recipe must outlive the reader.
    ActorRecipe& m_Actor;
    std::set<std::string> m_Bones, m_Emitters, m_Clips;
};

// The model's records: bones animated by their own position and rotation
// tracks, emitters, and a rigid channel over each bone that has blocks.
void BuildModel(const ActorRecipe& actor, VOLMActor::ActorModel& model)
{
    // Records are added in recipe order, so a bone's index in the recipe is its index in the
    // model. The father, emitter and channel indices below depend on that.
    for (const ActorBone& bone : actor.bones) {
        auto record = std::make_unique<VOLMActor::BoneModel>();
        record->SetName(bone.name.c_str());
        // This is -1 for the root and otherwise an index below 64, so the cast loses nothing.
        record->SetFatherIndex(static_cast<short>(bone.father));
        record->SetAnimPosition(VectorOf(bone.position), PositionTrack(bone).c_str());
        record->SetAnimRotation(RotationOf(bone.rotation), RotationTrack(bone).c_str());
        model.GetBoneModels().push_back(std::move(record));
    }
    for (const ActorEmitter& emitter : actor.emitters) {
        auto record = std::make_unique<VOLMActor::EventEmitterModel>();
        record->SetName(emitter.name.c_str());
        record->SetFatherIndex(static_cast<short>(emitter.bone));
        // The emitter sits at its bone's origin.
        record->SetConstPosition(oxa::Vector3(0, 0, 0));
        record->AddTrack(EventTrack(emitter).c_str());
        model.GetEventEmitterModels().push_back(std::move(record));
    }
    // Bones without boxes get neither graphic object nor channel, so graphic indices can fall
    // behind bone indices. With boxes on bones 0 and 2 alone, bone 2 gets graphic object 1.
    for (size_t b = 0; b < actor.bones.size(); ++b) {
        if (std::none_of(actor.boxes.begin(), actor.boxes.end(), [&](const ActorBox& box) { return box.bone == b; }))
            continue;
        auto graphic = std::make_unique<VOLMActor::GraphicObjectModel>();
        // WriteGeometry stores the bone's scene node under this same name.
        graphic->SetName(actor.bones[b].name.c_str());
        model.GetGraphicObjectModels().push_back(std::move(graphic));
        auto channel = std::make_unique<VOLMActor::ChannelModel>();
        channel->SetName(actor.bones[b].name.c_str());
        channel->AddBone(static_cast<unsigned short>(b));
        // The graphic object was pushed just above, so the last index is its own. Pushing it later
        // would make this index wrong.
        channel->AddGraphicObject(static_cast<unsigned short>(model.GetGraphicObjectModels().size() - 1));
        model.GetChannelModels().push_back(std::move(channel));
    }
}

// Adds the keys in the order given, so the caller must pass them in rising time. BuildAnimation
// hands the raw pointer straight to AddTrack.
template <class Track, class Value>
Track* KeyedTrack(const std::string& name, const std::vector<std::pair<float, Value>>& keys)
{
    auto* track = new Track;
    track->SetName(name.c_str());
    for (const auto& [time, value] : keys) {
        typename Track::Key key;
        key.Time = time;
        key.Value = value;
        track->AddKey(key);
    }
    return track;
}

// The clip's animation: a position and a rotation track for every bone, the
// rest pose where the recipe keys nothing, and an event track per emitter
// that fires in it.
oxa::RefPtr<VOLM::Animation> BuildAnimation(const ActorRecipe& actor, const ActorClip& clip)
{
    oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
    animation->SetDuration(clip.seconds);
    for (size_t b = 0; b < actor.bones.size(); ++b) {
        const ActorBone& bone = actor.bones[b];
        std::vector<std::pair<float, oxa::Vector3>> moves;
        std::vector<std::pair<float, oxa::Quaternion>> turns;
        // Picks this bone's keys out of the list the clip keeps for all bones. The rising order
        // checked by Reader::Key carries over.
        for (const ActorKey& key : clip.moves)
            if (key.target == b)
                moves.emplace_back(key.time, VectorOf(key.value));
        for (const ActorKey& key : clip.turns)
            if (key.target == b)
                turns.emplace_back(key.time, RotationOf(key.value));
        // The rest pose fills in for a bone with no key of that kind at all. A bone whose first
        // move is at 0.5 gets no extra key at 0.
        if (moves.empty())
            moves.emplace_back(0.0f, VectorOf(bone.position));
        if (turns.empty())
            turns.emplace_back(0.0f, RotationOf(bone.rotation));
        animation->AddTrack(KeyedTrack<VOLM::TrackLinear_Vec3>(PositionTrack(bone), moves));
        animation->AddTrack(KeyedTrack<VOLM::TrackLinear_Quat>(RotationTrack(bone), turns));
    }
    for (size_t e = 0; e < actor.emitters.size(); ++e) {
        // Pointers into clip.events, so sorting them leaves the recipe as it is.
        std::vector<const ActorKey*> keys;
        for (const ActorKey& key : clip.events)
            if (key.target == e)
                keys.push_back(&key);
        if (keys.empty())
            continue;
        // A stable sort, so events at the same time keep their order in the recipe.
        std::stable_sort(keys.begin(), keys.end(), [](const ActorKey* a, const ActorKey* b) { return a->time < b->time; });
        auto* track = new VOLM::TrackEvent;
        track->SetName(EventTrack(actor.emitters[e]).c_str());
        for (const ActorKey* key : keys)
            track->AddKey(VOLM::KeyEvent(key->time, key->event));
        animation->AddTrack(track);
    }
    // Runs after the last track is added, so that it covers them all.
    animation->SortTracks();
    return animation;
}

// The blocks of one bone as one mesh in its frame, each face's colour
// shaded by the way it faces, as lit from above and in front.
oxa::RefPtr<nevra::Node> BlocksNode(const ActorRecipe& actor, size_t bone)
{
    struct Face {
        int axis;       // 0 x, 1 y, 2 z
        bool high;      // the face on the box's high side
        float light;    // the share of its colour it shows
    };
    // In order: top, bottom, low y, high y, low x, high x.
    static constexpr Face kFaces[] = {{2, true, 1.0f},  {2, false, 0.45f}, {1, false, 0.85f},
                                      {1, true, 0.6f},  {0, false, 0.7f},  {0, true, 0.75f}};
    std::vector<oxa::Vector3> positions, normals;
    std::vector<oxa::Vector2> texCoords;
    std::vector<oxa::ColorPacked> colours;
    std::vector<uint16_t> indices;
    for (const ActorBox& box : actor.boxes) {
        if (box.bone != bone)
            continue;
        const float low[3] = {box.low.x, box.low.y, box.low.z};
        const float high[3] = {box.high.x, box.high.y, box.high.z};
        for (const Face& face : kFaces) {
            // The two axes that follow the face's own in cyclic order: axis 2 gives u = 0 and v =
            // 1, axis 1 gives u = 2 and v = 0. This keeps the turn from u to v counter-clockwise
            // about +axis, which the winding below rests on.
            const int u = (face.axis + 1) % 3, v = (face.axis + 2) % 3;
            // Index of the face's first vertex, so it must be taken before the corners are added.
            // Faces share no vertices, since their normals and shades differ: a box comes to 24
            // vertices and 36 indices.
            const auto base = static_cast<uint16_t>(positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                float p[3];
                p[face.axis] = face.high ? high[face.axis] : low[face.axis];
                // Bit 0 of `corner` picks the side along u and bit 1 the side along v: corner 1 is
                // high u, low v, and corner 2 is low u, high v.
                p[u] = (corner & 1) ? high[u] : low[u];
                p[v] = (corner & 2) ? high[v] : low[v];
                positions.emplace_back(p[0], p[1], p[2]);
                float n[3] = {0, 0, 0};
                n[face.axis] = face.high ? 1.0f : -1.0f;
                normals.emplace_back(n[0], n[1], n[2]);
                // Takes 8 bits of the colour and dims them, dropping the fraction. For 0xFF8040 on
                // the bottom face (0.45) the channels 255, 128 and 64 become 114, 57 and 28.
                const auto channel = [&](int shift) {
                    return static_cast<int32_t>(static_cast<float>((box.colour >> shift) & 0xFFu) * face.light);
                };
                colours.emplace_back(channel(16), channel(8), channel(0), 255);
                texCoords.emplace_back((corner & 1) ? 1.0f : 0.0f, (corner & 2) ? 1.0f : 0.0f);
            }
            // Counter-clockwise seen from outside: (0, 1, 2) turns about
            // +axis, so the low face takes its triangles the other way.
            const bool flip = !face.high;
            const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
            for (int i = 0; i < 6; i += 3) {
                indices.push_back(static_cast<uint16_t>(base + quad[i]));
                // A low face swaps its second and third index: (0, 1, 2) and (2, 1, 3) become (0,
                // 2, 1) and (2, 3, 1).
                indices.push_back(static_cast<uint16_t>(base + quad[flip ? i + 2 : i + 1]));
                indices.push_back(static_cast<uint16_t>(base + quad[flip ? i + 1 : i + 2]));
            }
        }
    }
    oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
    const auto count = static_cast<uint32_t>(positions.size());
    primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(count, positions.data()));
    primitive->SetArrayVertexNormal(orvo::ArrayVertexNormal::Create(count, normals.data()));
    primitive->SetArrayVertexColor(orvo::ArrayVertexColor::Create(count, colours.data()));
    primitive->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(count, texCoords.data()));
    primitive->SetArrayVertexIndex(
        orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
    // The colours are the vertices': the blocks carry their own shade, which
    // the texture the game gives the material tints (until then none).
    // Every bone's material has the model's name, so that the game finds the
    // actor's one material by that name and retextures all its blocks.
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> effect(
        static_cast<ozm_shaderlib::EffectMultiTexture_1Texture*>(ozm_shaderlib::EffectMultiTexture_1Texture::Create()));
    effect->SetInstanceName(actor.model.c_str());
    // The light is already in the vertex colours, so lighting on top would shade the faces twice.
    effect->m_lighting.Set(false);
    effect->m_uvChannel[0].Set(0);
    effect->m_colorOp[0].Set(orvo::TEXTUREOP_MODULATE);
    effect->m_alphaOp[0].Set(orvo::TEXTUREOP_MODULATE);
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), effect.Get(), nullptr));
    return SingleTaskNode(actor.bones[bone].name, task.Get());
}

// Saves `object` as `entry` of the archive rooted at the native `folder`.
void Save(const fs::path& folder, uint32_t version, const std::string& entry, oxa::ClassDescriptor& descriptor,
          void* object)
{
    // An entry may hold folders of its own, as "crab/anim/walk.mcl" does, so its parent is created
    // and not just `folder`.
    fs::create_directories((folder / entry).parent_path());
    const oxa::BasicString root = oxa::FileManager::Instance().NativeToVirtual((folder.string() + "/").c_str());
    oxa::FileArchive archive(version, root.c_str(), nullptr);
    // The game reads the records alone, not their listings.
    archive.EnableScriptOutput(false);
    archive.SetResourceName(object, entry.c_str());
    archive.BeginSave();
    archive.Save(descriptor, object);
    archive.EndSave();
}

// The geometry bundle: a scene node per bone with blocks, as
// "notshared/<model>/hierarchy/<bone>".
void WriteGeometry(const ActorRecipe& actor, const fs::path& folder)
{
    const fs::path staging = folder.string() + ".geometry";
    // A run that ended in an exception can leave its staging behind. The whole directory is
    // bundled below, so nodes of bones since removed would get in without this.
    fs::remove_all(staging);
    const fs::path hierarchy = staging / "notshared" / actor.model / "hierarchy";
    for (size_t b = 0; b < actor.bones.size(); ++b) {
        // The same test as in BuildModel, so the nodes match the model's graphic objects one to
        // one.
        if (std::none_of(actor.boxes.begin(), actor.boxes.end(), [&](const ActorBox& box) { return box.bone == b; }))
            continue;
        const oxa::RefPtr<nevra::Node> node = BlocksNode(actor, b);
        oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(node->GetClassName());
        if (!descriptor)
            throw std::runtime_error("the scene loader has no descriptor of scene nodes");
        // The root is the hierarchy folder itself, so the entry is the bare bone name.
        Save(hierarchy, kHierarchyVersion, actor.bones[b].name, *descriptor, orvo_loader::ToObject(node.Get()));
    }
    const fs::path bundle = folder / (actor.model + ".ozmb");
    ozm_base::BigFileBuilder::BuildFromDirectory(actor.model.c_str(), (staging.string() + "/").c_str(), true,
                                                 bundle.c_str());
    // Done before the check below, so a missing bundle leaves no staging folder behind.
    fs::remove_all(staging);
    if (!fs::exists(bundle))
        throw std::runtime_error("the geometry bundle of the actor model \"" + actor.model + "\" was not written");
}

} // namespace

ActorRecipe ReadActor(const std::string& file, const std::vector<Statement>& statements)
{
    ActorRecipe actor;
    // Drops folders and extension: "actors/crab.dsc" gives "crab".
    actor.model = fs::path(file).stem().string();
    if (!IsActorName(actor.model, false))
        throw SourceError(file, 0, "an actor model's recipe is named actors/<model>.dsc, the model in lower-case "
                                   "letters and digits (at most 32)");
    Reader reader(actor);
    for (const Statement& statement : statements)
        reader.Read(statement);
    // Can be tested only after the last statement. Boxes and emitters may be absent.
    if (actor.bones.empty() || actor.clips.empty())
        throw SourceError(file, 0, "an actor has bones and at least one clip");
    return actor;
}

void WriteActor(const ActorRecipe& actor, const fs::path& folder)
{
    // Both libraries are initialised before the first of their objects is made.
    VOLM::Globals::Init();
    VOLMActor::ActorGlobals::Init();
    oxa::RefPtr<VOLMActor::ActorModel> model(new VOLMActor::ActorModel);
    BuildModel(actor, *model);
    // What the loader will check of the records, checked here.
    model->CheckReferences();
    // The entries below begin with the model's name, so the archive root is one level up: for
    // "anim/crab" the root is "anim" and the entry "crab/crab.mac". The last part of `folder` must
    // be the model's name with no slash after it, since parent_path() would otherwise strip the
    // slash alone.
    const fs::path root = folder.parent_path();
    // Shared by the model, clip and animation files; the geometry is saved with kHierarchyVersion
    // instead.
    const uint32_t version = VOLM::Globals::ANIMATION_FILE_VERSION;
    Save(root, version, actor.model + "/" + actor.model + ".mac",
         *VOLMActor::ActorModelDescriptor::GetSingletonInstance(), model.Get());
    for (const ActorClip& clip : actor.clips) {
        const oxa::RefPtr<VOLM::Animation> animation = BuildAnimation(actor, clip);
        oxa::RefPtr<VOLM::Clip> made(VOLM::Clip::Create(0, animation.Get(), clip.looping));
        const std::string entry = actor.model + "/anim/" + clip.name;
        Save(root, version, entry + ".mcl", VOLM::ClipDescriptor::Get(), made.Get());
        Save(root, version, entry + ".man", VOLM::AnimationDescriptor::Get(), animation.Get());
    }
    WriteGeometry(actor, folder);
}

} // namespace demo
