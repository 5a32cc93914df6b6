/*
 * Plays a set of families together, pass after pass, with a volume, speed factor and loop count
 * drawn from initial values. PlaySequence starts the families and enables the frame slot;
 * OnDoFrame then advances them and, when none is playing, starts the next pass or stops and emits
 * m_Ended. The sequence owns its sounds, families and initial values. Init comes after these are
 * added, since it loads the bank set and then initialises them.
 */
#include <ozm_snd/Familly.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>

#include <cstdio>

namespace snd {
namespace {

constexpr size_t kSequenceTraceSize = 256;
constexpr float kVolumeMin = -96.0f;
constexpr float kVolumeMax = 0.0f;

std::string BankSetName(const std::string& name) { return "Sequence_" + name; }

} // namespace

Sequence* Sequence::ms_loading_sequence = nullptr;

Sequence::Sequence() : Sequence("") {}

Sequence::Sequence(const char* name)
    : m_Name(name ? name : ""), m_InitVolume(new InitValueConst<float>(0.0f)),
      m_InitSpeedFactor(new InitValueConst<float>(1.0f)), m_InitNbLoop(new InitValueConst<int32_t>(-1)),
      m_FrameSlot(this, &Sequence::OnDoFrame)
{
    if (Manager* manager = Manager::GetActive())
        manager->GetFrameSignal().Connect(m_FrameSlot, 0, false);
}

Sequence::~Sequence()
{
    // No frame may reach the sequence while it is taken apart. Families go before sounds because
    // their sound lists point to sounds that the sequence owns.
    m_FrameSlot.Disconnect();
    ClearFamilly();
    ClearSound();
    delete m_InitVolume;
    delete m_InitSpeedFactor;
    delete m_InitNbLoop;
    if (ms_loading_sequence == this)
        ms_loading_sequence = nullptr;
    // The bank set goes at the next commit.
    if (Manager* manager = Manager::GetActive())
        manager->UnLoadBankSet(BankSetName(m_Name).c_str());
}

void Sequence::Init()
{
    if (m_Initialized)
        return;
    if (Manager* manager = Manager::GetActive()) {
        manager->LoadBankSet(BankSetName(m_Name).c_str());
        manager->CommitBankSet();
    }
    for (auto& entry : m_Sounds)
        entry.second->Init();
    for (Familly* familly : m_Famillies)
        familly->Init();
    ParamShuffle();
    m_Initialized = true;
}

void Sequence::ParamShuffle()
{
    // An initial value can be null after loading; the value held before then stays.
    if (m_InitVolume)
        m_InitVolume->GetValue(m_Volume);
    if (m_InitSpeedFactor)
        m_InitSpeedFactor->GetValue(m_SpeedFactor);
    if (m_InitNbLoop)
        m_InitNbLoop->GetValue(m_NbLoop);
    m_Loop = 0;
    m_State = kReady;
    m_Time = 0;
}

void Sequence::PlaySequence()
{
    if (m_State == kPlaying)
        return;
    // Parameters are drawn again here after a stop. OnDoFrame sets kReady before a new pass
    // instead, so that pass keeps its volume, speed factor and m_Loop.
    if (m_State == kStopped)
        ParamShuffle();
    char text[64];
    std::snprintf(text, sizeof(text), "Play Sequence: vol %.2f DB", m_Volume);
    Trace(text);
    m_VolumeAi = 0.0f;
    m_Glide = false;
    m_State = kPlaying;
    m_FrameSlot.Enable();
    for (Familly* familly : m_Famillies)
        familly->PlayFamilly(m_Loop);
}

void Sequence::StopSequence() { Stop(nullptr, 0.0f, 0.0f); }

void Sequence::StopSequenceForceFade(const std::string& name, float fadeOthers, float fadeNamed)
{
    Stop(&name, fadeOthers, fadeNamed);
}

void Sequence::Stop(const std::string* name, float fadeOthers, float fadeNamed)
{
    if (m_State != kPlaying)
        return;
    Trace("Stop Sequence");
    m_State = kStopped;
    m_FrameSlot.Disable();
    for (Familly* familly : m_Famillies) {
        if (name)
            familly->StopFamillyForceFade(*name, fadeOthers, fadeNamed);
        else
            familly->StopFamilly();
    }
}

void Sequence::SetVolumeAiSequence(float target, uint32_t durationMs)
{
    // The glide starts from the current volume, so a new target given midway takes over without a
    // jump.
    m_GlideStart = m_VolumeAi;
    m_GlideDelta = target - m_GlideStart;
    m_GlideElapsed = 0;
    m_GlideDuration = static_cast<int32_t>(durationMs);
    m_Glide = true;
}

void Sequence::OnDoFrame(uint32_t elapsedMs, uint32_t /*frameNumber*/)
{
    if (m_Paused)
        return;
    m_Time += elapsedMs;
    for (Familly* familly : m_Famillies)
        familly->OnDoFrame(elapsedMs);

    bool anyPlaying = false;
    for (const Familly* familly : m_Famillies)
        anyPlaying = anyPlaying || familly->IsPlaying();
    if (!anyPlaying) {
        // -1 repeats without end. Otherwise m_NbLoop counts the repeats after the first pass: with
        // 2, m_Loop goes 0, 1, 2 and the sequence plays three times.
        if (m_NbLoop == -1 || m_Loop < m_NbLoop) {
            ++m_Loop;
            m_State = kReady;
            Trace("Loop Sequence");
            PlaySequence();
        } else {
            StopSequence();
            // A listener may delete the sequence: nothing of it is used after.
            m_Ended.Emit();
            return;
        }
    }

    if (m_Glide) {
        m_GlideElapsed += static_cast<int32_t>(elapsedMs);
        // A glide from 0 to -20 over 1000 ms stands at -5 after 250 ms. A duration of 0 fails this
        // test at once, which jumps to the target and avoids a division by zero.
        if (m_GlideElapsed < m_GlideDuration) {
            m_VolumeAi = m_GlideStart + m_GlideDelta * static_cast<float>(m_GlideElapsed) /
                                            static_cast<float>(m_GlideDuration);
        } else {
            m_VolumeAi = m_GlideStart + m_GlideDelta;
            m_Glide = false;
        }
        // Volumes outside -96 to 0 are cut: a glide to 6 ends at 0.
        if (m_VolumeAi < kVolumeMin)
            m_VolumeAi = kVolumeMin;
        if (m_VolumeAi > kVolumeMax)
            m_VolumeAi = kVolumeMax;
    }
}

void Sequence::Trace(const char* text) const
{
    if (!Manager::GetTracer())
        return;
    char line[kSequenceTraceSize];
    std::snprintf(line, sizeof(line), "[%06.2f] {%s}  %s\n", static_cast<double>(m_Time) * 0.001, m_Name.c_str(),
                  text);
    Manager::Trace(line);
}

Familly* Sequence::GetFamilly(const char* name) const
{
    for (Familly* familly : m_Famillies) {
        if (name && familly->GetName() == name)
            return familly;
    }
    return nullptr;
}

void Sequence::AddFamilly(Familly* familly)
{
    if (!familly)
        return;
    m_Famillies.push_back(familly);
    // A new family still needs its Init, so the next Sequence::Init must not return early.
    m_Initialized = false;
}

void Sequence::AddSound(Sound* sound)
{
    if (!sound)
        return;
    // A new name gets a null entry, which is harmless to delete. Another sound of the same name is
    // deleted and replaced, while adding the same sound twice keeps it.
    Sound*& entry = m_Sounds[sound->GetName()];
    if (entry != sound)
        delete entry;
    entry = sound;
}

Sound* Sequence::GetSound(const char* name) const
{
    const auto found = m_Sounds.find(name ? name : "");
    return found != m_Sounds.end() ? found->second : nullptr;
}

void Sequence::ClearSound()
{
    // The map is emptied before the sounds are deleted, so code run from their destructors cannot
    // look up a sound that is already gone.
    SoundMap sounds;
    sounds.swap(m_Sounds);
    for (auto& entry : sounds)
        delete entry.second;
}

void Sequence::ClearFamilly()
{
    FamillyList famillies;
    famillies.swap(m_Famillies);
    for (Familly* familly : famillies)
        delete familly;
    m_Initialized = false;
}

} // namespace snd
