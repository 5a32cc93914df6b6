/*
 * Plays the sounds of a list one after another, with waits before, between and after them,
 * optional rules, loops and synchronisation with another family. Init resolves names, PlayFamilly
 * draws fresh values and starts, and OnDoFrame then moves the play state along until the loops run
 * out or StopFamilly is called. A sound that ends leads to a wait, and the end of that wait leads
 * to the next sound, the closing wait or a new loop. Volume and waiting speed follow the parent
 * sequence.
 */
#include <ozm_snd/Familly.h>
#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Sound.h>

#include <cstdio>

namespace snd {
namespace {

constexpr size_t kTraceSize = 256;

} // namespace

Familly::Familly() : Familly("", ListPicker::kInOrder, nullptr) {}

// By default a family plays its list once, with one second between sounds and no wait before or
// after.
Familly::Familly(const char* name, ListPicker::EType pickerType, Sequence* parent)
    : m_Name(name ? name : ""), m_SoundList(parent), m_PickerType(pickerType),
      m_InitVolume(new InitValueConst<float>(0.0f)), m_InitNbLoop(new InitValueConst<int32_t>(0)),
      m_InitWaitTimeBegin(new InitValueConst<float>(0.0f)), m_InitWaitTime(new InitValueConst<float>(1.0f)),
      m_InitWaitTimeEnd(new InitValueConst<float>(0.0f)), m_Parent(parent), m_SyncSlot(this, &Familly::OnSyncFamilly)
{
}

// The family owns its rules and the five value objects.
Familly::~Familly()
{
    for (Rules* rule : m_Rules)
        delete rule;
    delete m_InitVolume;
    delete m_InitNbLoop;
    delete m_InitWaitTimeBegin;
    delete m_InitWaitTime;
    delete m_InitWaitTimeEnd;
}

void Familly::SyncOnFamillyName(const char* name)
{
    m_Sync = true;
    m_SyncName = name ? name : "";
    // Forces the next Init to look the name up again, as the link to the followed family is made
    // there.
    m_Initialized = false;
}

// Only the name is kept, not the pointer; a null family gives an empty name.
void Familly::SyncOnFamilly(Familly* familly) { SyncOnFamillyName(familly ? familly->GetName().c_str() : ""); }

void Familly::Init()
{
    if (m_Initialized)
        return;
    m_SoundList.Init();
    if (m_Sync) {
        m_SyncFamilly = m_Parent ? m_Parent->GetFamilly(m_SyncName.c_str()) : nullptr;
        // Each start of a sound in the followed family reaches m_SyncSlot. When the name is not
        // found, the slot is disconnected so that an earlier link does not linger.
        if (m_SyncFamilly)
            m_SyncFamilly->GetSoundStartedSignal().Connect(m_SyncSlot);
        else
            m_SyncSlot.Disconnect();
    }
    for (Rules* rule : m_Rules)
        rule->Init();
    ParamShuffle();
    m_Initialized = true;
}

// Brings the family back to its starting point: a refilled picker, newly drawn volume and loop
// count, and all timers at zero.
void Familly::ParamShuffle()
{
    m_Picker.Reset(static_cast<ListPicker::EType>(m_PickerType), m_SoundList);
    if (m_InitVolume) {
        m_InitVolume->Reset();
        m_InitVolume->GetValue(m_Volume);
    }
    if (m_InitNbLoop) {
        m_InitNbLoop->Reset();
        m_InitNbLoop->GetValue(m_NbLoop);
        m_InitNbLoop->Reset();
    }
    m_WaitBegin = m_WaitTime = m_WaitEnd = 0.0f;
    m_Loop = 0;
    m_Elapsed = 0.0f;
    m_PlayTime = 0.0f;
    m_CurrentSound = nullptr;
    m_State = kIdle;
    m_PlayState = kWaitBetween;
}

float Familly::DrawWait(InitValue<float>* value) const
{
    float wait = 0.0f;
    if (value)
        value->GetValue(wait);
    // The factor multiplies the wait: a draw of 2 s at a factor of 0.5 lasts 1 s.
    return wait * (m_Parent ? m_Parent->GetSpeedFactor() : 1.0f);
}

float Familly::SoundVolume() const
{
    return (m_Parent ? m_Parent->GetVolumeAi() + m_Parent->GetVolume() : 0.0f) + m_Volume;
}

void Familly::PlayFamilly(int32_t pass)
{
    if (m_State == kPlaying)
        return;
    ParamShuffle();
    // Only pass 0 has the opening wait; later passes begin in kWaitBetween with a zero wait, so
    // the first sound starts on the next frame that has elapsed time.
    if (pass == 0)
        BeginWaitBegin();
    m_PlayTime = 0.0f;
    m_State = kPlaying;
}

void Familly::StopFamilly() { Stop(nullptr, 0.0f, 0.0f); }

void Familly::StopFamillyForceFade(const std::string& name, float fadeOthers, float fadeNamed)
{
    Stop(&name, fadeOthers, fadeNamed);
}

void Familly::Stop(const std::string* name, float fadeOthers, float fadeNamed)
{
    if (m_State == kStopped)
        return;
    Trace("Stop");
    m_State = kStopped;
    Sound* sound = m_CurrentSound;
    // Cleared before the sound is stopped, so OnDoFrame no longer adjusts its volume while it
    // fades.
    m_CurrentSound = nullptr;
    if (sound) {
        // With a name, the fade depends on whether this family is the one named; without one, the
        // sound stops in its own way.
        if (name)
            sound->StopForceFade(*name == m_Name ? fadeNamed : fadeOthers);
        else
            sound->Stop();
    }
    for (InitValue<float>* wait : {m_InitWaitTimeBegin, m_InitWaitTime, m_InitWaitTimeEnd}) {
        if (wait)
            wait->Reset();
    }
}

// Common start of the timed waits: it forgets the current sound, restarts the clock and returns
// the drawn length for the caller to store.
float Familly::StartWait(EPlayState state, InitValue<float>* init, const char* what)
{
    m_CurrentSound = nullptr;
    m_PlayState = state;
    m_Elapsed = 0.0f;
    const float wait = DrawWait(init);
    char text[64];
    std::snprintf(text, sizeof(text), "Waiting %s for %.2fs", what, wait);
    Trace(text);
    return wait;
}

void Familly::BeginWaitBegin()
{
    m_WaitBegin = StartWait(kWaitBegin, m_InitWaitTimeBegin, "Begin Familly");
}

void Familly::BeginWait()
{
    // After the last sound of the last loop the wait between sounds is skipped. A loop count of -1
    // means endless, so that case always takes the normal wait.
    if (m_Picker.IsEmpty() && m_NbLoop != -1 && m_Loop >= m_NbLoop) {
        BeginWaitEnd();
        return;
    }
    m_WaitTime = StartWait(kWaitBetween, m_InitWaitTime, "Between Sound");
}

void Familly::BeginWaitEnd()
{
    m_WaitEnd = StartWait(kWaitEnd, m_InitWaitTimeEnd, "End Familly");
}

void Familly::BeginWaitSyncOnFamilly()
{
    m_WaitingSync = true;
    m_PlayState = kWaitSync;
    char text[kTraceSize];
    std::snprintf(text, sizeof(text), "WaitSync begin on familly: %s", m_SyncName.c_str());
    Trace(text);
}

void Familly::Loop()
{
    ++m_Loop;
    m_Picker.Reset(static_cast<ListPicker::EType>(m_PickerType), m_SoundList);
    // The clock is not restarted, but with a zero wait the time already elapsed is enough to start
    // the next sound on the following frame.
    m_PlayState = kWaitBetween;
    m_WaitTime = 0.0f;
    char text[32];
    std::snprintf(text, sizeof(text), "Loop: %d", m_Loop);
    Trace(text);
}

void Familly::PlayNextSound()
{
    Sound* sound = m_Picker.GetNext();
    m_CurrentSound = sound;
    if (sound) {
        // Set before Play so that the sound begins at the family's volume.
        sound->SetVolumeAi(SoundVolume());
        sound->Play();
    }
    m_PlayState = kSoundPlaying;
    m_State = kPlaying;
    m_SoundStarted.Emit();
    char text[kTraceSize];
    std::snprintf(text, sizeof(text), "Sound started: %s", sound ? sound->GetName().c_str() : "");
    Trace(text);
}

bool Familly::EvaluateRules() const
{
    bool result = true;
    // Stops at the first rule that fails; without rules the result is true.
    for (const Rules* rule : m_Rules) {
        if (!rule->Evaluate()) {
            result = false;
            break;
        }
    }
    Trace(result ? "Evaluate rules: true" : "Evaluate rules: false");
    return result;
}

void Familly::OnDoFrame(uint32_t elapsedMs)
{
    // Repeated each frame so that a playing sound follows volume changes in the parent sequence.
    if (m_CurrentSound && m_CurrentSound->IsPlaying())
        m_CurrentSound->GetInstance(0)->SetVolumeAi(SoundVolume(), 0.0f);
    if (m_State == kStopped)
        return;
    // Milliseconds become seconds: 16 gives 0.016.
    const float dt = static_cast<float>(elapsedMs) * 0.001f;
    m_PlayTime += dt;
    m_Elapsed += dt;

    switch (m_PlayState) {
    case kWaitBetween:
        if (m_Elapsed > m_WaitTime) {
            // Failed rules start another wait, after which they are tested again.
            if (!EvaluateRules())
                BeginWait();
            else if (m_Picker.IsEmpty())
                BeginWaitEnd();
            else if (m_Sync)
                BeginWaitSyncOnFamilly();
            else
                PlayNextSound();
        }
        break;
    case kWaitBegin:
        if (m_Elapsed > m_WaitBegin)
            m_PlayState = kWaitBetween;
        break;
    case kWaitEnd:
        if (m_Elapsed > m_WaitEnd) {
            // The count is of repeats: with m_NbLoop at 2, the list plays three times, as m_Loop
            // goes through 0, 1 and 2.
            if (m_NbLoop == -1 || m_Loop < m_NbLoop)
                Loop();
            else
                StopFamilly();
        }
        break;
    case kWaitSync:
        // While the flag is set no sound starts; once it is cleared, the next frame plays one.
        if (m_WaitingSync) {
            // A family that follows nothing would wait for ever: it stops as
            // if the followed family had.
            if (!m_SyncFamilly || m_SyncFamilly->IsEnded())
                StopFamilly();
            return;
        }
        Trace("WaitSync ended");
        m_WaitingSync = true;
        PlayNextSound();
        break;
    case kSoundPlaying:
        if (!m_CurrentSound || !m_CurrentSound->IsPlaying())
            BeginWait();
        break;
    default:
        break;
    }
}

void Familly::Trace(const char* text) const
{
    if (!Manager::GetTracer() || !m_Parent)
        return;
    char line[kTraceSize];
    // A text too long for the buffer is cut short rather than overrunning it.
    std::snprintf(line, sizeof(line), " <%s> %s", m_Name.c_str(), text);
    m_Parent->Trace(line);
}

} // namespace snd
