/*
 * Starts and stops the sound engine, drives it each frame, and turns the game's sound lines,
 * volumes, contexts and bank sets into engine calls. Init creates one volume line and one object
 * type per sound line and then reads the configuration; until it succeeds, the volume, directory,
 * language and project setters do nothing. Bank sets take two steps: LoadBankSet and UnLoadBankSet
 * only record requests, and CommitBankSet launches them and blocks until they finish. Context
 * changes go to the loader first and then to the listeners connected to the signals.
 */
#include "EngineCallbacks.h"

#include <ozm_snd/Manager.h>
#include <ozm_snd/SoundTracer.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>

#include <cstdarg>

namespace snd {
namespace {

constexpr const char* kSoundFolder = "/sound/";
constexpr const char* kConfigurationFile = "/sound/sound.dsc";
constexpr const char* kProgramDirectory = "/exedir/";
constexpr int32_t kBankSetMode = 1;
constexpr float kAbsent = -1.0f;

// Mode 1 selects the binary name and every other value the script name.
const char* SettingName(int32_t mode) { return mode == 1 ? "binary_setting" : "script_setting"; }

// The configuration entry start-up takes is the first whose identifier is not
// the setting name nor a leading part of it. The comparison runs over the
// identifier's own length, so an empty identifier is passed over too.
bool IsSettingOrPart(const char* identifier, const char* settingName)
{
    if (!identifier)
        return true;
    // With "binary_setting" as the setting name, "binary" runs out while still matching and gives
    // true, so it is passed over. "binary_settings" differs at its last letter, which meets the
    // terminating zero, and gives false, so it is taken. That mismatch also keeps the loop from
    // reading past the end of settingName.
    for (const char* c = identifier; *c; ++c, ++settingName) {
        if (*c != *settingName)
            return false;
    }
    return true;
}

oxa::BasicString WithSlash(const char* directory)
{
    oxa::BasicString text(directory);
    text += '/';
    return text;
}

// Returns a reference to the pointer itself, so SetTracer can replace it for everyone. The static
// is set up on first use, which lets a trace arrive before any manager exists.
SoundTracer*& TracerPointer()
{
    static SoundTracer* tracer = &SoundTracerDebugOutput::GetDefault();
    return tracer;
}

} // namespace

Manager* Manager::ms_EngineOwner = nullptr;

Manager::Manager()
{
    // The layer's error category exists as soon as the layer does.
    GetErrorId();
}

Manager::~Manager()
{
    // Nothing may leave a destructor: the engine is C and does not throw, and
    // the signals only unlink their slots.
    DeInit();
}

uint32_t Manager::GetErrorId()
{
    // Registered once, on the first call; later calls return the same identifier.
    static const uint32_t id = oxa::ErrorManager::RegisterRootCategory(ms_error_category_name);
    return id;
}

void Manager::Warn(const char* format, ...)
{
    // A single flag shared by all warnings sent through here. The file and line reported are
    // likewise those of this function, so the format text must say what went wrong.
    static oxa::ErrorManager::QueryUserFlag flag = 0;
    va_list arguments;
    va_start(arguments, format);
    oxa::ErrorManager::DisplayFormattedWarning(&GetErrorId, flag, __FILE__, __LINE__, format, arguments);
    va_end(arguments);
}

// A failed engine start leaves m_Initialized false, so Init may be called again; after a success
// further calls do nothing.
void Manager::Init()
{
    if (m_Initialized)
        return;
    m_ProgramDirectory = oxa::PathObject();
    oxa::FileManager::Instance().ResolveVirtualPath(kProgramDirectory, m_ProgramDirectory);

    // Zeroed first, so a field that neither InitSibbeStruct nor this function fills is zero.
    _SND_tdstInitStruct init = {};
    InitSibbeStruct(&init);
    // Set after InitSibbeStruct, so this value replaces one written there. The text belongs to a
    // member rather than a local, so it outlives the call.
    init.szProgramDirectory = m_ProgramDirectory.GetLocalPath();
    if (SND_fn_eInitSound(&init) != 1)
        return;

    SND_fn_vSetRetSoundMicros(&GetMicroCallbacks());
    m_MicroId = SND_fn_lCreateSoundMicro();
    for (int32_t line = 0; line < kLineCount; ++line) {
        // The volume line has to be created first, because its id is passed to the object type on
        // the next line.
        m_VolumeLineIds[line] = SND_fn_lAddSoundVolumeLine();
        m_ObjectTypeIds[line] = SND_fn_lAddSoundObjectType(&GetObjectCallbacks(), m_VolumeLineIds[line]);
        SND_fn_vSetRetRollOffSoundObjectType(m_ObjectTypeIds[line], &RetRollOff);
    }
    FillVideoSetting();
    // Must precede the two calls below: SetVolumeMaster, AddSearchDirectory, SetCurrentLanguage
    // and LoadSoundProject all refuse to work while the flag is false.
    m_Initialized = true;
    ms_EngineOwner = this;
    // The engine starts silent and stays so until someone sets a master volume.
    SetVolumeMaster(kSilentVolume);
    ReadSoundConfiguration();
}

// The setting video sounds play with: plain volume and pitch, a half-second
// fade-out, one play.
void Manager::FillVideoSetting()
{
    m_VideoSetting.Clear();
    m_VideoSetting.SetVolume(new InitValueConst<float>(0.0f));
    m_VideoSetting.SetFadeIn(new InitValueConst<float>(0.0f));
    m_VideoSetting.SetFadeInCurve(0);
    m_VideoSetting.SetFadeOut(new InitValueConst<float>(0.5f));
    m_VideoSetting.SetFadeOutCurve(0);
    m_VideoSetting.SetPitch(new InitValueConst<float>(1.0f));
    m_VideoSetting.SetNbLoop(new InitValueConst<int32_t>(0));
    m_VideoSetting.SetPosition(new InitValueConst<oxa::Vector3>(oxa::Vector3::BaseI));
    m_VideoSetting.SetBehaviour(Setting::kNothing);
}

// Takes one entry from the file: parameter 0 is the search directory, 1 the sound project and 2
// the language. Failures only produce warnings, so Init still counts as done and the manager
// remains usable.
void Manager::ReadSoundConfiguration()
{
    // Whatever keeps the project from loading is named: the game goes on,
    // but silent, and a player must learn why.
    oxa::ParsedFile* file = nullptr;
    try {
        file = oxa::Loader::GetFile(kConfigurationFile);
    } catch (const oxa::Exception& error) {
        Warn("The sound configuration %s cannot be read (%s); the game goes on silent.", kConfigurationFile,
             error.GetReason());
        return;
    }
    if (!file) {
        // Without the sound folder itself, whoever mounts it has named it.
        if (oxa::FileManager::Instance().DirectoryExists(kSoundFolder))
            Warn("The sound configuration %s is missing; the game goes on silent.", kConfigurationFile);
        return;
    }
    const char* settingName = SettingName(m_SettingMode);
    const oxa::ParsedEntry* taken = nullptr;
    for (auto node = file->GetBegin(); node != file->GetEnd(); ++node) {
        if ((*node)->GetType() == oxa::ParsedNode::kEntry && !IsSettingOrPart((*node)->GetIdentifier(), settingName)) {
            taken = static_cast<const oxa::ParsedEntry*>(*node);
            break;
        }
    }
    const char* project = taken ? taken->GetParameter(1) : nullptr;
    if (!taken) {
        Warn("The sound configuration %s has no entry other than \"%s\" (damaged or cut short?): it names no sound "
             "project, and the game goes on silent.",
             kConfigurationFile, settingName);
    } else {
        // The directory and language are applied before the project is loaded, and they are
        // applied even when the entry names no project.
        if (const char* directory = taken->GetParameter(0))
            AddSearchDirectory(directory);
        if (const char* language = taken->GetParameter(2))
            SetCurrentLanguage(language);
        if (!project)
            Warn("The entry \"%s\" of the sound configuration %s names no sound project; the game goes on silent.",
                 taken->GetIdentifier(), kConfigurationFile);
        else if (!LoadSoundProject(project))
            Warn("The sound project \"%s\" cannot be loaded (the sound engine says why); the game goes on "
                 "silent.",
                 project);
    }
    // Comes last because the entry, and the strings taken from it, belong to the file.
    oxa::Loader::ReleaseCachedFiles(file);
}

void Manager::DeInit()
{
    if (!m_Initialized)
        return;
    // The loader and the listener are released while the engine still runs; shutting the engine
    // down comes after them.
    m_Loader.Unload();
    SND_fn_vDestroySoundMicro(m_MicroId);
    SND_fn_vDesInitSound();
    m_Initialized = false;
    // Another manager may have started the engine since and become the owner; its claim must
    // survive. Once the pointer is null, the listener callbacks report zero vectors.
    if (ms_EngineOwner == this)
        ms_EngineOwner = nullptr;
}

void Manager::SetCameraYaw(float yaw)
{
    // Stored before the signal, so a slot that reads the yaw back gets the new value.
    m_CameraYaw = yaw;
    m_CameraYawSignal.Emit(yaw);
}

void Manager::Sync(uint32_t elapsedMs, uint32_t frameNumber)
{
    if (!m_Initialized)
        return;
    // Slots run before the engine is synchronised, so what they change or start this frame is
    // included in the same update. The overload without arguments advances the engine without
    // telling the slots.
    m_FrameSignal.Emit(elapsedMs, frameNumber);
    SND_fn_vSynchroSound();
}

void Manager::Sync()
{
    if (m_Initialized)
        SND_fn_vSynchroSound();
}

void Manager::SetVolume(SoundLine line, float dB)
{
    if (!m_Initialized || !IsLine(line))
        return;
    // The line's own volume is kept without the master, so that a later master change can be added
    // afresh. A line at -6 dB under a master of -10 dB is sent as -16 dB. Calls before Init are
    // dropped, not remembered.
    m_LineVolumes[line] = dB;
    SND_fn_vSetSoundVolumeLine(m_VolumeLineIds[line], dB + m_VolumeMaster);
}

float Manager::GetVolume(SoundLine line) const { return IsLine(line) ? m_LineVolumes[line] : 0.0f; }

void Manager::SetVolumeMaster(float dB)
{
    if (!m_Initialized)
        return;
    m_VolumeMaster = dB;
    SendLineVolumes();
}

void Manager::SendLineVolumes()
{
    // Every line is sent again, since the engine only receives the sums.
    for (int32_t line = 0; line < kLineCount; ++line)
        SND_fn_vSetSoundVolumeLine(m_VolumeLineIds[line], m_LineVolumes[line] + m_VolumeMaster);
}

int32_t Manager::GetVolumeLineId(SoundLine line) const { return IsLine(line) ? m_VolumeLineIds[line] : -1; }

// An invalid line gives -1, and the pause and resume functions below pass that on to the engine
// without testing it.
int32_t Manager::GetObjectTypeId(SoundLine line) const { return IsLine(line) ? m_ObjectTypeIds[line] : -1; }

// The pause family is not guarded by the initialised flag: the engine ignores
// calls while it is not started.
void Manager::PauseSound(SND_tdhSoundObject object, SoundLine line)
{
    SND_fn_vPauseSoundObject(object, GetObjectTypeId(line));
}

void Manager::ResumeSound(SND_tdhSoundObject object, SoundLine line)
{
    SND_fn_vResumeSoundObject(object, GetObjectTypeId(line));
}

void Manager::PauseAll() { SND_fn_vPauseAllSoundObjectTypes(); }

void Manager::ResumeAll() { SND_fn_vResumeAllSoundObjectTypes(); }

void Manager::PauseType(SoundLine line) { SND_fn_vPauseSoundObjectType(GetObjectTypeId(line)); }

void Manager::ResumeType(SoundLine line) { SND_fn_vResumeSoundObjectType(GetObjectTypeId(line)); }

void Manager::PauseButOneType(SoundLine line) { SND_fn_vPauseAllSoundObjectTypesButOne(GetObjectTypeId(line)); }

void Manager::ResumeButOneType(SoundLine line) { SND_fn_vResumeAllSoundObjectTypesButOne(GetObjectTypeId(line)); }

void Manager::PauseTypeWithFade(SoundLine line, float seconds)
{
    SND_fn_vPauseSoundObjectTypeWithFade(GetObjectTypeId(line), seconds, SND_kFadeLinear);
}

void Manager::ResumeTypeWithFade(SoundLine line, float seconds)
{
    SND_fn_vResumeSoundObjectTypeWithFade(GetObjectTypeId(line), seconds, SND_kFadeLinear);
}

void Manager::PauseAllWithFade(float seconds) { SND_fn_vPauseAllSoundObjectTypesWithFade(seconds, SND_kFadeLinear); }

void Manager::ResumeAllWithFade(float seconds) { SND_fn_vResumeAllSoundObjectTypesWithFade(seconds, SND_kFadeLinear); }

void Manager::PauseAllButOneTypeWithFade(SoundLine line, float seconds)
{
    SND_fn_vPauseAllSoundObjectTypesButOneWithFade(GetObjectTypeId(line), seconds, SND_kFadeLinear);
}

void Manager::ResumeAllButOneTypeWithFade(SoundLine line, float seconds)
{
    SND_fn_vResumeAllSoundObjectTypesButOneWithFade(GetObjectTypeId(line), seconds, SND_kFadeLinear);
}

void Manager::BeforeContextChange(uint32_t world, uint32_t zone, uint32_t node)
{
    // The context is stored first, so the loader and the slots already see the new one. The true
    // passed to the loader marks the call made before the change; ContextChange passes false for
    // the one after it.
    m_CurrentContext = Context(world, zone, node);
    m_Loader.ChangeContext(m_CurrentContext, true);
    m_BeforeContextChangeSignal.Emit(world, zone, node);
}

void Manager::ContextChange(uint32_t world, uint32_t zone, uint32_t node)
{
    m_CurrentContext = Context(world, zone, node);
    m_Loader.ChangeContext(m_CurrentContext, false);
    m_ContextChangeSignal.Emit(world, zone, node);
}

void Manager::StopSoundNode(uint32_t world, uint32_t zone, uint32_t node)
{
    // Also makes the given node the current context, but emits no signal.
    m_CurrentContext = Context(world, zone, node);
    m_Loader.StopSoundNode(m_CurrentContext);
}

void Manager::OnLoadContext(uint32_t, uint32_t, uint32_t, const char* bankSetName)
{
    // Listeners hear of the load before the bank set is requested. The three context numbers are
    // not used here.
    m_LoadContextSignal.Emit();
    LoadBankSet(bankSetName);
}

void Manager::LoadBankSet(const char* name)
{
    if (!name || !SND_fn_bTestBankSetExist(name))
        return;
    // Only queues the request; CommitBankSet launches it. A null or unknown name has already been
    // turned away, so nothing is left pending for it.
    const SND_tdhBankSetRequest handle = SND_fn_hLoadBankSetASync(name, kBankSetMode);
    m_PendingLoads.push_back(handle);
    // Kept so that CommitBankSet can name the set if it fails, since the engine reports by handle
    // alone.
    m_BankSetNames[handle] = name;
    // A set asked for again before the commit is no longer waited for as an unload. Otherwise
    // CommitBankSet would wait for the unloading of something that is meant to stay.
    for (auto it = m_PendingUnloads.begin(); it != m_PendingUnloads.end(); ++it) {
        if (*it == handle) {
            m_PendingUnloads.erase(it);
            break;
        }
    }
}

void Manager::UnLoadBankSet(const char* name)
{
    if (!name || !SND_fn_bTestBankSetExist(name))
        return;
    m_PendingUnloads.push_back(SND_fn_hUnLoadBankSetASync(name, kBankSetMode));
}

void Manager::CommitBankSet()
{
    // Must come before the waits: the requests are deferred, and this is the call that releases
    // them.
    SND_fn_vCommitDeferredASyncBankSetCommands();
    for (const SND_tdhBankSetRequest handle : m_PendingUnloads) {
        // Blocks the caller until the unload is over. Each turn lets the asynchronous loader
        // advance, without which the state might never change.
        while (SND_fn_eTestUnLoadBankSet(handle) == SND_kBankSetUnloading)
            SND_fn_vSynchroASyncLoad();
    }
    m_PendingUnloads.clear();
    // Loads are awaited after all unloads. One failed set gives a warning and does not keep the
    // others from being waited for.
    for (const SND_tdhBankSetRequest handle : m_PendingLoads) {
        int32_t state = SND_kBankSetLoading;
        while ((state = SND_fn_eTestLoadBankSet(handle)) == SND_kBankSetLoading)
            SND_fn_vSynchroASyncLoad();
        // The engine named the bank and its fault; this says what is lost.
        if (state == SND_kBankSetFailed) {
            const auto found = m_BankSetNames.find(handle);
            Warn("The sound bank set \"%s\" could not be loaded; the game goes on without its sounds.",
                 found != m_BankSetNames.end() ? found->second.c_str() : "");
        }
    }
    m_PendingLoads.clear();
}

bool Manager::AddSearchDirectory(const char* directory)
{
    if (!m_Initialized || !directory)
        return false;
    // The temporary string lives until the end of this statement, so the pointer is valid only
    // during the call.
    SND_fn_vSetMasterDirectory(WithSlash(directory).c_str());
    return true;
}

bool Manager::RemoveSearchDirectory(const char* directory)
{
    if (!m_Initialized || !directory)
        return false;
    oxa::PathObject resolved;
    // The engine gets the resolved local path here, so a directory that cannot be resolved is
    // reported as false and nothing is removed.
    if (oxa::FileManager::Instance().ResolveVirtualPath(directory, resolved) != oxa::FileManager::MountOk)
        return false;
    SND_fn_vRemovePartialDirectory(WithSlash(resolved.GetLocalPath()).c_str());
    return true;
}

bool Manager::AddPartialSearchDirectory(const char* directory)
{
    if (!m_Initialized || !directory)
        return false;
    SND_fn_vAddPartialDirectory(directory);
    return true;
}

bool Manager::RemovePartialSearchDirectory(const char* directory)
{
    if (!m_Initialized || !directory)
        return false;
    SND_fn_vRemovePartialDirectory(directory);
    return true;
}

bool Manager::SetCurrentLanguage(const char* language)
{
    if (!m_Initialized || !language)
        return false;
    // The true returned below means the language was handed over; the engine's own verdict is not
    // available.
    SND_fn_vSetCurrentLanguage(language);
    return true;
}

bool Manager::LoadSoundProject(const char* name)
{
    // The tests run left to right, so the engine is not called before Init or with a null name.
    // Only here does the result carry the engine's answer.
    return m_Initialized && name && SND_fn_bInitDataLoadSnd(name);
}

void Manager::SetDoppler(float factor)
{
    m_Doppler = factor;
    SND_fn_vSetSoundDopplerFactor(factor);
}

void Manager::SetEffect(int32_t effect) { SND_fn_vSetSoundEffect(effect); }

void Manager::SetDefaultRollOff(float saturationDistance, float transitToLinearDistance)
{
    // Callers choose the two distances; the remaining two fields are sent as -1.
    const _SND_tdstRollOffParam parameters = {saturationDistance, transitToLinearDistance, kAbsent, kAbsent};
    SND_fn_vSetDefaultSoundRollOff(&parameters);
}

void Manager::SetAudioMode(AudioMode mode)
{
    // A mode other than these two leaves the engine's setting as it is.
    if (mode == AudioMode0)
        SND_bSetAudioMode(SND_C_AUDIO_MODE_MONO);
    else if (mode == AudioMode1)
        SND_bSetAudioMode(SND_C_AUDIO_MODE_STEREO);
}

// Any engine mode other than 0 is reported as AudioMode1.
Manager::AudioMode Manager::GetAudioMode() const { return SND_tdeGetAudioMode() != 0 ? AudioMode1 : AudioMode0; }

void Manager::Trace(const char* text)
{
    // SetTracer(nullptr) therefore turns tracing off.
    if (SoundTracer* tracer = TracerPointer())
        tracer->WriteLine(text);
}

SoundTracer* Manager::GetTracer() { return TracerPointer(); }

void Manager::SetTracer(SoundTracer* tracer) { TracerPointer() = tracer; }

} // namespace snd
