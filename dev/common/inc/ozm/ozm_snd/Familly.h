/*
 * Runs one voice of a sequence as a small state machine, fed with time through OnDoFrame. One
 * state says whether the voice runs at all, and a second says whether it is sounding or in which
 * wait it stands. The stored settings are InitValue objects held by pointer, kept apart from the
 * plain numbers in use, such as m_InitVolume beside m_Volume. Families are coupled by a signal:
 * the started signal of one has the same descriptor type as the slot of another, whose handler
 * clears a waiting flag.
 */
#pragma once

#include <ozm_snd/InitValue.h>
#include <ozm_snd/Loadable.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/SoundList.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// Both classes appear here only as pointers, so these declarations are enough and their headers
// need not be included.
class Sequence;
class Sound;

// A voice of a sequence: picks sounds from its list one after the other,
// with waits before, between and after them, loops, may wait for another
// family to start a sound first, and plays only while its rules hold.
class Familly : public Loadable {
public:
    enum EState : uint32_t { kIdle = 0, kPlaying = 1, kStopped = 2 };
    // Has a meaning only together with kPlaying: the value stays readable in the other states too.
    enum EPlayState : int32_t { kSoundPlaying = 0, kWaitBetween = 1, kWaitSync = 2, kWaitBegin = 3, kWaitEnd = 4 };

    using StartedSignal = oxa::Signal<oxa::DescArg0<void>>;

    Familly();
    Familly(const char* name, ListPicker::EType pickerType, Sequence* parent);
    // A copy would hold the same InitValue and rule pointers, and both objects would then own
    // them.
    Familly(const Familly&) = delete;
    Familly& operator=(const Familly&) = delete;
    ~Familly() override;

    void Init();
    void PlayFamilly(int32_t pass);
    void StopFamilly();
    void StopFamillyForceFade(const std::string& name, float fadeOthers, float fadeNamed);
    // The step comes in whole milliseconds, while StartWait traces waits in seconds: a step of
    // 1500 is as long as a wait of 1.5.
    void OnDoFrame(uint32_t elapsedMs);
    void Trace(const char* text) const;

    void SyncOnFamillyName(const char* name);
    void SyncOnFamilly(Familly* familly);
    bool IsSyncOnFamilly() const { return m_Sync; }
    const std::string& GetFamillyNameSync() const { return m_SyncName; }

    // Takes ownership.
    void AddRule(Rules* rule) { m_Rules.push_back(rule); }
    // The rules still belong to the family, so callers must not delete them.
    const std::vector<Rules*>& GetRulesList() const { return m_Rules; }

    bool IsPlaying() const { return m_State == kPlaying; }
    // Both levels are tested, since a family that is idle or stopped may still hold any play
    // state.
    bool IsSoundPlaying() const { return m_State == kPlaying && m_PlayState == kSoundPlaying; }
    bool IsEnded() const { return m_State == kStopped; }

    const std::string& GetName() const { return m_Name; }
    // Null becomes an empty name, because a std::string must not be assigned a null pointer.
    void SetName(const char* name) { m_Name = name ? name : ""; }
    SoundList& GetSoundList() { return m_SoundList; }
    uint32_t GetPickerType() const { return m_PickerType; }
    void SetPickerType(uint32_t type) { m_PickerType = type; }
    Sequence* GetParent() const { return m_Parent; }
    // The sound list keeps its own link to the sequence, so both are set together; writing
    // m_Parent alone would leave the list on the old one.
    void SetParent(Sequence* parent)
    {
        m_Parent = parent;
        m_SoundList.SetSequence(parent);
    }
    bool IsInit() const { return m_Initialized; }
    void ClearInit() { m_Initialized = false; }

    // The setters take ownership and delete what they replace.
    InitValue<float>* GetInitVolume() const { return m_InitVolume; }
    // Null removes the setting. Never give one object to two setters: replacing it in one would
    // delete it under the other.
    void SetInitVolume(InitValue<float>* v) { Replace(m_InitVolume, v); }
    InitValue<int32_t>* GetInitNbLoop() const { return m_InitNbLoop; }
    void SetInitNbLoop(InitValue<int32_t>* v) { Replace(m_InitNbLoop, v); }
    InitValue<float>* GetInitWaitTimeBegin() const { return m_InitWaitTimeBegin; }
    void SetInitWaitTimeBegin(InitValue<float>* v) { Replace(m_InitWaitTimeBegin, v); }
    InitValue<float>* GetInitWaitTime() const { return m_InitWaitTime; }
    void SetInitWaitTime(InitValue<float>* v) { Replace(m_InitWaitTime, v); }
    InitValue<float>* GetInitWaitTimeEnd() const { return m_InitWaitTimeEnd; }
    void SetInitWaitTimeEnd(InitValue<float>* v) { Replace(m_InitWaitTimeEnd, v); }

    float GetVolume() const { return m_Volume; }
    void SetVolume(float dB) { m_Volume = dB; }
    int32_t GetLoop() const { return m_Loop; }
    int32_t GetNbLoop() const { return m_NbLoop; }
    float GetWaitTime() const { return m_WaitTime; }
    float GetPlayTime() const { return m_PlayTime; }
    Sound* GetCurrentSound() const { return m_CurrentSound; }
    uint32_t GetState() const { return m_State; }
    int32_t GetPlayState() const { return m_PlayState; }
    StartedSignal& GetSoundStartedSignal() { return m_SoundStarted; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

private:
    // Setting the pointer already held must change nothing; without the test it would be deleted
    // and then kept. Deleting a null member is harmless.
    template <class T>
    static void Replace(T*& member, T* value)
    {
        if (member != value)
            delete member;
        member = value;
    }

    void ParamShuffle();
    float DrawWait(InitValue<float>* value) const;
    float SoundVolume() const;
    // Leaves the current sound for the wait of play state `state`: the wait
    // drawn from `init`, traced as "Waiting <what> for ...s"; answers it.
    float StartWait(EPlayState state, InitValue<float>* init, const char* what);
    void BeginWaitBegin();
    void BeginWait();
    void BeginWaitEnd();
    void BeginWaitSyncOnFamilly();
    void Loop();
    void PlayNextSound();
    bool EvaluateRules() const;
    // Ends only the pending wait: m_Sync stays set, so the family still counts as synchronised.
    void OnSyncFamilly() { m_WaitingSync = false; }
    void StopCurrentSound(float fade, bool force);
    void Stop(const std::string* name, float fadeOthers, float fadeNamed);

    StartedSignal m_SoundStarted;
    std::string m_Name;
    bool m_Initialized = false;
    SoundList m_SoundList;
    uint32_t m_PickerType = ListPicker::kInOrder;
    InitValue<float>* m_InitVolume = nullptr;
    InitValue<int32_t>* m_InitNbLoop = nullptr;
    InitValue<float>* m_InitWaitTimeBegin = nullptr;
    InitValue<float>* m_InitWaitTime = nullptr;
    InitValue<float>* m_InitWaitTimeEnd = nullptr;
    Sequence* m_Parent = nullptr;
    ListPicker m_Picker;
    float m_Volume = 0.0f;
    int32_t m_Loop = 0;
    int32_t m_NbLoop = 0;
    float m_WaitBegin = 0.0f;
    float m_WaitTime = 0.0f;
    float m_WaitEnd = 0.0f;
    float m_Elapsed = 0.0f;
    float m_PlayTime = 0.0f;
    Sound* m_CurrentSound = nullptr;
    uint32_t m_State = kIdle;
    // Starts on a wait because the zero value would mean a sound is playing.
    int32_t m_PlayState = kWaitBetween;
    std::vector<Rules*> m_Rules;
    bool m_Sync = false;
    bool m_WaitingSync = false;
    std::string m_SyncName;
    Familly* m_SyncFamilly = nullptr;
    // Declared last, so it is destroyed before the other members, while the flag its handler
    // writes still exists.
    oxa::DescArg0<void>::FunctionMember<Familly> m_SyncSlot;
};

} // namespace snd
