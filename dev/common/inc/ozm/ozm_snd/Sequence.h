#pragma once

#include <ozm_snd/InitValue.h>
#include <ozm_snd/Loadable.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace snd {

class Familly;
class Sound;

// A generative piece of sound design: sounds and the families that schedule
// them. It runs its families from the manager's frame signal, loops when all
// of them have finished and can glide its own AI volume.
class Sequence : public Loadable {
public:
    enum EState : uint32_t { kReady = 0, kPlaying = 1, kStopped = 2 };

    using EndedSignal = oxa::Signal<oxa::DescArg0<void>>;
    using SoundMap = std::map<std::string, Sound*>;
    using FamillyList = std::vector<Familly*>;

    Sequence();
    explicit Sequence(const char* name);
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() override;

    void Init();
    void PlaySequence();
    void StopSequence();
    void StopSequenceForceFade(const std::string& name, float fadeOthers, float fadeNamed);
    void PauseSequence() { m_Paused = true; }
    void ResumeSequence() { m_Paused = false; }
    bool IsPaused() const { return m_Paused; }
    void SetVolumeAiSequence(float target, uint32_t durationMs);
    void OnDoFrame(uint32_t elapsedMs, uint32_t frameNumber);
    void Trace(const char* text) const;

    // Reads the sequence stored at the path (directory, name and extension);
    // throws the archive's error when it cannot. Paths whose parts pass 255
    // characters are refused.
    static Sequence* LoadFromFile(const char* path);
    void SaveToFile(const char* path);

    Familly* GetFamilly(const char* name) const;
    // Both take ownership; a sound of the same name already held is deleted.
    void AddFamilly(Familly* familly);
    void AddSound(Sound* sound);
    Sound* GetSound(const char* name) const;
    void ClearSound();
    void ClearFamilly();
    const SoundMap& GetSoundMap() const { return m_Sounds; }
    const FamillyList& GetFamillyList() const { return m_Famillies; }

    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name ? name : ""; }
    InitValue<float>* GetInitVolume() const { return m_InitVolume; }
    void SetInitVolume(InitValue<float>* v) { Replace(m_InitVolume, v); }
    InitValue<float>* GetInitSpeedFactor() const { return m_InitSpeedFactor; }
    void SetInitSpeedFactor(InitValue<float>* v) { Replace(m_InitSpeedFactor, v); }
    InitValue<int32_t>* GetInitNbLoop() const { return m_InitNbLoop; }
    void SetInitNbLoop(InitValue<int32_t>* v) { Replace(m_InitNbLoop, v); }

    float GetVolume() const { return m_Volume; }
    void SetVolume(float dB) { m_Volume = dB; }
    float GetSpeedFactor() const { return m_SpeedFactor; }
    void SetSpeedFactor(float factor) { m_SpeedFactor = factor; }
    int32_t GetLoop() const { return m_Loop; }
    int32_t GetNbLoop() const { return m_NbLoop; }
    uint32_t GetTime() const { return m_Time; }
    uint32_t GetState() const { return m_State; }
    bool IsInit() const { return m_Initialized; }
    float GetVolumeAi() const { return m_VolumeAi; }
    void SetVolumeAi(float dB) { m_VolumeAi = dB; }
    bool IsGliding() const { return m_Glide; }
    EndedSignal& GetEndedSignal() { return m_Ended; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

    // The sequence whose families are being read; null otherwise.
    static Sequence* GetLoadingSequence() { return ms_loading_sequence; }
    static Sequence* ms_loading_sequence;

private:
    template <class T>
    static void Replace(T*& member, T* value)
    {
        if (member != value)
            delete member;
        member = value;
    }

    void ParamShuffle();
    void Stop(const std::string* name, float fadeOthers, float fadeNamed);

    EndedSignal m_Ended;
    std::string m_Name;
    InitValue<float>* m_InitVolume = nullptr;
    InitValue<float>* m_InitSpeedFactor = nullptr;
    InitValue<int32_t>* m_InitNbLoop = nullptr;
    SoundMap m_Sounds;
    FamillyList m_Famillies;
    float m_Volume = 0.0f;
    float m_SpeedFactor = 1.0f;
    int32_t m_Loop = 0;
    int32_t m_NbLoop = -1;
    uint32_t m_Time = 0;
    uint32_t m_State = kReady;
    bool m_Initialized = false;
    bool m_Paused = false;
    float m_GlideDelta = 0.0f;
    float m_GlideStart = 0.0f;
    float m_VolumeAi = 0.0f;
    int32_t m_GlideElapsed = 0;
    int32_t m_GlideDuration = 0;
    bool m_Glide = false;
    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<Sequence> m_FrameSlot;
};

} // namespace snd
