#pragma once

#include <ozm_snd/Context.h>
#include <ozm_snd/EngineInterface.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/SoundLoader.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/PathObject.h>
#include <base/RandomUniform.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>
#include <map>

namespace snd {

class SoundTracer;

// The game's sound layer entry point: starts and stops the sound engine,
// creates its microphone, volume lines and object types, holds the volumes,
// listener vectors, camera yaw, pause flag and current context, and drives
// the playing sounds once per frame. Main thread only; the engine calls the
// callbacks from inside the calls made here.
class Manager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum SoundLine : int32_t {
        Line0, Line1, Line2, Line3, Line4, Line5, Line6, Line7, Line8, Line9
    };
    static constexpr int32_t kLineCount = 10;
    enum AudioMode : int32_t { AudioMode0 = 0, AudioMode1 = 1 };

    using FrameSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>>;
    using CameraYawSignal = oxa::Signal<oxa::DescArg1<void, float>>;
    using LoadContextSignal = oxa::Signal<oxa::DescArg0<void>>;
    using ContextChangeSignal = oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>>;
    using HandleList = oxa::List<SND_tdhBankSetRequest>;

    static constexpr const char* ms_pathAlias = "/sound/";
    static constexpr const char* ms_settingFileName = "/sound/sound_setting.dsc";
    static constexpr const char* ms_error_category_name = "ozm_sound";
    static constexpr float kSilentVolume = -96.0f;

    virtual ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The singleton made by ManagerNative::Init; null before.
    static Manager* GetSingletonInstance();
    static Manager& Instance() { return *GetSingletonInstance(); }
    // The manager sounds play through: the one whose engine runs, else the
    // singleton (null while neither exists).
    static Manager* GetActive() { return ms_EngineOwner ? ms_EngineOwner : GetSingletonInstance(); }

    void DeInit();
    bool IsInitialized() const { return m_Initialized; }

    // Per frame.
    void SetCameraYaw(float yaw);
    float GetCameraYaw() const { return m_CameraYaw; }
    void Sync(uint32_t elapsedMs, uint32_t frameNumber);
    void Sync();

    // Volumes in dB.
    void SetVolume(SoundLine line, float dB);
    float GetVolume(SoundLine line) const;
    void SetVolumeMaster(float dB);
    float GetVolumeMaster() const { return m_Initialized ? m_VolumeMaster : 0.0f; }
    int32_t GetVolumeLineId(SoundLine line) const;
    int32_t GetObjectTypeId(SoundLine line) const;

    // Pause, by engine object or by the line's object type.
    void PauseSound(SND_tdhSoundObject object, SoundLine line);
    void ResumeSound(SND_tdhSoundObject object, SoundLine line);
    void PauseAll();
    void ResumeAll();
    void PauseType(SoundLine line);
    void ResumeType(SoundLine line);
    void PauseButOneType(SoundLine line);
    void ResumeButOneType(SoundLine line);
    void PauseTypeWithFade(SoundLine line, float seconds);
    void ResumeTypeWithFade(SoundLine line, float seconds);
    void PauseAllWithFade(float seconds);
    void ResumeAllWithFade(float seconds);
    void PauseAllButOneTypeWithFade(SoundLine line, float seconds);
    void ResumeAllButOneTypeWithFade(SoundLine line, float seconds);
    // Only the flag that sounds starting later read.
    void SetPause(bool paused) { m_Paused = paused; }
    bool GetPause() const { return m_Paused; }

    // Contexts.
    void BeforeContextChange(uint32_t world, uint32_t zone, uint32_t node);
    void StopSoundNextNode(uint32_t world, uint32_t zone, uint32_t node) { BeforeContextChange(world, zone, node); }
    void ContextChange(uint32_t world, uint32_t zone, uint32_t node);
    void StopSoundNode(uint32_t world, uint32_t zone, uint32_t node);
    void SoundSendSignal(bool send) { m_Loader.SoundSendSignal(send); }
    const Context& GetCurrentContext() const { return m_CurrentContext; }
    void OnLoadContext(uint32_t world, uint32_t zone, uint32_t node, const char* bankSetName);
    void OnUnLoadContext(const char* bankSetName) { UnLoadBankSet(bankSetName); }

    // Bank sets, loaded and unloaded asynchronously by the engine.
    void LoadBankSet(const char* name);
    void UnLoadBankSet(const char* name);
    void CommitBankSet();
    const HandleList& GetPendingLoads() const { return m_PendingLoads; }
    const HandleList& GetPendingUnloads() const { return m_PendingUnloads; }

    // Data directories, project and language.
    bool AddSearchDirectory(const char* directory);
    bool RemoveSearchDirectory(const char* directory);
    bool AddPartialSearchDirectory(const char* directory);
    bool RemovePartialSearchDirectory(const char* directory);
    bool SetCurrentLanguage(const char* language);
    bool LoadSoundProject(const char* name);

    // Engine settings.
    void SetDoppler(float factor);
    float GetDoppler() const { return m_Doppler; }
    void SetEffect(int32_t effect);
    void SetDefaultRollOff(float saturationDistance, float transitToLinearDistance);
    void SetAudioMode(AudioMode mode);
    AudioMode GetAudioMode() const;

    // Listener vectors, read by the engine through the microphone callbacks.
    void SetMicroPosition(const oxa::Vector3& v) { m_MicroPosition = v; }
    void SetMicroSpeed(const oxa::Vector3& v) { m_MicroSpeed = v; }
    void SetMicroNormal(const oxa::Vector3& v) { m_MicroNormal = v; }
    void SetMicroTangeant(const oxa::Vector3& v) { m_MicroTangeant = v; }
    void GetMicroPosition(oxa::Vector3& v) const { v = m_MicroPosition; }
    void GetMicroSpeed(oxa::Vector3& v) const { v = m_MicroSpeed; }
    void GetMicroNormal(oxa::Vector3& v) const { v = m_MicroNormal; }
    void GetMicroTangeant(oxa::Vector3& v) const { v = m_MicroTangeant; }

    oxa::RandomUniform& GetRandomGenerator() { return m_Random; }
    SoundLoader& GetLoader() { return m_Loader; }
    Setting& GetVideoSetting() { return m_VideoSetting; }
    FrameSignal& GetFrameSignal() { return m_FrameSignal; }
    CameraYawSignal& GetCameraYawSignal() { return m_CameraYawSignal; }
    LoadContextSignal& GetLoadContextSignal() { return m_LoadContextSignal; }
    ContextChangeSignal& GetContextChangeSignal() { return m_ContextChangeSignal; }
    // Before a node change, once the sounds without a setting there started
    // fading out: the world, zone and node to come.
    ContextChangeSignal& GetBeforeContextChangeSignal() { return m_BeforeContextChangeSignal; }
    int32_t GetSettingMode() const { return m_SettingMode; }
    int32_t GetMicroId() const { return m_MicroId; }

    // Tracing is on while a tracer is set.
    static void Trace(const char* text);
    static SoundTracer* GetTracer();
    static void SetTracer(SoundTracer* tracer);

    static uint32_t GetErrorId();
    static const char* GetErrorName() { return ms_error_category_name; }

    // The manager whose engine is running (the engine's callbacks read it);
    // null while none is.
    static Manager* GetEngineOwner() { return ms_EngineOwner; }

    // Thin engine wrappers for callers that talk to the engine directly.
    static _SND_tdstBlockEvent* SIBBE_fn_hGetSoundEventHandleFromEditorId(uint32_t editorId);
    static void SIBBE_fn_vKillSoundObject(SND_tdhSoundObject object, int32_t type);
    static uint32_t SIBBE_fn_ulGetNumberOfSoundEventGroup();
    static uint32_t SIBBE_fn_ulGetListOfSoundEventGroupName(char (*names)[65], uint32_t count);
    static uint32_t SIBBE_fn_ulGetNumberOfSoundEventInGroup(const char* group);
    static uint32_t SIBBE_fn_ulGetListOfSoundEventNameInGroup(const char* group, char (*names)[65], uint32_t count);
    static uint32_t SIBBE_fn_ulGetEditorIdFromSoundEventName(const char* name);
    static int32_t SIBBE_fn_lCreateClientBuffer(_SND_tdstClientBufferFormat* format,
                                                _SND_tdstClientBufferCallback* callbacks,
                                                _SND_tdstClientBufferParam* parameters, uint32_t* result);
    static void SIBBE_fn_vPauseClientBuffer(int32_t buffer);
    static void SIBBE_fn_vResumeClientBuffer(int32_t buffer);
    static int32_t SIBBE_fn_lFlushQueueClientBuffer(int32_t buffer);
    static void SIBBE_fn_vDestroyClientBuffer(int32_t buffer);
    static int32_t SIBBE_fn_lQueueDataClientBuffer(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data,
                                                   uintptr_t userData, int flag);
    static void SIBBE_fn_vSetParamClientBuffer(int32_t buffer, _SND_tdstClientBufferParam* parameters);
    static float SIBBE_fn_fGetLengthSoundEvent(_SND_tdstBlockEvent* event);
    static int32_t SIBBE_fn_bGetSoundEventNameFromEditorId(uint32_t editorId, char* name, uint32_t size);
    static float SIBBE_fn_fGetPosSoundRequest(SND_tdhSoundRequest request);
    static void SIBBE_fn_vStopSoundRequestWithFade(SND_tdhSoundRequest request, float seconds, _SND_tdeFadeType curve);
    static void SIBBE_fn_vStopSoundRequest(SND_tdhSoundRequest request);
    static int32_t SIBBE_fn_bIsSoundRequestPlaying(SND_tdhSoundRequest request);
    static SND_tdhSoundRequest SIBBE_fn_lSendSoundRequest(SND_tdhSoundObject object, int32_t type,
                                                          _SND_tdstBlockEvent* event, int32_t argument);
    static SND_tdhSoundRequest SIBBE_fn_lSendSoundRequestWithFadeIn(SND_tdhSoundObject object, int32_t type,
                                                                    _SND_tdstBlockEvent* event, int32_t argument,
                                                                    float fadeIn, _SND_tdeFadeType curve);

protected:
    Manager();

    // Fills the platform part of the engine's init structure.
    virtual void InitSibbeStruct(_SND_tdstInitStruct* initStruct) = 0;

    // The start-up sequence; nothing when already initialised.
    void Init();

private:
    static bool IsLine(SoundLine line) { return line >= 0 && line < kLineCount; }
    // A warning under the layer's category.
    static void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    void ReadSoundConfiguration();
    void SendLineVolumes();
    void FillVideoSetting();

    FrameSignal m_FrameSignal;
    CameraYawSignal m_CameraYawSignal;
    LoadContextSignal m_LoadContextSignal;
    ContextChangeSignal m_ContextChangeSignal;
    ContextChangeSignal m_BeforeContextChangeSignal;
    oxa::RandomUniform m_Random{0};
    Context m_CurrentContext;
    bool m_Paused = false;
    bool m_Initialized = false;
    float m_CameraYaw = 0.0f;
    int32_t m_MicroId = -1;
    int32_t m_VolumeLineIds[kLineCount] = {};
    int32_t m_ObjectTypeIds[kLineCount] = {};
    float m_VolumeMaster = 0.0f;
    float m_LineVolumes[kLineCount] = {};
    float m_Doppler = 1.0f;
    oxa::Vector3 m_MicroPosition{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_MicroSpeed{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_MicroNormal{0.0f, 0.0f, -1.0f};
    oxa::Vector3 m_MicroTangeant{-1.0f, 0.0f, 0.0f};
    SoundLoader m_Loader;
    Setting m_VideoSetting;
    // "binary_setting" (mode 1) or "script_setting" (mode 0): the entry of
    // the sound configuration that start-up tests identifiers against.
    int32_t m_SettingMode = 1;
    HandleList m_PendingLoads;
    HandleList m_PendingUnloads;
    // The names of the sets asked for, by handle, for the report of a set
    // that fails to load.
    std::map<SND_tdhBankSetRequest, oxa::BasicString> m_BankSetNames;
    // The engine keeps a pointer to the program directory's text.
    oxa::PathObject m_ProgramDirectory;

    static Manager* ms_EngineOwner;
};

} // namespace snd
