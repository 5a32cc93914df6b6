/*
 * Gives scripts and C++ callers control over single sounds and over the whole mix. Operations on a
 * single sound first ask whether sound loading is on, then resolve the handle to its resource,
 * sound or first playing instance, and do nothing or return a neutral value when one of these is
 * absent. Mix functions go to the manager singleton instead and are skipped while it is null. Mix
 * volumes are checked for not-a-number and clamped before they reach the manager.
 * RegisterCommandsSound publishes part of this under command names.
 */
#include "../block/SignalWait.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>

#include <cmath>

namespace ai {

namespace {

// Mix volumes lie between these two limits, so 0 is the top of the scale and not silence; quieter
// values are negative.
constexpr float kLoudestVolume = 0.0f;
constexpr float kSilentVolume = -96.3f;
// The sound layer counts fades in seconds.
constexpr float kSecondsPerMillisecond = 0.001f;

using Line = snd::Manager::SoundLine;

// Asked before every operation on a sound, so that a game without sound
// loading never resolves a sound's handle.
bool SoundLoadingOn()
{
    return tavik::Autoloader::GetSingletonInstance()->IsEnabled(tavik::Autoloader::kSoundLoaderClass);
}

// The result is used unchecked by the callers, so the handle must refer to a sound resource.
tavik::SoundResource* SoundResourceOf(ResPtr& handle) { return handle.Cast<tavik::SoundResource>(); }

// The sound of a resource; a resource may stand for no sound.
snd::Sound* SoundOf(ResPtr& handle) { return SoundResourceOf(handle)->GetSound(); }

// The first instance of a playing sound, or null.
snd::Instance* PlayingInstanceOf(ResPtr& handle)
{
    const snd::Sound* sound = SoundOf(handle);
    // The sound is tested before it is asked whether it plays, and an instance is fetched only
    // from a playing sound. Callers still have to test the result for null.
    return sound && sound->IsPlaying() ? sound->GetInstance(0) : nullptr;
}

// The sound layer's manager; null until the layer is started, when the mix
// has nothing to act on.
snd::Manager* Mix() { return snd::Manager::GetSingletonInstance(); }

// Script numbers name lines as they are; the manager ignores numbers past
// its lines.
Line LineOf(uint32_t line) { return static_cast<Line>(static_cast<int32_t>(line)); }

// The mixer must never see a value that is not a number: such a volume
// changes nothing.
bool IsVolume(float volume, const char* what)
{
    // This has to come before ClampVolume: comparisons with not-a-number are false, so the clamp
    // would let such a value through unchanged.
    if (std::isnan(volume)) {
        AI_WARNING("%s: a volume that is not a number is ignored", what);
        return false;
    }
    return true;
}

// Limits a volume to the mix range: 3 becomes 0, -120 becomes -96.3 and -20 stays as it is.
// Infinities end up at the nearer limit.
float ClampVolume(float volume)
{
    if (volume > kLoudestVolume)
        return kLoudestVolume;
    if (volume < kSilentVolume)
        return kSilentVolume;
    return volume;
}

// Without a manager the result is 0, which is also the value of kLoudestVolume, so it does not by
// itself prove that a line is at full volume.
float LineVolume(Line line)
{
    const snd::Manager* mix = Mix();
    return mix ? mix->GetVolume(line) : 0.0f;
}

// The manager is tested first, so before the sound layer is started even a not-a-number volume
// passes without a warning. The text in what is the public function's name, so the warning points
// to the call the script made.
void SetLineVolume(Line line, float volume, const char* what)
{
    snd::Manager* mix = Mix();
    if (mix && IsVolume(volume, what))
        mix->SetVolume(line, ClampVolume(volume));
}

void PauseLine(Line line)
{
    if (snd::Manager* mix = Mix())
        mix->PauseType(line);
}

void ResumeLine(Line line)
{
    if (snd::Manager* mix = Mix())
        mix->ResumeType(line);
}

// Not exported: scripts wait for a sound's end through it.
void SoundWaitSignalStop(ResPtr& handle)
{
    // With sound loading off the function returns without waiting, so a script does not hang on
    // the stop of a sound that was never started.
    if (SoundLoadingOn())
        WaitFor(SoundResourceOf(handle)->SignalStop);
}

} // namespace

const ozm_base::Class* SoundClass() { return tavik::SoundResource::GetStaticType(); }

// The signals are members of the resource, not of its sound, so they can be reached even when the
// resource stands for no sound. These accessors do not ask SoundLoadingOn.
tavik::SoundResource::SoundSignal& SoundGetSignalPlay(ResPtr& handle) { return SoundResourceOf(handle)->SignalPlay; }
tavik::SoundResource::SoundSignal& SoundGetSignalStop(ResPtr& handle) { return SoundResourceOf(handle)->SignalStop; }
tavik::SoundResource::SoundLoopSignal& SoundGetSignalLoop(ResPtr& handle)
{
    return SoundResourceOf(handle)->SignalLoop;
}

void SoundPlay(ResPtr& handle)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->Play();
}

void SoundPlayOver(ResPtr& handle)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->PlayOver();
}

void SoundStop(ResPtr& handle)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->Stop();
}

// Play and Stop are handled by the resource, but the immediate stop is called on the sound itself,
// hence the extra null test here.
void SoundStopNow(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return;
    if (snd::Sound* sound = SoundOf(handle))
        sound->StopNow();
}

// Acts on the first instance of a sound that is playing at this moment. For a silent sound the
// call has no effect and is not kept for its next start, so call it after SoundPlay.
void SoundSetVolumeWithTime(ResPtr& handle, float volume, float time)
{
    if (!SoundLoadingOn())
        return;
    if (snd::Instance* instance = PlayingInstanceOf(handle))
        instance->SetVolumeAi(volume, time);
}

// False can mean that the flag is off, that the resource has no sound or that sound loading is
// off.
bool SoundGetVolumeOverwrite(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return false;
    const snd::Sound* sound = SoundOf(handle);
    return sound && sound->GetVolumeOverwrite();
}

void SoundSetVolumeOverwrite(ResPtr& handle, bool overwrite)
{
    if (!SoundLoadingOn())
        return;
    if (snd::Sound* sound = SoundOf(handle))
        sound->SetVolumeOverwrite(overwrite);
}

// Both handles are cast to different classes: the first must be a sound resource and the second a
// node resource. The node is resolved only when sound loading is on.
void SoundSetPositionObject(ResPtr& sound, ResPtr& node)
{
    if (SoundLoadingOn()) {
        tavik::SoundResource* resource = SoundResourceOf(sound);
        resource->SetOrientationNode(node.Cast<tavik::NevraNodeResource>());
    }
}

void SoundSetPositionYaw(ResPtr& handle, float yaw)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->SetOrientationYaw(yaw);
}

void SoundSetPositionYawRandom(ResPtr& handle, float min, float max)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->SetOrientationYawRandom(min, max);
}

void SoundResetPositionInitial(ResPtr& handle)
{
    if (SoundLoadingOn())
        SoundResourceOf(handle)->ResetInitialOrientationYaw();
}

// Two conditions must hold: the sound reports that it plays, and its first instance does so too. A
// sound whose first instance is absent counts as not playing.
bool SoundIsPlaying(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return false;
    const snd::Instance* instance = PlayingInstanceOf(handle);
    return instance && instance->IsPlaying();
}

float SoundGetLength(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return 0.0f;
    const snd::Sound* sound = SoundOf(handle);
    return sound ? sound->GetLength() : 0.0f;
}

// A sound that is not playing reports 0, the same as one at its very start; use SoundIsPlaying to
// tell them apart.
float SoundGetCurrentPosition(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return 0.0f;
    const snd::Instance* instance = PlayingInstanceOf(handle);
    return instance ? instance->GetPosition() : 0.0f;
}

eSoundType SoundGetType(ResPtr& handle)
{
    if (!SoundLoadingOn())
        return SOUND_TYPE_EVERYWHERE;
    const snd::Sound* sound = SoundOf(handle);
    // The sound layer's type is converted by number alone, so eSoundType must keep the same
    // numeric values as the sound layer's own enumeration. Reordering either one would silently
    // change the answers.
    return sound ? static_cast<eSoundType>(sound->GetSoundType()) : SOUND_TYPE_EVERYWHERE;
}

float SoundGetVolume()
{
    const snd::Manager* mix = Mix();
    return mix ? mix->GetVolumeMaster() : 0.0f;
}

// The master volume follows the same rules as a line's volume: ignored without a manager or when
// not a number, otherwise clamped.
void SoundSetVolume(float volume)
{
    snd::Manager* mix = Mix();
    if (mix && IsVolume(volume, "SoundSetVolume"))
        mix->SetVolumeMaster(ClampVolume(volume));
}

// Reads Line0 only; the setter below gives Line9 the same value, so one line is enough to answer.
float SoundGetVolumeMusic() { return LineVolume(snd::Manager::Line0); }

// Music volume is written to two lines to keep them equal: a volume of 5 sets both Line0 and Line9
// to 0. A not-a-number volume changes neither and warns once for each line.
void SoundSetVolumeMusic(float volume)
{
    SetLineVolume(snd::Manager::Line0, volume, "SoundSetVolumeMusic");
    SetLineVolume(snd::Manager::Line9, volume, "SoundSetVolumeMusic");
}

float SoundGetVolumeAmbiance() { return LineVolume(snd::Manager::Line1); }
void SoundSetVolumeAmbiance(float volume) { SetLineVolume(snd::Manager::Line1, volume, "SoundSetVolumeAmbiance"); }
float SoundGetVolumeSFX() { return LineVolume(snd::Manager::Line2); }
void SoundSetVolumeSFX(float volume) { SetLineVolume(snd::Manager::Line2, volume, "SoundSetVolumeSFX"); }
float SoundGetVolumeVideo() { return LineVolume(snd::Manager::Line3); }
void SoundSetVolumeVideo(float volume) { SetLineVolume(snd::Manager::Line3, volume, "SoundSetVolumeVideo"); }

float SoundGetDopplerFactor()
{
    const snd::Manager* mix = Mix();
    return mix ? mix->GetDoppler() : 0.0f;
}

void SoundSetDopplerFactor(float factor)
{
    if (snd::Manager* mix = Mix())
        mix->SetDoppler(factor);
}

void SoundSetDefaultRollOff(float saturationDistance, float transitToLinearDistance)
{
    if (snd::Manager* mix = Mix())
        mix->SetDefaultRollOff(saturationDistance, transitToLinearDistance);
}

// These two take any line number from a script, while the named pairs that follow are fixed to one
// line each.
void SoundPause(uint32_t line) { PauseLine(LineOf(line)); }
void SoundResume(uint32_t line) { ResumeLine(LineOf(line)); }
void SoundPauseMusic() { PauseLine(snd::Manager::Line0); }
void SoundResumeMusic() { ResumeLine(snd::Manager::Line0); }
void SoundPauseAmbiance() { PauseLine(snd::Manager::Line1); }
void SoundResumeAmbiance() { ResumeLine(snd::Manager::Line1); }
void SoundPauseSFX() { PauseLine(snd::Manager::Line2); }
void SoundResumeSFX() { ResumeLine(snd::Manager::Line2); }

// This fade and its resume counterpart take whole seconds, so the number is only converted to
// float. The fades over all lines below take milliseconds: the same two-second fade is 2 here and
// 2000 there.
void SoundPauseMusicWithFade(uint32_t seconds)
{
    if (snd::Manager* mix = Mix())
        mix->PauseTypeWithFade(snd::Manager::Line0, static_cast<float>(seconds));
}

void SoundResumeMusicWithFade(uint32_t seconds)
{
    if (snd::Manager* mix = Mix())
        mix->ResumeTypeWithFade(snd::Manager::Line0, static_cast<float>(seconds));
}

void SoundPauseAll()
{
    if (snd::Manager* mix = Mix())
        mix->PauseAll();
}

void SoundResumeAll()
{
    if (snd::Manager* mix = Mix())
        mix->ResumeAll();
}

// Scaled to the seconds the sound layer expects: 1500 becomes 1.5, and 0 stays 0.
void SoundPauseAllWithFade(uint32_t milliseconds)
{
    if (snd::Manager* mix = Mix())
        mix->PauseAllWithFade(static_cast<float>(milliseconds) * kSecondsPerMillisecond);
}

void SoundResumeAllWithFade(uint32_t milliseconds)
{
    if (snd::Manager* mix = Mix())
        mix->ResumeAllWithFade(static_cast<float>(milliseconds) * kSecondsPerMillisecond);
}

// The line passed here is the exception, not the target of the pause. Its resume counterpart takes
// the same kind of line number and milliseconds, so a matching pair of calls should name the same
// line.
void SoundPauseAllButOneTypeWithFade(uint32_t line, uint32_t milliseconds)
{
    if (snd::Manager* mix = Mix())
        mix->PauseAllButOneTypeWithFade(LineOf(line), static_cast<float>(milliseconds) * kSecondsPerMillisecond);
}

void SoundResumeAllButOneTypeWithFade(uint32_t line, uint32_t milliseconds)
{
    if (snd::Manager* mix = Mix())
        mix->ResumeAllButOneTypeWithFade(LineOf(line), static_cast<float>(milliseconds) * kSecondsPerMillisecond);
}

// The manager's modes carry only numbers; the link of AudioMode0 to mono and AudioMode1 to stereo
// is made in this function and the next.
void SoundSetAudioModeMono()
{
    if (snd::Manager* mix = Mix())
        mix->SetAudioMode(snd::Manager::AudioMode0);
}

void SoundSetAudioModeStereo()
{
    if (snd::Manager* mix = Mix())
        mix->SetAudioMode(snd::Manager::AudioMode1);
}

void SoundStopNextNode(uint32_t world, uint32_t zone, uint32_t node)
{
    if (snd::Manager* mix = Mix())
        mix->StopSoundNextNode(world, zone, node);
}

// Stops the sound resources that GetChildren returns for shared.sound, and no sounds elsewhere. It
// uses SoundStop, the ordinary stop, not SoundStopNow.
void SoundStopAll()
{
    // SoundStop would refuse each sound anyway; leaving here also avoids resolving the container
    // and collecting its children.
    if (!SoundLoadingOn())
        return;
    ResPtr shared("shared.sound");
    ResPtrList sounds;
    // Filtering by the sound class is what makes the loop valid, because SoundStop casts each
    // handle to a sound resource without a check.
    shared.GetChildren(sounds, SoundClass());
    for (ResPtr& sound : sounds)
        SoundStop(sound);
}

// Makes the listed functions callable by name. Queries on a single sound, such as SoundIsPlaying
// and SoundGetLength, and the fading pause and resume calls are not registered here.
void RegisterCommandsSound()
{
    CommandManager::AddCommand(MakeCommand("SoundPlay", &SoundPlay));
    CommandManager::AddCommand(MakeCommand("SoundPlayOver", &SoundPlayOver));
    CommandManager::AddCommand(MakeCommand("SoundStop", &SoundStop));
    CommandManager::AddCommand(MakeCommand("SoundStopNow", &SoundStopNow));
    CommandManager::AddCommand(MakeCommand("SoundStopAll", &SoundStopAll));
    CommandManager::AddCommand(MakeCommand("SoundSetPositionObject", &SoundSetPositionObject));
    CommandManager::AddCommand(MakeCommand("SoundSetPositionYaw", &SoundSetPositionYaw));
    CommandManager::AddCommand(MakeCommand("SoundSetPositionYawRandom", &SoundSetPositionYawRandom));
    CommandManager::AddCommand(MakeCommand("SoundResetPositionInitial", &SoundResetPositionInitial));
    CommandManager::AddCommand(MakeCommand("SoundGetVolume", &SoundGetVolume));
    CommandManager::AddCommand(MakeCommand("SoundSetVolume", &SoundSetVolume));
    CommandManager::AddCommand(MakeCommand("SoundSetVolumeWithTime", &SoundSetVolumeWithTime));
    CommandManager::AddCommand(MakeCommand("SoundGetVolumeMusic", &SoundGetVolumeMusic));
    CommandManager::AddCommand(MakeCommand("SoundSetVolumeMusic", &SoundSetVolumeMusic));
    CommandManager::AddCommand(MakeCommand("SoundGetVolumeAmbiance", &SoundGetVolumeAmbiance));
    CommandManager::AddCommand(MakeCommand("SoundSetVolumeAmbiance", &SoundSetVolumeAmbiance));
    CommandManager::AddCommand(MakeCommand("SoundGetVolumeSFX", &SoundGetVolumeSFX));
    CommandManager::AddCommand(MakeCommand("SoundSetVolumeSFX", &SoundSetVolumeSFX));
    CommandManager::AddCommand(MakeCommand("SoundGetVolumeVideo", &SoundGetVolumeVideo));
    CommandManager::AddCommand(MakeCommand("SoundSetVolumeVideo", &SoundSetVolumeVideo));
    CommandManager::AddCommand(MakeCommand("SoundSetDopplerFactor", &SoundSetDopplerFactor));
    CommandManager::AddCommand(MakeCommand("SoundGetDopplerFactor", &SoundGetDopplerFactor));
    CommandManager::AddCommand(MakeCommand("SoundSetDefaultRollOff", &SoundSetDefaultRollOff));
    // SoundWaitSignalStop lives in the unnamed namespace, so other source files cannot call it by
    // name; this registration is how it is reached.
    CommandManager::AddCommand(MakeCommand("SoundWaitSignalStop", &SoundWaitSignalStop));
    CommandManager::AddCommand(MakeCommand("SoundPauseAll", &SoundPauseAll));
    CommandManager::AddCommand(MakeCommand("SoundResumeAll", &SoundResumeAll));
    CommandManager::AddCommand(MakeCommand("SoundPause", &SoundPause));
    CommandManager::AddCommand(MakeCommand("SoundResume", &SoundResume));
}

} // namespace ai
