#pragma once

#include <ozm_tavik/Resource.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace snd {
class Sound;
class SoundLoader;
} // namespace snd

namespace tavik {

class ContainerResource;
class SequenceResource;
class SoundResource;
class Video;

// Puts a context's sounds and music sequences into the resource tree: every
// sound of the sound layer gets a sound resource, held for the loader's
// life; only those with a setting in the current context are children, so
// that the logic finds by path exactly the sounds that can play here. The
// sequences sit in the child container "sequence". The loader also gives
// each video its soundtrack.
class SoundLoader : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 35;
    static const uint32_t ms_version = 1;
    // Where the sound layer reads its descriptions and sequences.
    static constexpr const char* kSoundFolder = "/sound/";
    static constexpr const char* kSequenceFolder = "/sound/sequence/";
    // The longest sound description name the sound layer's loader takes.
    static constexpr size_t kMaxSoundName = 255;

    SoundLoader();
    ~SoundLoader() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Names the loader after the entry's parameter 1, loads every sound
    // description and sequence file and makes their resources.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    void Unload() override;
    // The record holds the resource's fields only; once read, the loader
    // loads the sounds and sequences as Load does.
    void Serialize(oxa::Serializer& serializer) override;

    // A loader named "sound" as a child of the context.
    static SoundLoader* AttachToContext(Context* context);

    // Stops at once every sound without a setting for the coming context.
    void BeforeContextChange();
    // The children become the sequence container and the sounds with a
    // setting in the new context; the others stop at once.
    void ContextChange(uint32_t world, uint32_t zone, uint32_t node);
    // Resources for the sounds the sound layer got since.
    void RefreshSoundResource();
    // Resources for the sequences the sound layer holds and the container
    // does not list yet.
    void RefreshSequenceResource();
    void RemoveSound(SoundResource* sound);
    void RemoveSequence(SequenceResource* sequence);

    // Every sound resource by name, children or not.
    const std::map<std::string, std::unique_ptr<SoundResource>>& Sounds() const { return m_Sounds; }
    SoundResource* FindSound(const char* name) const;
    ContainerResource* Sequences() const { return m_Sequences; }

    // The soundtrack of a video: the shared sound named after the video
    // file's base name without its extension.
    static void OnVideoLoad(Video* video);
    // That name for a video file: between the last "/" and the last "."
    // after it, the whole base name when it has no extension.
    static std::string SoundtrackName(const char* fileName);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static const char* ResourceName() { return "sound_loader"; }
    static Resource* FromEntry(oxa::ParsedEntry*) { return new SoundLoader(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using ContextSlot = oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>>::Descriptor::FunctionMember<SoundLoader>;

    void OnBeforeContextChange(uint32_t world, uint32_t zone, uint32_t node);
    // Follows the sound layer's context changes and loads its files.
    void LoadContents();
    void LoadSounds(snd::SoundLoader& sounds);
    void LoadSequences();
    // Takes every sound resource out of the children, the container stays.
    void ReleaseSoundChildren();
    SoundResource* MakeSound(const char* name, snd::Sound* sound);

    std::map<std::string, std::unique_ptr<SoundResource>> m_Sounds;
    ContainerResource* m_Sequences = nullptr;
    ContextSlot m_ContextSlot;
    ContextSlot m_BeforeContextSlot;
};

} // namespace tavik
