#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <algorithm>

namespace snd {

SoundLoader::SoundLoader() = default;

SoundLoader::~SoundLoader() { Unload(); }

void SoundLoader::AddSound(Sound* sound)
{
    if (!sound)
        return;
    m_Loaded = true;
    const auto held = m_Sounds.find(sound->GetName());
    if (held != m_Sounds.end() && held->second != sound) {
        // The sound replaced leaves the index and its contexts but stays
        // the loader's until Unload: whoever took it from the loader before
        // (the framework wraps every loaded sound in a resource of its own)
        // still holds it, and a later file may name a sound again.
        Sound* replaced = held->second;
        Unindex(replaced);
        m_Replaced.emplace_back(replaced);
    }
    m_Sounds[sound->GetName()] = sound;
    if (sound->IsPlaced()) {
        for (const auto& setting : sound->GetSettingMap())
            m_ContextLists[setting.first].push_back(sound);
    }
}

void SoundLoader::RemoveSound(Sound* sound)
{
    if (!sound)
        return;
    Unindex(sound);
    delete sound;
}

void SoundLoader::Unindex(Sound* sound)
{
    const auto found = m_Sounds.find(sound->GetName());
    if (found != m_Sounds.end() && found->second == sound)
        m_Sounds.erase(found);
    for (auto& list : m_ContextLists)
        list.second.erase(std::remove(list.second.begin(), list.second.end(), sound), list.second.end());
}

Sound* SoundLoader::GetSound(const char* name) const
{
    const auto found = m_Sounds.find(name ? name : "");
    return found != m_Sounds.end() ? found->second : nullptr;
}

void SoundLoader::Unload()
{
    if (!m_Loaded)
        return;
    m_ContextLists.clear();
    m_CurrentNodeList = nullptr;
    SoundMap sounds;
    sounds.swap(m_Sounds);
    for (auto& entry : sounds)
        delete entry.second;
    m_Replaced.clear();
    SequenceMap sequences;
    sequences.swap(m_Sequences);
    for (auto& entry : sequences)
        delete entry.second;
    m_Loaded = false;
}

void SoundLoader::AddSequence(Sequence* sequence)
{
    if (!sequence)
        return;
    // Held sequences count as loaded, as sounds do, so that Unload frees them.
    m_Loaded = true;
    Sequence*& entry = m_Sequences[sequence->GetName()];
    if (entry && entry != sequence)
        delete entry;
    entry = sequence;
}

void SoundLoader::RemoveSequence(Sequence* sequence)
{
    if (!sequence)
        return;
    const auto found = m_Sequences.find(sequence->GetName());
    if (found == m_Sequences.end() || found->second != sequence)
        return;
    m_Sequences.erase(found);
    delete sequence;
}

Sequence* SoundLoader::GetSequence(const char* name) const
{
    const auto found = m_Sequences.find(name ? name : "");
    return found != m_Sequences.end() ? found->second : nullptr;
}

template <class Action>
void SoundLoader::ForCurrentAndNext(const Context& context, Action action)
{
    // Copies: a sound's listeners may add or remove sounds while it changes.
    if (m_CurrentNodeList) {
        const SoundList sounds = *m_CurrentNodeList;
        for (Sound* sound : sounds)
            action(*sound);
    }
    const auto found = m_ContextLists.find(context);
    if (found == m_ContextLists.end())
        return;
    m_CurrentNodeList = &found->second;
    const SoundList sounds = found->second;
    for (Sound* sound : sounds)
        action(*sound);
}

void SoundLoader::ChangeContext(const Context& context, bool before)
{
    const float transition = m_TransitionTime;
    if (context.IsNoNode()) {
        for (auto& entry : m_Sounds)
            entry.second->ChangeContext(context, transition, before);
    }
    ForCurrentAndNext(context, [&](Sound& sound) { sound.ChangeContext(context, transition, before); });
}

void SoundLoader::StopSoundNode(const Context& context)
{
    ForCurrentAndNext(context, [](Sound& sound) { sound.StopNow(); });
}

void SoundLoader::SoundSendSignal(bool send)
{
    for (auto& entry : m_Sounds)
        entry.second->SendSignal(send);
}

} // namespace snd
