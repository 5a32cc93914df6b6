/*
 * Plays a sound as a list of instances it owns, with values taken from the setting of the current
 * context. A context change picks the setting, glides running instances to it and starts or stops
 * play according to its behaviour. Instances call back through the Request methods, where volume,
 * pitch and the like fall back to the default setting. An instance that ends or fails to start is
 * deleted in RemoveInstance, so code that plays or stops instances must expect them to vanish
 * during the call.
 */
#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>

#include <algorithm>

namespace snd {
namespace {

constexpr float kVolumeFloor = -96.3f;
constexpr float kLeaveFade = 0.5f;
constexpr uint32_t kEventNameSize = 256;

// The value of the current setting, or of the default setting where the
// current one has none; T() when neither has one.
template <class T>
T Draw(InitValue<T>* (Setting::*get)() const, const Setting* current, const Setting& fallback)
{
    InitValue<T>* value = current ? (current->*get)() : nullptr;
    if (!value)
        value = (fallback.*get)();
    T out{};
    if (value)
        value->GetValue(out);
    return out;
}

} // namespace

Sound::Sound() = default;

Sound::Sound(const char* name, uint16_t soundId, uint16_t groupId) : m_SoundId(soundId), m_GroupId(groupId)
{
    SetName(name);
}

Sound::~Sound()
{
    // Off before the stops, because an instance stopped in replay behaviour plays again instead of
    // leaving the list.
    m_Replay = false;
    ForEachInstance([](Instance& instance) { instance.StopNow(); });
    // Instances that outlived their stop (their stop listener replayed them)
    // go without further events.
    for (Instance* instance : m_Instances)
        delete instance;
    m_Instances.clear();
    for (auto& entry : m_Settings)
        delete entry.second;
}

void Sound::Init()
{
    m_Handle = Manager::SIBBE_fn_hGetSoundEventHandleFromEditorId(GetSibbeEventId());
    if (!m_Handle)
        return;
    m_Length = Manager::SIBBE_fn_fGetLengthSoundEvent(m_Handle);
    char name[kEventNameSize] = {};
    Manager::SIBBE_fn_bGetSoundEventNameFromEditorId(GetSibbeEventId(), name, kEventNameSize);
    name[kEventNameSize - 1] = '\0';
    m_EventName = name;
    m_Initialized = true;
    // A placed sound has no setting until a context selects one, and PlayOver does nothing until
    // then.
    m_CurrentSetting = IsPlaced() ? nullptr : &m_DefaultSetting;
}

void Sound::Play()
{
    if (m_Instances.empty())
        PlayOver();
}

void Sound::PlayOver()
{
    if (!m_CurrentSetting)
        return;
    Instance* instance = new Instance(this);
    // Listed before Play, since a failed start removes the instance through this list and deletes
    // it; the pointer must not be used after Play.
    m_Instances.push_back(instance);
    instance->SetVolumeAi(m_VolumeAi, 0.0f);
    instance->Play();
}

void Sound::RePlay()
{
    m_Replay = true;
    if (m_Instances.empty())
        PlayOver();
}

template <class Action>
void Sound::ForEachInstance(Action action)
{
    // Stopping can delete instances and change the list, so the loop runs over a copy and skips
    // pointers no longer listed.
    const InstanceList instances = m_Instances;
    for (Instance* instance : instances) {
        if (HasInstance(instance))
            action(*instance);
    }
}

void Sound::Stop()
{
    m_Replay = false;
    ForEachInstance([](Instance& instance) { instance.Stop(); });
}

void Sound::StopNow()
{
    m_Replay = false;
    ForEachInstance([](Instance& instance) { instance.StopNow(); });
}

void Sound::StopForceFade(float seconds)
{
    for (Instance* instance : m_Instances)
        instance->SetFadeOut(seconds);
    Stop();
}

void Sound::SendSignal(bool send)
{
    for (Instance* instance : m_Instances)
        instance->SendSignal(send);
}

void Sound::SetVolumeOverwrite(bool overwrite)
{
    m_VolumeOverwrite = overwrite;
    for (Instance* instance : m_Instances)
        instance->SetVolumeOverwrite(overwrite);
}

bool Sound::RequestPlayLoop() const
{
    return m_CurrentSetting &&
           (m_CurrentSetting->GetBehaviour() == Setting::kPlay || m_CurrentSetting->GetBehaviour() == Setting::kReplay);
}

VirtualPanning* Sound::RequestPanning() const
{
    if (!m_CurrentSetting)
        return nullptr;
    // The panning object stays owned by its setting, so instances playing under one setting share
    // it.
    return m_CurrentSetting->GetPanning() ? m_CurrentSetting->GetPanning() : m_DefaultSetting.GetPanning();
}

float Sound::RequestVolume() const
{
    // A drawn -90 with an attenuation of -10 gives -100, which is raised to -96.3.
    const float volume = Draw<float>(&Setting::GetVolume, m_CurrentSetting, m_DefaultSetting) + m_ConstantAttenuation;
    return volume < kVolumeFloor ? kVolumeFloor : volume;
}

float Sound::RequestPitch() const { return Draw<float>(&Setting::GetPitch, m_CurrentSetting, m_DefaultSetting); }

float Sound::RequestFadeIn() const { return Draw<float>(&Setting::GetFadeIn, m_CurrentSetting, m_DefaultSetting); }

float Sound::RequestFadeOut() const { return Draw<float>(&Setting::GetFadeOut, m_CurrentSetting, m_DefaultSetting); }

int32_t Sound::RequestNbLoop() const { return Draw<int32_t>(&Setting::GetNbLoop, m_CurrentSetting, m_DefaultSetting); }

// Unlike the drawn values, curves come from the current setting alone, with 0 when there is none.
uint32_t Sound::RequestFadeInCurve() const { return m_CurrentSetting ? m_CurrentSetting->GetFadeInCurve() : 0; }

uint32_t Sound::RequestFadeOutCurve() const { return m_CurrentSetting ? m_CurrentSetting->GetFadeOutCurve() : 0; }

void Sound::RequestPosition(oxa::Vector3& out) const
{
    out = Draw<oxa::Vector3>(&Setting::GetPosition, m_CurrentSetting, m_DefaultSetting);
}

Setting& Sound::GetSetting(const Context& context)
{
    // The lookup inserts a null entry for a new context, filled at once; BeforeChangeContext then
    // finds a setting for that context.
    Setting*& setting = m_Settings[context];
    if (!setting)
        setting = new Setting;
    return *setting;
}

void Sound::ChangeContext(const Context& context, float transitionTime, bool before)
{
    if (before) {
        BeforeChangeContext(context);
        return;
    }
    if (!IsPlaced()) {
        if (!m_Initialized)
            Init();
        m_CurrentSetting = &m_DefaultSetting;
        return;
    }
    const auto found = m_Settings.find(context);
    if (found == m_Settings.end())
        return;
    // Init must come before Transition, since it resets m_CurrentSetting to null for a placed
    // sound.
    if (!m_Initialized)
        Init();
    Transition(found->second, transitionTime);
    switch (found->second->GetBehaviour()) {
    case Setting::kPlay:
        if (m_Instances.empty())
            PlayOver();
        break;
    case Setting::kStop:
        if (!m_Instances.empty())
            Stop();
        break;
    case Setting::kReplay:
        if (m_Instances.empty())
            RePlay();
        break;
    default:
        break;
    }
}

void Sound::BeforeChangeContext(const Context& context)
{
    if (!IsPlaced() || m_Settings.count(context))
        return;
    // With no setting, PlayOver refuses to start and RequestPlayLoop answers false, so a finished
    // request is not started again during the fade.
    m_CurrentSetting = nullptr;
    if (m_Initialized)
        StopForceFade(kLeaveFade);
}

void Sound::Transition(Setting* setting, float time)
{
    // Set first, because RequestPanning below reads it. With no instance running there is nothing
    // to glide; new ones draw their own values on Play.
    m_CurrentSetting = setting;
    if (m_Instances.empty())
        return;
    // One draw each for every instance: the glide target is the setting's
    // plain volume, without attenuation or floor.
    for (Instance* instance : m_Instances) {
        instance->SetVolumeDistance(Draw<float>(&Setting::GetVolume, setting, m_DefaultSetting), time);
        instance->SetPitch(Draw<float>(&Setting::GetPitch, setting, m_DefaultSetting), time);
        instance->SetPanning(RequestPanning());
    }
}

bool Sound::HasInstance(const Instance* instance) const
{
    return std::find(m_Instances.begin(), m_Instances.end(), instance) != m_Instances.end();
}

void Sound::RemoveInstance(Instance* instance)
{
    const auto found = std::find(m_Instances.begin(), m_Instances.end(), instance);
    if (found == m_Instances.end())
        return;
    // Erased before the delete, so the list holds no dead pointer. Instance methods call this on
    // themselves and must return without touching members.
    m_Instances.erase(found);
    delete instance;
}

} // namespace snd
