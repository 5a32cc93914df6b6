/*
 * Builds interpolators from two sources: a binary stream and a text description named by a parsed
 * entry. Both fill a Descriptor with the same header, check it with IsKnown, then read either two
 * value texts or a list of animations, and last the modifiers. Value pairs go through Create,
 * animations through MakeTrackInterpolator. The two differ on bad input: the stream has no way to
 * skip a part of unknown length and throws, while the text loader warns and leaves out the part or
 * the whole interpolator. The caller gets a raw pointer in both cases.
 */
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorLoader.h>
#include <ozm_tavik/InterpolatorSinus.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/VolmManager.h>
#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/ModifierLoader.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "parameter/TypedEntry.h"
#include "resource/SerializedFields.h"

#include <volm/Animation.h>
#include <volm/Globals.h>
#include <volm/Track.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>

namespace tavik {

namespace {

// Both value texts are read in the value type and handed to the kind.
template <class T>
Interpolator* MakeInterpolator(uint8_t kind, const char* first, const char* second, uint32_t duration, bool loop)
{
    const T a = ValueFromText<T>(first);
    const T b = ValueFromText<T>(second);
    // Only the sinus kind is tested, because Create has already turned away tracks and unknown
    // kinds; what remains is linear.
    if (kind == InterpolatorLoader::KIND_SINUS)
        return new InterpolatorSinus<T>(a, b, duration, loop);
    return new InterpolatorLinear<T>(a, b, duration, loop);
}

// Gives the parsed description back to the loader's cache however the
// reading ends.
class CachedFile {
public:
    explicit CachedFile(oxa::ParsedFile* file) : m_File(file) {}
    // A copy would give the same file back to the cache twice.
    CachedFile(const CachedFile&) = delete;
    CachedFile& operator=(const CachedFile&) = delete;
    ~CachedFile()
    {
        // The file may be null when it could not be loaded; then there is nothing to give back.
        if (m_File)
            oxa::Loader::ReleaseCachedFiles(m_File);
    }
    oxa::ParsedFile* Get() const { return m_File; }

private:
    oxa::ParsedFile* m_File;
};

// The track kind that samples the first track of `first`; a float stepped
// one for every other track type, and without an animation.
InterpolatorVolm* MakeTrackInterpolator(const VOLM::Animation* first)
{
    const uint32_t type = first && first->GetNumberOfTracks() != 0 ? (*first->TrackBegin())->GetType()
                                                                   : VOLM::Track::SIMPLE_REAL;
    // The choice rests on the first track alone. The interpolator made here reads its keys as that
    // track type, so the animations added later should hold tracks of the same type.
    switch (type) {
    case VOLM::Track::SIMPLE_VEC3:
        return new InterpolatorVolmSimpleVec3;
    case VOLM::Track::LINEAR_REAL:
        return new InterpolatorVolmLinearReal;
    case VOLM::Track::LINEAR_VEC3:
        return new InterpolatorVolmLinearVec3;
    case VOLM::Track::BEZIER_REAL:
        return new InterpolatorVolmBezierReal;
    case VOLM::Track::BEZIER_VEC3:
        return new InterpolatorVolmBezierVec3;
    case VOLM::Track::TCB_REAL:
        return new InterpolatorVolmTCBReal;
    case VOLM::Track::TCB_VEC3:
        return new InterpolatorVolmTCBVec3;
    default:
        return new InterpolatorVolmSimpleReal;
    }
}

// A track interpolator over `animations` (in order, the first choosing the
// kind), with the descriptor's duration and loop.
std::unique_ptr<Interpolator> MakeTrackInterpolator(const InterpolatorLoader::Descriptor& descriptor,
                                                    const oxa::Vector<oxa::RefPtr<VOLM::Animation>>& animations)
{
    // An empty list passes null instead of reading element 0, and so gets the stepped float kind.
    std::unique_ptr<InterpolatorVolm> made(MakeTrackInterpolator(animations.empty() ? nullptr : animations[0].Get()));
    made->Duration(static_cast<float>(descriptor.duration));
    // Only exactly 1 means looping; any other stored number plays once.
    made->Loop(descriptor.loop == 1);
    for (const oxa::RefPtr<VOLM::Animation>& animation : animations)
        made->Add(animation.Get());
    return made;
}

// One animation in its block, read at the animation file's version; the
// stream's own version is given back afterwards.
oxa::RefPtr<VOLM::Animation> ReadAnimationBlock(oxa::Serializer& serializer)
{
    // Restoring in a destructor also covers an exception thrown while the animation is read.
    struct VersionScope {
        oxa::Serializer& s;
        uint32_t kept;
        ~VersionScope() { s.SetVersion(kept); }
    } scope{serializer, serializer.GetVersion()};
    // The version must be set before the block is opened and read.
    serializer.SetVersion(VOLM::Globals::ANIMATION_FILE_VERSION);
    oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
    serializer.Begin();
    animation->Serialize(serializer);
    serializer.End();
    return animation;
}

// The animation file at `path`: the folder up to its last "/", the object
// named by what follows up to the last "."; null, with a warning, when it
// cannot be read.
oxa::RefPtr<VOLM::Animation> LoadVolmAnimationFromFile(const oxa::BasicString& path)
{
    const size_t slash = path.rfind('/');
    const oxa::BasicString folder = slash == oxa::BasicString::npos ? "" : path.substr(0, slash + 1);
    const oxa::BasicString file = slash == oxa::BasicString::npos ? path : path.substr(slash + 1);
    // For "a/b/walk.run.ext" the folder is "a/b/" and the name "walk.run". Without a dot, rfind
    // gives npos and the whole file name is kept.
    const oxa::BasicString name = file.substr(0, file.rfind('.'));
    oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, folder.c_str(), nullptr);
    return VolmManager::GetAnimation(archive, name.c_str());
}

[[noreturn]] void ThrowUnknownRecord(const char* what, uint32_t kind, uint32_t type)
{
    char message[160];
    std::snprintf(message, sizeof(message),
                  "The interpolator record holds %s of kind %" PRIu32 " and value type %" PRIu32
                  " that cannot be read; the rest of the data cannot be located.",
                  what, kind, type);
    throw oxa::Exception(message);
}

} // namespace

InterpolatorLoader::Descriptor::Descriptor(const Descriptor& other)
{
    *this = other;
}

InterpolatorLoader::Descriptor& InterpolatorLoader::Descriptor::operator=(const Descriptor& other)
{
    // Without this test, clearing the modifiers below would destroy the very ones about to be
    // cloned.
    if (this == &other)
        return *this;
    leadingWord = other.leadingWord;
    name = other.name;
    kind = other.kind;
    valueType = other.valueType;
    duration = other.duration;
    loop = other.loop;
    timeWarpFactor = other.timeWarpFactor;
    modifierCount = other.modifierCount;
    modifiers.clear();
    // Each descriptor owns its modifiers, so a copy needs clones. The copy constructor comes
    // through here as well.
    for (const auto& modifier : other.modifiers)
        modifiers.emplace_back(modifier->Clone());
    return *this;
}

// Defined here, where Modifier is a complete type, as destroying the owned modifiers requires.
InterpolatorLoader::Descriptor::~Descriptor() = default;

bool InterpolatorLoader::IsKnown(uint8_t kind, uint8_t valueType)
{
    // A track interpolator's value type comes from its first track.
    return kind == KIND_TRACK || ((kind == KIND_LINEAR || kind == KIND_SINUS) && valueType <= TYPE_VECTOR3);
}

Interpolator* InterpolatorLoader::Create(const Descriptor& descriptor, const char* first, const char* second)
{
    // A track interpolator needs animations rather than two texts, so it is refused here although
    // IsKnown accepts it. Both refusals give null.
    if (descriptor.kind == KIND_TRACK || !IsKnown(descriptor.kind, descriptor.valueType))
        return nullptr;
    const bool loop = descriptor.loop == 1;
    Interpolator* made = nullptr;
    switch (descriptor.valueType) {
    case TYPE_F32:
        made = MakeInterpolator<float>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    case TYPE_F64:
        made = MakeInterpolator<double>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    // IsKnown has bounded the value type, so this case serves TYPE_VECTOR3. A new type within that
    // bound needs its own case, or it would be read as a vector.
    default:
        made = MakeInterpolator<oxa::Vector3>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    }
    made->TimeWarpFactor(descriptor.timeWarpFactor);
    return made;
}

Resource* InterpolatorLoader::SerializeResource(oxa::Serializer& serializer)
{
    Descriptor descriptor;
    // The stream carries no field names, so these calls must keep the stored order and types; one
    // left out would shift everything after it.
    serializer.Serialize(descriptor.leadingWord);
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    serializer.Serialize(descriptor.kind);
    serializer.Serialize(descriptor.valueType);
    serializer.Serialize(descriptor.duration);
    serializer.Serialize(descriptor.loop);
    serializer.Serialize(descriptor.timeWarpFactor);
    serializer.Serialize(descriptor.modifierCount);
    // The values of another kind (animation tracks among them) have a length
    // that only that kind knows.
    if (!IsKnown(descriptor.kind, descriptor.valueType))
        ThrowUnknownRecord("an interpolator", descriptor.kind, descriptor.valueType);

    // Owned from here on, so an exception in a later read, such as that of a modifier, frees the
    // half-built interpolator.
    std::unique_ptr<Interpolator> interpolator;
    if (descriptor.kind == KIND_TRACK) {
        uint8_t unused = 0;
        uint8_t count = 0;
        // This byte has no use here but must be read to reach the count.
        serializer.Serialize(unused);
        serializer.Serialize(count);
        // The first animation is stored even when the count is 0.
        oxa::Vector<oxa::RefPtr<VOLM::Animation>> animations;
        animations.push_back(ReadAnimationBlock(serializer));
        // Counting starts at 1 because one block has been read: a count of 3 reads two more, a
        // count of 0 or 1 none.
        for (uint32_t i = 1; i < count; ++i)
            animations.push_back(ReadAnimationBlock(serializer));
        // The block was read only to move the stream past it. With a count of 0 it is dropped, and
        // the interpolator starts without animations.
        if (count == 0)
            animations.clear();
        interpolator = MakeTrackInterpolator(descriptor, animations);
        interpolator->TimeWarpFactor(descriptor.timeWarpFactor);
    } else {
        oxa::BasicString values[2];
        for (oxa::BasicString& value : values)
            SerializeScrambledBlock(serializer, value);
        // Create cannot give null here, since the kind is known and is not a track.
        interpolator.reset(Create(descriptor, values[0].c_str(), values[1].c_str()));
    }
    interpolator->SetName(name.c_str());
    for (uint32_t i = 0; i < descriptor.modifierCount; ++i) {
        Modifier* modifier = ModifierLoader::Serialize(serializer);
        // A modifier that is not recognised has an unknown length, so nothing after it could be
        // found. Load can skip one, because its nodes are already separated.
        if (!modifier)
            ThrowUnknownRecord("a modifier", descriptor.kind, descriptor.valueType);
        interpolator->AddModifier(modifier);
    }
    // Ownership passes to the caller.
    return interpolator.release();
}

Resource* InterpolatorLoader::Load(oxa::ParsedEntry* entry)
{
    // Parameter 1 is the resource's name, used here only in the warnings; parameter 2 is the
    // description file.
    const char* fileName = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    const char* resourceName = entry && entry->GetParameter(1) ? entry->GetParameter(1) : "";
    if (!fileName) {
        TAVIK_WARNING("Interpolator \"%s\": the entry names no description file.", resourceName);
        return nullptr;
    }
    const CachedFile file(ResourceLoader::GetFile(fileName));
    // The first node after any comments.
    oxa::ParsedNode* root = nullptr;
    // A null file skips the loop and leaves root null, so one warning below covers an unreadable
    // file, an empty one and one whose first node is not a section.
    for (uint32_t i = 0; file.Get() && i < file.Get()->GetChildCount() && !root; ++i) {
        if (file.Get()->GetChild(i)->GetType() != oxa::ParsedNode::kComment)
            root = file.Get()->GetChild(i);
    }
    if (!root || root->GetType() != oxa::ParsedNode::kSection) {
        TAVIK_WARNING("Interpolator \"%s\": the description \"%s\" cannot be read or holds no section.",
                      resourceName, fileName);
        return nullptr;
    }
    // Entries and modifier sections in order; comments do not count.
    oxa::Vector<oxa::ParsedNode*> nodes;
    const auto* section = static_cast<const oxa::ParsedSection*>(root);
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if ((*it)->GetType() == oxa::ParsedNode::kEntry || (*it)->GetType() == oxa::ParsedNode::kSection)
            nodes.push_back(*it);
    }
    // An index past the end gives null, so a short description never reads outside the list.
    auto node = [&nodes](uint32_t index) { return index < nodes.size() ? nodes[index] : nullptr; };

    // A header value of another type keeps its default.
    Descriptor descriptor;
    // The header is read by position: nodes 0 to 5 are the descriptor's fields, 6 and 7 the two
    // values or the animation count with an unused number before it, and the rest starts at 8.
    ReadTypedEntry(node(0), descriptor.kind);
    ReadTypedEntry(node(1), descriptor.valueType);
    ReadTypedEntry(node(2), descriptor.duration);
    ReadTypedEntry(node(3), descriptor.loop);
    ReadTypedEntry(node(4), descriptor.timeWarpFactor);
    ReadTypedEntry(node(5), descriptor.modifierCount);
    if (!IsKnown(descriptor.kind, descriptor.valueType)) {
        TAVIK_WARNING("Interpolator \"%s\": \"%s\" describes kind %u with value type %u, which no interpolator has; "
                      "it is skipped.",
                      resourceName, fileName, static_cast<unsigned>(descriptor.kind),
                      static_cast<unsigned>(descriptor.valueType));
        return nullptr;
    }
    oxa::BasicString values[2];
    std::unique_ptr<Interpolator> track;
    uint32_t modifiersAt = 8;
    if (descriptor.kind == KIND_TRACK) {
        uint8_t unused = 0;
        uint8_t count = 0;
        // The count decides where the modifiers begin, so unlike a header value it has no default
        // to fall back on.
        if (!ReadTypedEntry(node(6), unused) || !ReadTypedEntry(node(7), count)) {
            TAVIK_WARNING("Interpolator \"%s\": \"%s\" lacks its animation count; it is skipped.", resourceName,
                          fileName);
            return nullptr;
        }
        oxa::Vector<oxa::RefPtr<VOLM::Animation>> animations;
        for (uint32_t i = 0; i < count; ++i) {
            oxa::BasicString path;
            oxa::RefPtr<VOLM::Animation> animation;
            // Nodes 8 onwards hold one path for each animation. One that fails is left out, and
            // the later ones move up in the interpolator's list.
            if (ReadValueText(node(8 + i), 0, path))
                animation = LoadVolmAnimationFromFile(path);
            if (animation)
                animations.push_back(animation);
            else
                TAVIK_WARNING("Interpolator \"%s\": animation %u of \"%s\" cannot be loaded; it is left out.",
                              resourceName, i + 1, fileName);
        }
        track = MakeTrackInterpolator(descriptor, animations);
        // The stated count is added, not the number loaded. With a count of 3 and one failure the
        // modifiers still begin at node 11.
        modifiersAt += count;
    } else if (!ReadValueText(node(6), 0, values[0]) || !ReadValueText(node(7), 0, values[1])) {
        TAVIK_WARNING("Interpolator \"%s\": \"%s\" lacks the two values of its kind; it is skipped.", resourceName,
                      fileName);
        return nullptr;
    }
    // The stated count rules here: sections beyond it are ignored, and a gap costs one warning
    // while the others keep their order.
    for (uint32_t i = 0; i < descriptor.modifierCount; ++i) {
        oxa::ParsedNode* next = node(modifiersAt + i);
        Modifier* modifier = next && next->GetType() == oxa::ParsedNode::kSection
                                 ? ModifierLoader::Deserialize(static_cast<oxa::ParsedSection*>(next))
                                 : nullptr;
        if (!modifier) {
            TAVIK_WARNING("Interpolator \"%s\": modifier %u of \"%s\" is missing or unknown; it is left out.",
                          resourceName, static_cast<unsigned>(i + 1), fileName);
            continue;
        }
        // The descriptor owns the modifiers until the interpolator exists to take them.
        descriptor.modifiers.emplace_back(modifier);
    }

    // Neither branch gives null: a track was made above, and Create gets a known kind that is not
    // a track.
    Interpolator* interpolator = track ? track.release() : Create(descriptor, values[0].c_str(), values[1].c_str());
    // The interpolator takes over each modifier and deletes it in its destructor, so the
    // descriptor must let go of it.
    for (auto& modifier : descriptor.modifiers)
        interpolator->AddModifier(modifier.release());
    return interpolator;
}

} // namespace tavik
