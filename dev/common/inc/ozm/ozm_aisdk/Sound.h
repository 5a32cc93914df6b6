#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sequence.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// Sounds, the sound layer's mix and music sequences. The functions on one
// sound, and the two that walk sounds, do nothing and give their default
// while the autoloader's sound-loading switch ("autoload.soundloader") is
// off; only then is the handle resolved, so that a handle naming nothing is
// harmless with sound off. The mix and the sequences do not ask the switch.

// Where a sound plays, as the sound layer gives it.
enum eSoundType : uint32_t { SOUND_TYPE_PLACED = 0, SOUND_TYPE_EVERYWHERE = 1, SOUND_TYPE_PLACED_2 = 2 };

const ozm_base::Class* SoundClass();
const ozm_base::Class* SequenceClass();

tavik::SoundResource::SoundSignal& SoundGetSignalPlay(ResPtr& handle);
tavik::SoundResource::SoundSignal& SoundGetSignalStop(ResPtr& handle);
tavik::SoundResource::SoundLoopSignal& SoundGetSignalLoop(ResPtr& handle);

// --- One sound.
void SoundPlay(ResPtr& handle);
void SoundPlayOver(ResPtr& handle);
// With the sound's own fade.
void SoundStop(ResPtr& handle);
void SoundStopNow(ResPtr& handle);
// Only while playing: the first instance's logic volume moves to `volume`
// over `time`.
void SoundSetVolumeWithTime(ResPtr& handle, float volume, float time);
bool SoundGetVolumeOverwrite(ResPtr& handle);
void SoundSetVolumeOverwrite(ResPtr& handle, bool overwrite);
// The sound follows the scene node.
void SoundSetPositionObject(ResPtr& sound, ResPtr& node);
void SoundSetPositionYaw(ResPtr& handle, float yaw);
void SoundSetPositionYawRandom(ResPtr& handle, float min, float max);
void SoundResetPositionInitial(ResPtr& handle);
// The sound reports playing and its first instance's playing flag is set.
bool SoundIsPlaying(ResPtr& handle);
float SoundGetLength(ResPtr& handle);
// The first instance's play position while playing; else 0.
float SoundGetCurrentPosition(ResPtr& handle);
// SOUND_TYPE_EVERYWHERE with sound off.
eSoundType SoundGetType(ResPtr& handle);

// --- The mix. Volumes are in dB; every setter holds its value within
// -96.3 to 0, and a value that is not a number changes nothing (with a
// warning), so that it never reaches the mixer.
float SoundGetVolume();
void SoundSetVolume(float volume);
float SoundGetVolumeMusic();
// The music line and line 9 take the same value.
void SoundSetVolumeMusic(float volume);
float SoundGetVolumeAmbiance();
void SoundSetVolumeAmbiance(float volume);
float SoundGetVolumeSFX();
void SoundSetVolumeSFX(float volume);
float SoundGetVolumeVideo();
void SoundSetVolumeVideo(float volume);
float SoundGetDopplerFactor();
void SoundSetDopplerFactor(float factor);
void SoundSetDefaultRollOff(float saturationDistance, float transitToLinearDistance);
void SoundPause(uint32_t line);
void SoundResume(uint32_t line);
void SoundPauseMusic();
void SoundResumeMusic();
void SoundPauseAmbiance();
void SoundResumeAmbiance();
void SoundPauseSFX();
void SoundResumeSFX();
// The music line with a fade of that many seconds.
void SoundPauseMusicWithFade(uint32_t seconds);
void SoundResumeMusicWithFade(uint32_t seconds);
void SoundPauseAll();
void SoundResumeAll();
// Every line with a fade of that many milliseconds.
void SoundPauseAllWithFade(uint32_t milliseconds);
void SoundResumeAllWithFade(uint32_t milliseconds);
// Every line but `line`, with a fade of that many milliseconds.
void SoundPauseAllButOneTypeWithFade(uint32_t line, uint32_t milliseconds);
void SoundResumeAllButOneTypeWithFade(uint32_t line, uint32_t milliseconds);
void SoundSetAudioModeMono();
void SoundSetAudioModeStereo();
// The sound layer takes the coming context as its own and has its sound
// loader change to it.
void SoundStopNextNode(uint32_t world, uint32_t zone, uint32_t node);
// Stops the sounds directly under "shared.sound", in name order; sounds
// elsewhere go on.
void SoundStopAll();

// --- Sequences (a handle's tavik::SequenceResource).
snd::Sequence::EndedSignal& SequenceGetSignalFinish(ResPtr& handle);
void SequencePlay(ResPtr& handle);
void SequenceStop(ResPtr& handle);
void SequenceStopForceFade(ResPtr& handle, oxa::BasicString& name, float fadeOthers, float fadeNamed);
void SequencePause(ResPtr& handle);
void SequenceResume(ResPtr& handle);
void SequenceSetVolumeAi(ResPtr& handle, float volume, uint32_t milliseconds);

// Add the sound and the sequence commands to the command manager.
void RegisterCommandsSound();
void RegisterCommandsSequence();

} // namespace ai
