/*
 * Writes and reads sequences, families, sound lists and rules, with one function per class for
 * both directions. A sequence stores its sounds, then its families, and each family stores its
 * sound list and rules. Lists and rules store names instead of pointers. While families are read,
 * a static pointer gives the sequence being loaded; the nested objects take it from there, and
 * sound lists look up their sounds through it.
 */
#include "../sound/Report.h"
#include "Fields.h"

#include <ozm_snd/Familly.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundList.h>

#include <memory>

namespace snd {
namespace {

constexpr uint32_t kFirstVersionWithEdgeWaits = 4;

// Points the loading sequence at a sequence while its families are read, and
// back at nothing however the reading ends.
class LoadingSequence {
public:
    explicit LoadingSequence(Sequence* sequence) { Sequence::ms_loading_sequence = sequence; }
    // Loads do not nest: this sets null and does not bring back an earlier sequence.
    ~LoadingSequence() { Sequence::ms_loading_sequence = nullptr; }
    LoadingSequence(const LoadingSequence&) = delete;
    LoadingSequence& operator=(const LoadingSequence&) = delete;
};

// Replaces an owned initial value through its setter when reading.
template <class T, class Owner>
void InitPointer(oxa::Serializer& serializer, const char* label, Owner& owner, T* (Owner::*get)() const,
                 void (Owner::*set)(T*), const char* expected)
{
    // Pointer changes this local copy, so the owner keeps its old object until the setter receives
    // the new one, and an exception in between leaves the owner as it was. A stored null reaches
    // the setter as null.
    T* value = (owner.*get)();
    fields::Pointer(serializer, label, value, expected);
    if (serializer.IsReading())
        (owner.*set)(value);
}

} // namespace

void Sequence::Serialize(oxa::Serializer& serializer)
{
    fields::NamedText(serializer, "Name", m_Name);
    InitPointer(serializer, "InitVolume", *this, &Sequence::GetInitVolume, &Sequence::SetInitVolume,
                "snd::InitValue<oxaF32>");
    InitPointer(serializer, "InitNbLoop", *this, &Sequence::GetInitNbLoop, &Sequence::SetInitNbLoop,
                "snd::InitValue<oxaS32>");
    InitPointer(serializer, "InitSpeedFactor", *this, &Sequence::GetInitSpeedFactor, &Sequence::SetInitSpeedFactor,
                "snd::InitValue<oxaF32>");

    // Sounds come before families because each sound list finds its sounds by name in m_Sounds as
    // it is read.
    const uint32_t sounds = fields::Count(serializer, "SoundCount", static_cast<uint32_t>(m_Sounds.size()));
    if (serializer.IsWriting()) {
        for (auto& entry : m_Sounds) {
            serializer.Identify("Sound");
            fields::SaveTagged(serializer, *entry.second);
        }
    } else {
        for (uint32_t i = 0; i < sounds; ++i)
            AddSound(fields::LoadTagged<Sound>(serializer, "snd::Sound"));
    }

    LoadingSequence loading(this);
    const uint32_t famillies =
        fields::Count(serializer, "FamillyCount", static_cast<uint32_t>(m_Famillies.size()));
    if (serializer.IsWriting()) {
        for (Familly* familly : m_Famillies)
            fields::SaveTagged(serializer, *familly);
        return;
    }
    for (uint32_t i = 0; i < famillies; ++i)
        AddFamilly(fields::LoadTagged<Familly>(serializer, "snd::Familly"));
}

void Familly::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading())
        SetParent(Sequence::GetLoadingSequence());
    fields::NamedText(serializer, "Name", m_Name);
    serializer.Identify("SoundList");
    serializer.Begin();
    m_SoundList.Serialize(serializer);
    serializer.End();
    serializer.Identify("PickerType");
    serializer.Serialize(m_PickerType);
    serializer.Identify("SyncOnFamilly");
    serializer.Serialize(m_Sync);
    // On reading, the flag has just been loaded and decides whether a name follows; without it
    // m_SyncName is left alone.
    if (m_Sync)
        fields::NamedText(serializer, "SyncOnFamillyName", m_SyncName);

    InitPointer(serializer, "InitVolume", *this, &Familly::GetInitVolume, &Familly::SetInitVolume,
                "snd::InitValue<oxaF32>");
    InitPointer(serializer, "InitNbLoop", *this, &Familly::GetInitNbLoop, &Familly::SetInitNbLoop,
                "snd::InitValue<oxaS32>");
    // On reading, version 3 holds just InitWaitTime, and both edge waits become a constant 0.
    // Writing at such a version leaves the edge waits out.
    const bool edgeWaits = serializer.GetVersion() >= kFirstVersionWithEdgeWaits;
    if (edgeWaits)
        InitPointer(serializer, "InitWaitTimeBegin", *this, &Familly::GetInitWaitTimeBegin,
                    &Familly::SetInitWaitTimeBegin, "snd::InitValue<oxaF32>");
    InitPointer(serializer, "InitWaitTime", *this, &Familly::GetInitWaitTime, &Familly::SetInitWaitTime,
                "snd::InitValue<oxaF32>");
    if (edgeWaits)
        InitPointer(serializer, "InitWaitTimeEnd", *this, &Familly::GetInitWaitTimeEnd, &Familly::SetInitWaitTimeEnd,
                    "snd::InitValue<oxaF32>");
    else if (serializer.IsReading()) {
        SetInitWaitTimeBegin(new InitValueConst<float>(0.0f));
        SetInitWaitTimeEnd(new InitValueConst<float>(0.0f));
    }

    const uint32_t rules = fields::Count(serializer, "RulesSize", static_cast<uint32_t>(m_Rules.size()));
    if (serializer.IsWriting()) {
        for (Rules* rule : m_Rules)
            fields::SaveTagged(serializer, *rule);
        return;
    }
    for (Rules* rule : m_Rules)
        delete rule;
    // Cleared before loading, so an exception in the loop below leaves no deleted pointers behind.
    m_Rules.clear();
    // LoadTagged accepts any class derived from Rules. A family rule gets just a name here and
    // finds its family in Init, since that family may come later in the file.
    for (uint32_t i = 0; i < rules; ++i)
        m_Rules.push_back(fields::LoadTagged<Rules>(serializer, "rule"));
    m_Initialized = false;
}

void SoundList::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading())
        m_Sequence = Sequence::GetLoadingSequence();
    const uint32_t count = fields::Count(serializer, "ListSize", Size());
    if (serializer.IsWriting()) {
        for (Sound* sound : m_Sounds) {
            // A null entry is written as an empty name, so the number of names still matches
            // ListSize.
            std::string name = sound ? sound->GetName() : std::string();
            fields::NamedText(serializer, "SoundName", name);
        }
        return;
    }
    m_Sounds.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        fields::NamedText(serializer, "SoundName", name);
        Sound* sound = m_Sequence ? m_Sequence->GetSound(name.c_str()) : nullptr;
        // The name has been read by now, so an unknown sound does not shift what follows. It is
        // reported and dropped: of three stored names with one unknown, the list keeps two.
        if (sound)
            m_Sounds.push_back(sound);
        else
            ReportDataFault("Sound sequence %s: a sound list names the sound \"%s\", which it does not hold\n",
                            m_Sequence ? m_Sequence->GetName().c_str() : "(none)", name.c_str());
    }
}

void FamillyRule::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading())
        SetSequence(Sequence::GetLoadingSequence());
    // Writing goes through the same copy and sets the condition back to its own value.
    bool condition = GetCondition();
    serializer.Identify("Condition");
    serializer.Serialize(condition);
    SetCondition(condition);
    fields::NamedText(serializer, "FamillyName", m_FamillyName);
}

} // namespace snd
