#pragma once

#include <ozm_snd/Context.h>
#include <ozm_snd/EngineInterface.h>
#include <ozm_snd/Loadable.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/Value.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace snd {

class Instance;

// One designed sound: a named engine event and how it plays in each context.
// It plays through instances, one per playing copy, that it owns; it relays
// their events through its own signals.
class Sound : public Loadable {
public:
    // 1 plays everywhere with the default setting; 0 and 2 are placed sounds
    // that play by context through the settings map.
    enum EType : uint32_t { kPlaced = 0, kEverywhere = 1, kPlaced2 = 2 };

    using EventSignal = oxa::Signal<oxa::DescArg2<void, Sound&, Instance&>>;
    using PauseSignal = oxa::Signal<oxa::DescArg3<void, Sound&, Instance&, bool>>;
    using LoopSignal = oxa::Signal<oxa::DescArg3<void, Sound&, Instance&, uint32_t>>;
    using SettingMap = std::map<Context, Setting*>;
    using InstanceList = std::vector<Instance*>;

    Sound();
    Sound(const char* name, uint16_t soundId, uint16_t groupId);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() override;

    void Init();
    void Play();
    void PlayOver();
    void RePlay();
    void Stop();
    void StopNow();
    void StopForceFade(float seconds);
    bool IsPlaying() const { return !m_Instances.empty(); }
    uint32_t GetInstanceNumber() const { return static_cast<uint32_t>(m_Instances.size()); }
    // Null for an index at or past the count.
    Instance* GetInstance(uint32_t index) const { return index < m_Instances.size() ? m_Instances[index] : nullptr; }
    void SendSignal(bool send);
    void SetVolumeOverwrite(bool overwrite);
    bool GetVolumeOverwrite() const { return m_VolumeOverwrite; }

    bool RequestPlay() const { return m_CurrentSetting != nullptr; }
    bool RequestPlayLoop() const;
    VirtualPanning* RequestPanning() const;

    Setting& GetSetting(const Context& context);
    const SettingMap& GetSettingMap() const { return m_Settings; }
    SettingMap::const_iterator BeginSettings() const { return m_Settings.begin(); }
    SettingMap::const_iterator EndSettings() const { return m_Settings.end(); }
    Setting& GetDefaultSetting() { return m_DefaultSetting; }
    Setting* GetCurrentSetting() const { return m_CurrentSetting; }
    void SetCurrentSetting(Setting* setting) { m_CurrentSetting = setting; }

    void ChangeContext(const Context& context, float transitionTime, bool before);
    void BeforeChangeContext(const Context& context);
    void Transition(Setting* setting, float time);

    // Identity and properties.
    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name ? name : ""; }
    const std::string& GetSibbeEventName() const { return m_EventName; }
    void SetId(uint16_t soundId, uint16_t groupId)
    {
        m_SoundId = soundId;
        m_GroupId = groupId;
    }
    uint16_t GetSoundId() const { return m_SoundId; }
    uint16_t GetGroupeId() const { return m_GroupId; }
    const char* GetGroupe() const { return nullptr; }
    uint32_t GetSibbeEventId() const { return m_GroupId * 65536u + m_SoundId; }
    // Where the sound plays (EType); GetType answers the object's type record.
    uint32_t GetSoundType() const { return m_Type; }
    void SetSoundType(uint32_t type) { m_Type = type; }
    bool IsPlaced() const { return m_Type == kPlaced || m_Type == kPlaced2; }
    int32_t GetLine() const { return m_Line; }
    void SetLine(int32_t line) { m_Line = line; }
    float GetLength() const { return m_Length; }
    bool HasLength() const { return m_Length != -1.0f; }
    float GetConstantAttunuation() const { return m_ConstantAttenuation; }
    void SetConstantAttunuation(float dB) { m_ConstantAttenuation = dB; }
    float GetVolumeAi() const { return m_VolumeAi; }
    void SetVolumeAi(float dB) { m_VolumeAi = dB; }
    _SND_tdstBlockEvent* GetHandle() const { return m_Handle; }
    bool IsInit() const { return m_Initialized; }
    bool IsInReplayBehaviour() const { return m_Replay; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

    // Signals relaying the instances' events.
    EventSignal& GetPlaySignal() { return m_PlaySignal; }
    EventSignal& GetStopSignal() { return m_StopSignal; }
    PauseSignal& GetPauseSignal() { return m_PauseSignal; }
    LoopSignal& GetLoopSignal() { return m_LoopSignal; }
    EventSignal& GetBeginSignal() { return m_BeginSignal; }
    EventSignal& GetEndSignal() { return m_EndSignal; }
    EventSignal& GetFadeInSignal() { return m_FadeInSignal; }
    EventSignal& GetFadeOutSignal() { return m_FadeOutSignal; }
    TimeSignal& GetTimeSignal() { return m_TimeSignal; }

private:
    friend class Instance;

    // Draws made when an instance starts, from the current setting with the
    // default setting's values where it has none.
    float RequestVolume() const;
    float RequestPitch() const;
    float RequestFadeIn() const;
    float RequestFadeOut() const;
    int32_t RequestNbLoop() const;
    uint32_t RequestFadeInCurve() const;
    uint32_t RequestFadeOutCurve() const;
    void RequestPosition(oxa::Vector3& out) const;

    void InstancePlay(Instance& instance) { m_PlaySignal.Emit(*this, instance); }
    void InstanceStop(Instance& instance) { m_StopSignal.Emit(*this, instance); }
    void InstancePause(Instance& instance, bool paused) { m_PauseSignal.Emit(*this, instance, paused); }
    void InstanceBegin(Instance& instance) { m_BeginSignal.Emit(*this, instance); }
    void InstanceEnd(Instance& instance) { m_EndSignal.Emit(*this, instance); }
    void InstanceLoop(Instance& instance, uint32_t loop) { m_LoopSignal.Emit(*this, instance, loop); }
    void InstanceFadeIn(Instance& instance) { m_FadeInSignal.Emit(*this, instance); }
    void InstanceFadeOut(Instance& instance) { m_FadeOutSignal.Emit(*this, instance); }

    bool HasInstance(const Instance* instance) const;
    // Unlinks the instance and deletes it.
    void RemoveInstance(Instance* instance);
    // Stops every instance that is still there when its turn comes: each stop
    // may delete instances, and listeners of the stop events may stop others.
    template <class Action>
    void ForEachInstance(Action action);

    EventSignal m_PlaySignal;
    EventSignal m_StopSignal;
    PauseSignal m_PauseSignal;
    LoopSignal m_LoopSignal;
    EventSignal m_BeginSignal;
    EventSignal m_EndSignal;
    EventSignal m_FadeInSignal;
    EventSignal m_FadeOutSignal;
    TimeSignal m_TimeSignal;
    InstanceList m_Instances;
    SettingMap m_Settings;
    Setting m_DefaultSetting;
    Setting* m_CurrentSetting = nullptr;
    uint32_t m_Type = kEverywhere;
    uint16_t m_SoundId = 0;
    uint16_t m_GroupId = 0;
    int32_t m_Line = 0;
    float m_Length = -1.0f;
    float m_ConstantAttenuation = 0.0f;
    float m_VolumeAi = 0.0f;
    _SND_tdstBlockEvent* m_Handle = nullptr;
    std::string m_Name;
    std::string m_EventName;
    bool m_Initialized = false;
    bool m_VolumeOverwrite = false;
    bool m_Replay = false;
};

} // namespace snd
