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

// The classes of the layer, each named once: its type record, for the classes
// that have one, and its class descriptor, for the classes that are stored,
// both take their names from the same entry. Records name a class as people
// read it ("InitValueConst<oxaU32>"), descriptors as files store it
// ("snd::InitValueConst < oxaU32 >").

// Each record's one base is the class it derives from, whose part starts the
// object: single inheritance all the way down to ozm_base::Object.
#define SND_RECORD(Type, name, Parent) const ozm_base::Class Type::ms_class(name, &Parent::ms_class, 0, nullptr)
#define SND_DESCRIPTOR_NAME(Type) "snd::" #Type

namespace snd {
namespace {

// The stored initial values of one type.
template <class T>
struct ValueDescriptors {
    ValueDescriptors(const char* constName, const char* rangeName, const char* sequenceName)
        : constant(constName), range(rangeName), sequence(sequenceName)
    {
    }

    Loader<InitValueConst<T>> constant;
    Loader<InitValueRange<T>> range;
    Loader<InitValueSequence<T>> sequence;
};

template <class T>
ValueDescriptors<T>& ValueDescriptorsOf();

// The descriptors of the classes that are not templates.
struct Descriptors {
    Loader<Familly> familly{SND_DESCRIPTOR_NAME(Familly)};
    Loader<VirtualPanning> panning{SND_DESCRIPTOR_NAME(VirtualPanning)};
    Loader<Project> project{SND_DESCRIPTOR_NAME(Project)};
    Loader<FamillyPlaying> famillyPlaying{SND_DESCRIPTOR_NAME(FamillyPlaying)};
    Loader<FamillyPlayingSound> famillyPlayingSound{SND_DESCRIPTOR_NAME(FamillyPlayingSound)};
    Loader<Sequence> sequence{SND_DESCRIPTOR_NAME(Sequence)};
    Loader<Setting> setting{SND_DESCRIPTOR_NAME(Setting)};
    Loader<Sound> sound{SND_DESCRIPTOR_NAME(Sound)};
    Loader<SoundList> soundList{SND_DESCRIPTOR_NAME(SoundList)};
};

// Descriptors are kept to the end of the process: files may be read from
// exit handlers.
Descriptors& Get()
{
    static Descriptors* descriptors = new Descriptors;
    return *descriptors;
}

} // namespace

#define SND_VALUE_CLASSES(T, name)                                                                            \
    template <>                                                                                               \
    SND_RECORD(InitValue<T>, "InitValue<" #name ">", ozm_base::Object);                                       \
    template <>                                                                                               \
    SND_RECORD(InitValueConst<T>, "InitValueConst<" #name ">", InitValue<T>);                                 \
    template <>                                                                                               \
    SND_RECORD(InitValueRange<T>, "InitValueRange<" #name ">", InitValue<T>);                                 \
    template <>                                                                                               \
    SND_RECORD(InitValueSet<T>, "InitValueSet<" #name ">", InitValue<T>);                                     \
    template <>                                                                                               \
    SND_RECORD(InitValueSequence<T>, "InitValueSequence<" #name ">", InitValueSet<T>);                        \
    namespace {                                                                                               \
    template <>                                                                                               \
    ValueDescriptors<T>& ValueDescriptorsOf<T>()                                                              \
    {                                                                                                         \
        static ValueDescriptors<T>* descriptors =                                                             \
            new ValueDescriptors<T>("snd::InitValueConst < " #name " >", "snd::InitValueRange < " #name " >", \
                                    "snd::InitValueSequence < " #name " >");                                  \
        return *descriptors;                                                                                  \
    }                                                                                                         \
    }                                                                                                         \
    oxa::ClassDescriptor& DescriptorOf(const InitValueConst<T>*) { return ValueDescriptorsOf<T>().constant; } \
    oxa::ClassDescriptor& DescriptorOf(const InitValueRange<T>*) { return ValueDescriptorsOf<T>().range; }    \
    oxa::ClassDescriptor& DescriptorOf(const InitValueSequence<T>*) { return ValueDescriptorsOf<T>().sequence; }
SND_STORED_VALUE_TYPES(SND_VALUE_CLASSES)
#undef SND_VALUE_CLASSES

SND_RECORD(Rules, "Rules", ozm_base::Object);
SND_RECORD(FamillyPlaying, "FamillyPlaying", Rules);
SND_RECORD(FamillyPlayingSound, "FamillyPlayingSound", Rules);

oxa::ClassDescriptor& Familly::GetStaticClassDescriptor() { return Get().familly; }
oxa::ClassDescriptor& VirtualPanning::GetStaticClassDescriptor() { return Get().panning; }
oxa::ClassDescriptor& Project::GetStaticClassDescriptor() { return Get().project; }
oxa::ClassDescriptor& FamillyPlaying::GetStaticClassDescriptor() { return Get().famillyPlaying; }
oxa::ClassDescriptor& FamillyPlayingSound::GetStaticClassDescriptor() { return Get().famillyPlayingSound; }
oxa::ClassDescriptor& Sequence::GetStaticClassDescriptor() { return Get().sequence; }
oxa::ClassDescriptor& Setting::GetStaticClassDescriptor() { return Get().setting; }
oxa::ClassDescriptor& Sound::GetStaticClassDescriptor() { return Get().sound; }
oxa::ClassDescriptor& SoundList::GetStaticClassDescriptor() { return Get().soundList; }

void RegisterDescriptors()
{
    Get();
#define SND_REGISTER_VALUES(T, name) ValueDescriptorsOf<T>();
    SND_STORED_VALUE_TYPES(SND_REGISTER_VALUES)
#undef SND_REGISTER_VALUES
}

namespace {
// Registered at start-up as well, so that an archive finds them by name
// before any class of the layer has been used.
const bool g_Registered = (RegisterDescriptors(), true);
} // namespace

} // namespace snd
