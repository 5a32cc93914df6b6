/*
 * Turns a sound list into a queue of sounds: Reset fills the queue in the chosen order, and
 * GetNext takes one from its front or returns null once it is empty. The queue holds bare pointers
 * and owns no sound.
 */
#include <ozm_snd/Randomize.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundList.h>

namespace snd {

void SoundList::Init()
{
    for (Sound* sound : m_Sounds) {
        if (sound && !sound->IsInit())
            sound->Init();
    }
}

Sound* ListPicker::GetNext()
{
    if (m_Queue.empty())
        return nullptr;
    Sound* sound = m_Queue.front();
    m_Queue.pop_front();
    return sound;
}

void ListPicker::Reset(EType type, const SoundList& list)
{
    m_Queue.clear();
    const SoundList::List& sounds = list.GetList();
    const uint32_t count = list.Size();
    switch (type) {
    // Draws with replacement: three sounds give three draws, such as A, A, C, and some may be
    // missing.
    case kRandom:
        for (uint32_t i = 0; i < count; ++i)
            m_Queue.push_back(sounds[DrawIndex(count)]);
        break;
    case kShuffle: {
        // Draws from a shrinking copy, so each entry comes exactly once.
        SoundList::List remaining = sounds;
        while (!remaining.empty()) {
            const uint32_t index = DrawIndex(static_cast<uint32_t>(remaining.size()));
            m_Queue.push_back(remaining[index]);
            remaining.erase(remaining.begin() + index);
        }
        break;
    }
    default:
        m_Queue.assign(sounds.begin(), sounds.end());
        break;
    }
}

} // namespace snd
