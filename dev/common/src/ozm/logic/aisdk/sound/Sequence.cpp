/*
 * Lets scripts and C++ callers control a sound sequence through a resource handle. The calls that
 * take a handle go through SequenceOf, which yields the sequence or throws, so the wrappers need
 * no null check of their own.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/SequenceResource.h>

#include <base/Exception.h>

#include <string>

namespace ai {

namespace {

// The sequence of a sequence resource; a resource over no sequence is an
// error, not a crash.
snd::Sequence& SequenceOf(ResPtr& handle)
{
    snd::Sequence* sequence = handle.Cast<tavik::SequenceResource>()->GetSequence();
    // The exception text carries the resource name, so the faulty resource can be found from the
    // message alone.
    if (!sequence)
        throw oxa::Exception((std::string("Sequence resource without a sequence: ") + handle.GetName()).c_str());
    return *sequence;
}

} // namespace

const ozm_base::Class* SequenceClass() { return tavik::SequenceResource::GetStaticType(); }

snd::Sequence::EndedSignal& SequenceGetSignalFinish(ResPtr& handle) { return SequenceOf(handle).GetEndedSignal(); }

void SequencePlay(ResPtr& handle) { SequenceOf(handle).PlaySequence(); }
void SequenceStop(ResPtr& handle) { SequenceOf(handle).StopSequence(); }

// The name is copied into a std::string through its C string, so it ends at the first zero
// character.
void SequenceStopForceFade(ResPtr& handle, oxa::BasicString& name, float fadeOthers, float fadeNamed)
{
    SequenceOf(handle).StopSequenceForceFade(std::string(name.c_str()), fadeOthers, fadeNamed);
}

void SequencePause(ResPtr& handle) { SequenceOf(handle).PauseSequence(); }
void SequenceResume(ResPtr& handle) { SequenceOf(handle).ResumeSequence(); }

// The duration is forwarded in milliseconds, without conversion to seconds.
void SequenceSetVolumeAi(ResPtr& handle, float volume, uint32_t milliseconds)
{
    SequenceOf(handle).SetVolumeAiSequence(volume, milliseconds);
}

// Only play, stop and volume become commands here.
void RegisterCommandsSequence()
{
    CommandManager::AddCommand(MakeCommand("SequencePlay", &SequencePlay));
    CommandManager::AddCommand(MakeCommand("SequenceStop", &SequenceStop));
    CommandManager::AddCommand(MakeCommand("SequenceSetVolumeAi", &SequenceSetVolumeAi));
}

} // namespace ai
