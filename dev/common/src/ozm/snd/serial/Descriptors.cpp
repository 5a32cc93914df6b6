/*
 * Holds the class descriptors of the stored sound classes and serialises their basic values. The
 * descriptors live in one object, built on the first call to Get and reached through DescriptorOf
 * for the initial value templates and through GetStaticClassDescriptor for the other classes. The
 * value functions serve both reading and writing, so their order of calls is the stored order.
 */
#include "Fields.h"

#include <ozm_snd/Familly.h>
#include <ozm_snd/InitValue.h>
#include <ozm_snd/Loader.h>
#include <ozm_snd/Project.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundList.h>
#include <ozm_snd/VirtualPanning.h>

namespace snd {
namespace {

// Every descriptor of the layer, registered together the first time any of
// them is needed.
struct Descriptors {
    Loader<Familly> familly{"snd::Familly"};
    // Each name is the text by which an archive finds the class, so the spaces and type names such
    // as oxaU32 belong to it: a changed name no longer matches files already stored.
    Loader<InitValueConst<uint32_t>> constU32{"snd::InitValueConst < oxaU32 >"};
    Loader<InitValueRange<uint32_t>> rangeU32{"snd::InitValueRange < oxaU32 >"};
    Loader<InitValueSequence<uint32_t>> sequenceU32{"snd::InitValueSequence < oxaU32 >"};
    Loader<InitValueConst<int32_t>> constS32{"snd::InitValueConst < oxaS32 >"};
    Loader<InitValueRange<int32_t>> rangeS32{"snd::InitValueRange < oxaS32 >"};
    Loader<InitValueSequence<int32_t>> sequenceS32{"snd::InitValueSequence < oxaS32 >"};
    Loader<InitValueConst<float>> constF32{"snd::InitValueConst < oxaF32 >"};
    Loader<InitValueRange<float>> rangeF32{"snd::InitValueRange < oxaF32 >"};
    Loader<InitValueSequence<float>> sequenceF32{"snd::InitValueSequence < oxaF32 >"};
    Loader<InitValueConst<oxa::Vector3>> constV3{"snd::InitValueConst < oxa::Vector3 >"};
    Loader<InitValueRange<oxa::Vector3>> rangeV3{"snd::InitValueRange < oxa::Vector3 >"};
    Loader<InitValueSequence<oxa::Vector3>> sequenceV3{"snd::InitValueSequence < oxa::Vector3 >"};
    Loader<VirtualPanning> panning{"snd::VirtualPanning"};
    Loader<Project> project{"snd::Project"};
    Loader<FamillyPlaying> famillyPlaying{"snd::FamillyPlaying"};
    Loader<FamillyPlayingSound> famillyPlayingSound{"snd::FamillyPlayingSound"};
    Loader<Sequence> sequence{"snd::Sequence"};
    Loader<Setting> setting{"snd::Setting"};
    Loader<Sound> sound{"snd::Sound"};
    Loader<SoundList> soundList{"snd::SoundList"};
};

// The function-local static is built on first use, even when start-up code of another source file
// asks first. A plain object at namespace scope might not exist yet at that point.
Descriptors& Get()
{
    // Kept to the end of the process: files may be read from exit handlers.
    static Descriptors* descriptors = new Descriptors;
    return *descriptors;
}

// Registered at start-up as well, so that an archive finds them by name
// before any class of the layer has been used.
const bool g_Registered = (Get(), true);

} // namespace

void RegisterDescriptors() { Get(); }

// The pointer argument only selects the overload and is never read, so it may be null. With float
// and F32 the three functions return constF32, rangeF32 and sequenceF32. A wrong suffix would
// still compile, since the members all convert to the same reference type.
#define SND_DESCRIPTOR_OF(T, suffix)                                                                        \
    oxa::ClassDescriptor& DescriptorOf(const InitValueConst<T>*) { return Get().const##suffix; }          \
    oxa::ClassDescriptor& DescriptorOf(const InitValueRange<T>*) { return Get().range##suffix; }          \
    oxa::ClassDescriptor& DescriptorOf(const InitValueSequence<T>*) { return Get().sequence##suffix; }
SND_DESCRIPTOR_OF(uint32_t, U32)
SND_DESCRIPTOR_OF(int32_t, S32)
SND_DESCRIPTOR_OF(float, F32)
SND_DESCRIPTOR_OF(oxa::Vector3, V3)
#undef SND_DESCRIPTOR_OF

oxa::ClassDescriptor& Familly::GetStaticClassDescriptor() { return Get().familly; }
oxa::ClassDescriptor& VirtualPanning::GetStaticClassDescriptor() { return Get().panning; }
oxa::ClassDescriptor& Project::GetStaticClassDescriptor() { return Get().project; }
oxa::ClassDescriptor& FamillyPlaying::GetStaticClassDescriptor() { return Get().famillyPlaying; }
oxa::ClassDescriptor& FamillyPlayingSound::GetStaticClassDescriptor() { return Get().famillyPlayingSound; }
oxa::ClassDescriptor& Sequence::GetStaticClassDescriptor() { return Get().sequence; }
oxa::ClassDescriptor& Setting::GetStaticClassDescriptor() { return Get().setting; }
oxa::ClassDescriptor& Sound::GetStaticClassDescriptor() { return Get().sound; }
oxa::ClassDescriptor& SoundList::GetStaticClassDescriptor() { return Get().soundList; }

void SerializeValue(oxa::Serializer& serializer, uint32_t& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, int32_t& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, float& value) { serializer.Serialize(value); }
void SerializeValue(oxa::Serializer& serializer, oxa::Vector3& value)
{
    // The block and the order x, y, z are part of the stored layout.
    serializer.Begin();
    serializer.Serialize(value.x);
    serializer.Serialize(value.y);
    serializer.Serialize(value.z);
    serializer.End();
}

// Writes or reads the elements of an initial value sequence. Each is tagged with its own class, so
// constants, ranges and nested sequences of one value type can be mixed.
template <class T>
void SerializeElements(oxa::Serializer& serializer, std::vector<std::unique_ptr<InitValue<T>>>& elements)
{
    const uint32_t count = fields::Count(serializer, "Size", static_cast<uint32_t>(elements.size()));
    if (serializer.IsWriting()) {
        // Elements are dereferenced here, so none may be null.
        for (auto& element : elements)
            fields::SaveTagged(serializer, *element);
        return;
    }
    if (count == 0)
        throw oxa::Exception("The sound description holds a sequence of initial values without element!");
    // Elements are collected apart and swapped in at the end. If one fails to load, the exception
    // frees those already read and the old elements stay; on success the old ones are freed as
    // this vector goes out of scope.
    std::vector<std::unique_ptr<InitValue<T>>> read;
    for (uint32_t i = 0; i < count; ++i)
        read.emplace_back(fields::LoadTagged<InitValue<T>>(serializer, "initial value of the same type"));
    elements.swap(read);
}

// The template body is in this source file, so each value type used elsewhere needs an explicit
// instantiation here, or the link fails.
template void SerializeElements<uint32_t>(oxa::Serializer&, std::vector<std::unique_ptr<InitValue<uint32_t>>>&);
template void SerializeElements<int32_t>(oxa::Serializer&, std::vector<std::unique_ptr<InitValue<int32_t>>>&);
template void SerializeElements<float>(oxa::Serializer&, std::vector<std::unique_ptr<InitValue<float>>>&);
template void SerializeElements<oxa::Vector3>(oxa::Serializer&,
                                              std::vector<std::unique_ptr<InitValue<oxa::Vector3>>>&);

} // namespace snd
