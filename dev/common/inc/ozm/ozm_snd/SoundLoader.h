#pragma once

#include <ozm_snd/Context.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace snd {

class Sequence;
class Sound;

// Holds every loaded sound (owned) and routes the framework's context changes
// to the sounds placed in the contexts concerned.
class SoundLoader {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using SoundMap = std::map<std::string, Sound*>;
    using SequenceMap = std::map<std::string, Sequence*>;
    using SoundList = std::vector<Sound*>;
    using ContextMap = std::map<Context, SoundList>;

    static constexpr uint32_t ms_archive_version = 4;
    static uint32_t GetArchiveVersion() { return ms_archive_version; }

    // Out of line, where a sound is a complete type: the members' clean-up
    // needs it.
    SoundLoader();
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;
    ~SoundLoader();

    // Reads "/sound/<name>.snd" when it exists (a missing file is no error)
    // and counts as loaded either way.
    void Load(const char* name);
    // Writes the sounds of one group to "/sound/<name>.snd"; nothing before
    // the first Load or AddSound.
    void Save(const char* name, uint16_t groupId);

    // Takes ownership. A sound of the same name already held is replaced: it
    // leaves the index and its contexts and is deleted by Unload, so that
    // whoever took it before still holds a sound.
    void AddSound(Sound* sound);
    void RemoveSound(Sound* sound);
    Sound* GetSound(const char* name) const;
    uint32_t GetSoundNb() const { return static_cast<uint32_t>(m_Sounds.size()); }
    SoundMap::const_iterator Begin() const { return m_Sounds.begin(); }
    SoundMap::const_iterator End() const { return m_Sounds.end(); }
    // Takes ownership; a sequence of the same name already held is deleted.
    void AddSequence(Sequence* sequence);
    // Takes it out and deletes it.
    void RemoveSequence(Sequence* sequence);
    Sequence* GetSequence(const char* name) const;
    const SequenceMap& GetSequenceMap() const { return m_Sequences; }
    uint32_t GetSequenceNb() const { return static_cast<uint32_t>(m_Sequences.size()); }
    bool IsLoaded() const { return m_Loaded; }

    void SetTransitionTime(float seconds) { m_TransitionTime = seconds; }
    float SetTransitionTime() const { return m_TransitionTime; }

    void Unload();
    void ChangeContext(const Context& context, bool before);
    void StopSoundNode(const Context& context);
    void SoundSendSignal(bool send);

    // The sounds placed in the context last entered, or null.
    const SoundList* GetCurrentNodeList() const { return m_CurrentNodeList; }

private:
    template <class Action>
    void ForCurrentAndNext(const Context& context, Action action);
    // Takes the sound out of the index and the context lists.
    void Unindex(Sound* sound);

    SequenceMap m_Sequences;
    float m_TransitionTime = 2.0f;
    bool m_Loaded = false;
    ContextMap m_ContextLists;
    SoundMap m_Sounds;
    // The sounds replaced by a sound of their name, owned until Unload.
    std::vector<std::unique_ptr<Sound>> m_Replaced;
    SoundList* m_CurrentNodeList = nullptr;
};

} // namespace snd
