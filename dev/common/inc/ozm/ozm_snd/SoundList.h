#pragma once

#include <ozm_snd/Loadable.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace snd {

class Sequence;
class Sound;

// The sounds a family picks from; the sounds belong to the sequence.
class SoundList : public Loadable {
public:
    using List = std::vector<Sound*>;

    SoundList() = default;
    explicit SoundList(Sequence* sequence) : m_Sequence(sequence) {}

    void Insert(Sound* sound) { m_Sounds.push_back(sound); }
    void Clear() { m_Sounds.clear(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_Sounds.size()); }
    List::const_iterator Begin() const { return m_Sounds.begin(); }
    List::const_iterator End() const { return m_Sounds.end(); }
    const List& GetList() const { return m_Sounds; }
    // Initialises every sound not yet initialised.
    void Init();
    Sequence* GetSequence() const { return m_Sequence; }
    void SetSequence(Sequence* sequence) { m_Sequence = sequence; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

private:
    List m_Sounds;
    Sequence* m_Sequence = nullptr;
};

// The order in which a family takes its sounds for one pass.
class ListPicker {
public:
    enum EType : uint32_t { kInOrder = 0, kRandom = 1, kShuffle = 2 };

    bool IsEmpty() const { return m_Queue.empty(); }
    // Removes and returns the next sound; null when none is left.
    Sound* GetNext();
    // In order; random with repetition (as many draws as sounds); or a
    // random permutation.
    void Reset(EType type, const SoundList& list);

private:
    std::deque<Sound*> m_Queue;
};

} // namespace snd
