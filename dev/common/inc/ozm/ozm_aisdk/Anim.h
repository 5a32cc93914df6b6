#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/VolmActor.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace tavik {
class Resource;
}

namespace ai {

// The framework's animated actors, their clips and groups of actor copies
// reached by handle. Each function casts its handles first ("actor" to
// tavik::VolmActor, "clip" to tavik::VolmClip, "group" to
// tavik::VolmMultiActor), so a missing resource or one of another class
// raises the handle's error before anything changes.

const ozm_base::Class* AnimModelClass();
const ozm_base::Class* AnimActorClass();
const ozm_base::Class* AnimClipClass();

// The actor's own signals, with (actor, clip) or, for events, (actor,
// event value, emitter name, emitter matrix).
tavik::VolmActor::ClipSignal& GetSignalAnimClipFinish(const ResPtr& actor);
tavik::VolmActor::ClipSignal& GetSignalAnimClipEnded(const ResPtr& actor);
tavik::VolmActor::ClipSignal& GetSignalAnimClipReleased(const ResPtr& actor);
tavik::VolmActor::ClipSignal& GetSignalAnimClipApply(const ResPtr& actor);
tavik::VolmActor::EventSignal& GetSignalAnimEvent(const ResPtr& actor);

// Starts the clip with the transition-in time from `startTime` on, emits
// the clip-apply signal and animates a paused actor again. The mixer takes
// no transition-out time: that value is dropped. The actor is resolved
// before the clip.
void AnimApply(const ResPtr& actor, const ResPtr& clip, float transitionIn, float transitionOut, float startTime);
void AnimApplyTransition(const ResPtr& actor, const ResPtr& clip, float transitionIn, float transitionOut,
                         float startTime);
// Shows the clip's pose at that time at once, without transitions, without
// the clip-apply signal and without resuming a paused actor. The clip is
// resolved before the actor.
void AnimGoto(const ResPtr& actor, const ResPtr& clip, float time);
// Stops and restarts the actor's stepping on the engine frame.
void AnimPause(const ResPtr& actor);
void AnimResume(const ResPtr& actor);

// Binds `model` to the actor's model resource.
void AnimActorGetModel(const ResPtr& actor, ResPtr& model);
// Takes the actor out of its layer, then, with a parent, hangs the actor's
// node below it.
void AnimActorSetParent(const ResPtr& actor, nevra::Node* parent);

// The actors of a group: their number, one of them by index (null, with a
// warning, at or past the number) and the path of their model.
uint32_t AnimGetNbrOfActors(const ResPtr& group);
tavik::Resource* AnimGetActor(const ResPtr& group, uint32_t index);
const char* AnimGetModelName(const ResPtr& group);

// A clip's playing parameters.
void AnimClipSetLayerId(const ResPtr& clip, uint16_t layer);
uint16_t AnimClipGetLayerId(const ResPtr& clip);
void AnimClipSetLooping(const ResPtr& clip, bool looping);
bool AnimClipGetLooping(const ResPtr& clip);
void AnimClipSetTimeScale(const ResPtr& clip, float scale);
float AnimClipGetTimeScale(const ResPtr& clip);
void AnimClipSetBlending(const ResPtr& clip, float blending);
float AnimClipGetBlending(const ResPtr& clip);
void AnimClipSetTransitionIn(const ResPtr& clip, float time);
float AnimClipGetTransitionIn(const ResPtr& clip);
void AnimClipSetTransitionOut(const ResPtr& clip, float time);
float AnimClipGetTransitionOut(const ResPtr& clip);
float AnimClipGetDuration(const ResPtr& clip);

// Adds the animation commands to the command manager.
void RegisterCommandsAnim();

} // namespace ai
