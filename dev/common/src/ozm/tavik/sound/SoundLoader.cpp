/*
 * Turns the sound layer's sounds and the sequence files into resources. The m_Sounds table owns
 * the sound resources, while the loader's children are just those the current sound context wants
 * played. Load or Serialize fills both sets and connects to the manager's signals; from then on
 * each context change rebuilds the children. The Refresh methods add what the sound layer gained
 * later, without touching resources already there.
 */
#include <ozm_tavik/SoundLoader.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/SequenceResource.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/PathObject.h>
#include <base/Serializer.h>
#include <base/UnknownFormat.h>

#include <cstring>
#include <vector>

namespace tavik {

const ozm_base::Class SoundLoader::ms_class("SoundLoader", &Resource::ms_class, 0, nullptr);

namespace {

// The file name of a listed path, after its last "/".
std::string BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

SoundLoader::SoundLoader()
{
    m_ContextSlot.Set(this, &SoundLoader::ContextChange);
    m_BeforeContextSlot.Set(this, &SoundLoader::OnBeforeContextChange);
}

SoundLoader::~SoundLoader()
{
    // The sound resources belong to the loader's own table, not to its
    // children: they leave the children before the tree destroys those.
    ReleaseSoundChildren();
}

Resource* SoundLoader::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<SoundLoader>(serializer);
}

SoundLoader* SoundLoader::AttachToContext(Context* context)
{
    if (!context)
        return nullptr;
    // Loads through a made-up entry, since Load takes the resource name from parameter 1. The
    // unique_ptr destroys the loader if the context refuses it and lets go only after it was
    // accepted.
    auto loader = std::make_unique<SoundLoader>();
    oxa::ParsedEntry entry(nullptr);
    entry.AddParameter(ResourceName());
    entry.AddParameter("sound");
    loader->Load(&entry, context);
    if (!context->AddResource(loader.get()))
        return nullptr;
    return loader.release();
}

// Reports success even when no sound or sequence was found; skipped files show up as warnings
// only.
bool SoundLoader::Load(oxa::ParsedEntry* entry, Context*)
{
    if (entry && entry->GetParameterCount() > 1)
        SetName(entry->GetParameter(1));
    LoadContents();
    return true;
}

void SoundLoader::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    if (serializer.IsReading())
        LoadContents();
}

void SoundLoader::LoadContents()
{
    // Disconnecting first lets the contents be loaded again without linking a slot twice.
    m_ContextSlot.Disconnect();
    m_BeforeContextSlot.Disconnect();
    // Without a sound layer there are no sounds; the sequences still load.
    if (snd::Manager* manager = snd::Manager::GetActive()) {
        manager->GetContextChangeSignal().Connect(m_ContextSlot);
        manager->GetBeforeContextChangeSignal().Connect(m_BeforeContextSlot);
        LoadSounds(manager->GetLoader());
    }
    // The container is made once and kept, so loading again adds to it.
    if (!m_Sequences) {
        m_Sequences = ContainerResource::Create();
        m_Sequences->SetName("sequence");
        AddResource(m_Sequences);
    }
    LoadSequences();
}

void SoundLoader::LoadSounds(snd::SoundLoader& sounds)
{
    oxa::List<oxa::PathObject> files;
    oxa::FileManager::Instance().GetFileList("/sound/*.snd", files);
    for (const oxa::PathObject& file : files) {
        std::string name = BaseName(file.GetVirtualPath());
        // Only the last extension goes: "wind.loop.snd" becomes "wind.loop".
        if (const size_t dot = name.rfind('.'); dot != std::string::npos)
            name.resize(dot);
        // Cutting a longer name would load another description, or none.
        if (name.size() > kMaxSoundName) {
            TAVIK_WARNING("SoundLoader::Load: the sound description \"%s\" has a name longer than %u characters; it "
                          "is skipped.",
                          file.GetVirtualPath(), unsigned(kMaxSoundName));
            continue;
        }
        sounds.Load(name.c_str());
    }
    // Goes through everything the sound layer holds, not just the files loaded above. Names
    // already in the table are passed over, because MakeSound would replace, and so destroy, their
    // resource. New resources do not become children yet; ContextChange decides that.
    for (auto it = sounds.Begin(); it != sounds.End(); ++it) {
        if (it->second && !it->second->GetName().empty() && !FindSound(it->second->GetName().c_str()))
            MakeSound(it->second->GetName().c_str(), it->second);
    }
}

void SoundLoader::LoadSequences()
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    if (!files.DirectoryExists(kSequenceFolder))
        return;
    oxa::List<oxa::PathObject> listed;
    files.GetFileList("/sound/sequence/*.seq", listed);
    for (const oxa::PathObject& file : listed) {
        const std::string path = kSequenceFolder + BaseName(file.GetVirtualPath());
        // Failures are caught per file, so one bad sequence does not keep the rest from loading. A
        // null result without an exception is skipped silently.
        std::unique_ptr<snd::Sequence> sequence;
        try {
            sequence.reset(snd::Sequence::LoadFromFile(path.c_str()));
        } catch (const oxa::Exception& error) {
            TAVIK_WARNING("SoundLoader::Load: the sequence \"%s\" cannot be read (%s); it is skipped.", path.c_str(),
                          error.GetReason());
        } catch (const UnknownFormat&) {
            TAVIK_WARNING("SoundLoader::Load: the sequence \"%s\" is no sequence file; it is skipped.", path.c_str());
        }
        if (!sequence)
            continue;
        // Copied before the sequence is moved into the resource, as the warning below still needs
        // the name. A refused resource is destroyed at the end of the pass, together with the
        // sequence it owns.
        const std::string name = sequence->GetName();
        auto resource = std::make_unique<SequenceResource>(name.c_str(), std::move(sequence));
        if (m_Sequences->AddResource(resource.get()))
            resource.release();
        else
            TAVIK_WARNING("SoundLoader::Load: a second sequence named \"%s\" (%s) is skipped.", name.c_str(),
                          path.c_str());
    }
}

// The table owns the resource, and the returned pointer lasts until the entry is removed or
// replaced. Check FindSound first, since an equal name overwrites the old entry.
SoundResource* SoundLoader::MakeSound(const char* name, snd::Sound* sound)
{
    auto resource = std::make_unique<SoundResource>(name, sound);
    SoundResource* made = resource.get();
    m_Sounds[name] = std::move(resource);
    return made;
}

SoundResource* SoundLoader::FindSound(const char* name) const
{
    const auto found = m_Sounds.find(name ? name : "");
    return found != m_Sounds.end() ? found->second.get() : nullptr;
}

void SoundLoader::Unload()
{
    for (auto& [name, sound] : m_Sounds)
        sound->Unload();
    if (m_Sequences)
        m_Sequences->Unload();
}

void SoundLoader::ReleaseSoundChildren()
{
    for (auto& [name, sound] : m_Sounds) {
        // Sounds the current context does not want are no children and are passed over; the table
        // keeps all of them either way.
        if (sound->GetParent() == this)
            RemoveResource(sound.get());
    }
}

void SoundLoader::BeforeContextChange()
{
    for (auto& [name, sound] : m_Sounds) {
        snd::Sound* played = sound->GetSound();
        // Stops what does not ask to be played before the context switches; the children are left
        // alone until ContextChange.
        if (played && !played->RequestPlay())
            played->StopNow();
    }
}

void SoundLoader::OnBeforeContextChange(uint32_t, uint32_t, uint32_t)
{
    BeforeContextChange();
}

// Rebuilds the children from nothing: all sounds leave, then those that ask to be played come
// back. If of two sounds only the first asks, it is initialised when needed and added, while the
// second is stopped and stays in the table alone.
void SoundLoader::ContextChange(uint32_t, uint32_t, uint32_t)
{
    ReleaseSoundChildren();
    for (auto& [name, sound] : m_Sounds) {
        snd::Sound* played = sound->GetSound();
        if (!played)
            continue;
        if (played->RequestPlay()) {
            if (!played->IsInit())
                played->Init();
            AddResource(sound.get());
        } else {
            played->StopNow();
        }
    }
}

void SoundLoader::RefreshSoundResource()
{
    snd::Manager* manager = snd::Manager::GetActive();
    if (!manager)
        return;
    snd::SoundLoader& sounds = manager->GetLoader();
    for (auto it = sounds.Begin(); it != sounds.End(); ++it) {
        snd::Sound* sound = it->second;
        if (!sound || sound->GetName().empty() || FindSound(sound->GetName().c_str()))
            continue;
        SoundResource* resource = MakeSound(sound->GetName().c_str(), sound);
        // A sound added since the last context change has not been through one here, so it is put
        // into the current context before RequestPlay is asked. The order of these two calls
        // matters.
        sound->ChangeContext(manager->GetCurrentContext(), 1.0f, false);
        if (sound->RequestPlay())
            AddResource(resource);
    }
}

void SoundLoader::RefreshSequenceResource()
{
    snd::Manager* manager = snd::Manager::GetActive();
    if (!manager || !m_Sequences)
        return;
    for (const auto& [name, sequence] : manager->GetLoader().GetSequenceMap()) {
        if (!sequence || m_Sequences->FindResource(name.c_str()))
            continue;
        // The sound layer keeps its sequence: the resource only names it.
        auto resource = std::make_unique<SequenceResource>(name.c_str(), sequence);
        // If the container refuses the resource, only the wrapper is destroyed, as it does not own
        // the sequence.
        if (m_Sequences->AddResource(resource.get()))
            resource.release();
    }
}

void SoundLoader::RemoveSound(SoundResource* sound)
{
    if (!sound)
        return;
    const auto found = m_Sounds.find(sound->GetName());
    // The pointer has to match too: another resource of the same name must not remove the one in
    // the table.
    if (found == m_Sounds.end() || found->second.get() != sound)
        return;
    // Has to come before the erase, which destroys the resource; as a child it would leave a
    // dangling pointer behind. The caller's pointer is invalid afterwards.
    if (sound->GetParent() == this)
        RemoveResource(sound);
    m_Sounds.erase(found);
}

void SoundLoader::RemoveSequence(SequenceResource* sequence)
{
    // Deleted only once the container has given it up; a sequence it does not hold is left alone.
    // An owned snd::Sequence goes with the resource, a held one stays with the sound layer.
    if (sequence && m_Sequences && m_Sequences->RemoveResource(sequence))
        delete sequence;
}

std::string SoundLoader::SoundtrackName(const char* fileName)
{
    // The folder is cut first, so a dot in a folder name cannot shorten the result:
    // "clips.hd/intro.avi" gives "intro".
    std::string name = BaseName(fileName ? fileName : "");
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

void SoundLoader::OnVideoLoad(Video* video)
{
    if (!video)
        return;
    // A video file "intro.avi" looks for "shared.sound.intro". If nothing is found there, or a
    // resource of another type, the video's sound is left as it was.
    const std::string path = "shared.sound." + SoundtrackName(video->FileName());
    Resource* found = Resource::GetResource(path.c_str());
    if (found && found->IsInstanceOf(SoundResource::GetStaticType()))
        video->Sound(static_cast<SoundResource*>(found));
}

} // namespace tavik
