/*
 * Gives game code and scripts a set of plain functions over animated actors, groups of actors and
 * clips, all named by resource handles. Each call resolves its handle to the engine object and
 * passes the request on, and nothing is stored here. The wait functions pass an actor's signal to
 * WaitFor, which links scripts to the progress of a clip. RegisterCommandsAnim makes part of the
 * set known to the command language under fixed names.
 */
#include "../block/SignalWait.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <ozm_tavik/Node.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include <nevra/Node.h>

namespace ai {

namespace {

// Resolving a handle caches the resource it found; the name stays.
tavik::VolmActor* ActorOf(const ResPtr& handle) { return const_cast<ResPtr&>(handle).Cast<tavik::VolmActor>(); }
tavik::VolmMultiActor* GroupOf(const ResPtr& handle)
{
    return const_cast<ResPtr&>(handle).Cast<tavik::VolmMultiActor>();
}
tavik::VolmClip* ClipResourceOf(const ResPtr& handle) { return const_cast<ResPtr&>(handle).Cast<tavik::VolmClip>(); }
// Goes in two steps, from the handle to the clip resource and from there to the clip it holds. The
// handle must resolve to a clip, because the result of the cast is used at once.
VOLM::Clip* ClipOf(const ResPtr& handle) { return ClipResourceOf(handle)->GetClip(); }

// Scripts start a clip with the default transitions, from its beginning.
void AnimApplyDefault(ResPtr& actor, ResPtr& clip) { AnimApply(actor, clip, 1.0f, 1.0f, 0.0f); }

// WaitFor receives the signal and not the handle, so the actor is looked up once, when the command
// runs.
void AnimWaitSignalClipFinish(ResPtr& actor) { WaitFor(GetSignalAnimClipFinish(actor)); }
void AnimWaitSignalClipEnded(ResPtr& actor) { WaitFor(GetSignalAnimClipEnded(actor)); }
void AnimWaitSignalClipReleased(ResPtr& actor) { WaitFor(GetSignalAnimClipReleased(actor)); }
void AnimWaitSignalClipApply(ResPtr& actor) { WaitFor(GetSignalAnimClipApply(actor)); }

} // namespace

const ozm_base::Class* AnimModelClass() { return tavik::VolmModel::GetStaticType(); }
const ozm_base::Class* AnimActorClass() { return tavik::VolmActor::GetStaticType(); }
const ozm_base::Class* AnimClipClass() { return tavik::VolmClip::GetStaticType(); }

// The reference points to a member of the actor itself, so it may be used only as long as that
// actor exists. The same holds for the other signal getters.
tavik::VolmActor::ClipSignal& GetSignalAnimClipFinish(const ResPtr& actor)
{
    return ActorOf(actor)->VolmClipFinishSignal;
}

tavik::VolmActor::ClipSignal& GetSignalAnimClipEnded(const ResPtr& actor)
{
    return ActorOf(actor)->VolmClipEndedSignal;
}

tavik::VolmActor::ClipSignal& GetSignalAnimClipReleased(const ResPtr& actor)
{
    return ActorOf(actor)->VolmClipReleasedSignal;
}

tavik::VolmActor::ClipSignal& GetSignalAnimClipApply(const ResPtr& actor)
{
    return ActorOf(actor)->VolmClipApplySignal;
}

tavik::VolmActor::EventSignal& GetSignalAnimEvent(const ResPtr& actor) { return ActorOf(actor)->VolmEventSignal; }

void AnimApply(const ResPtr& actor, const ResPtr& clip, float transitionIn, float transitionOut, float startTime)
{
    tavik::VolmActor* const target = ActorOf(actor);
    target->Apply(*ClipResourceOf(clip), transitionIn, transitionOut, startTime);
}

// Does the same as AnimApply. Scripts need the separate name because their "AnimApply" takes only
// the actor and the clip.
void AnimApplyTransition(const ResPtr& actor, const ResPtr& clip, float transitionIn, float transitionOut,
                         float startTime)
{
    AnimApply(actor, clip, transitionIn, transitionOut, startTime);
}

void AnimGoto(const ResPtr& actor, const ResPtr& clip, float time)
{
    tavik::VolmClip* const shown = ClipResourceOf(clip);
    ActorOf(actor)->Goto(*shown, time);
}

// Pause and resume only switch the actor's animate flag. No clip is applied or removed here, so
// AnimResume needs no clip argument.
void AnimPause(const ResPtr& actor) { ActorOf(actor)->SetAnimate(false); }
void AnimResume(const ResPtr& actor) { ActorOf(actor)->SetAnimate(true); }

// The result goes into the caller's handle and replaces what it referred to before.
void AnimActorGetModel(const ResPtr& actor, ResPtr& model) { model = ActorOf(actor)->GetModel(); }

void AnimActorSetParent(const ResPtr& actor, nevra::Node* parent)
{
    tavik::VolmActor* const target = ActorOf(actor);
    // The layer type is set whether or not there is a parent, and before the node is attached.
    // With a null parent this is the only change: the node is not added to or taken from any other
    // node here.
    target->SetLayerNodeType(tavik::Node::LAYER_NODE_NONE);
    if (parent)
        parent->AddChild(target->GetNode());
}

uint32_t AnimGetNbrOfActors(const ResPtr& group) { return GroupOf(group)->GetNbrOfClones(); }

tavik::Resource* AnimGetActor(const ResPtr& group, uint32_t index)
{
    const tavik::VolmMultiActor* const actors = GroupOf(group);
    // Valid indices run from 0 to the count less one: in a group of three, 2 is the last, and 3
    // gives a warning and null. A caller that passes an unchecked index must therefore test the
    // result. The index is unsigned, so a negative number converted to it is huge and is refused
    // too.
    if (index >= actors->GetNbrOfClones()) {
        AI_WARNING("AnimGetActor: the group \"%s\" has %u actors, there is none at index %u.", actors->GetName(),
                   actors->GetNbrOfClones(), index);
        return nullptr;
    }
    return actors->GetClone(index);
}

const char* AnimGetModelName(const ResPtr& group) { return GroupOf(group)->GetModelName(); }

// The clip setters change the clip held by the resource and not the playback of one actor, so
// every handle that resolves to the same resource sees the new value.
void AnimClipSetLayerId(const ResPtr& clip, uint16_t layer) { ClipOf(clip)->SetLayerID(layer); }
uint16_t AnimClipGetLayerId(const ResPtr& clip) { return ClipOf(clip)->GetLayerID(); }
void AnimClipSetLooping(const ResPtr& clip, bool looping) { ClipOf(clip)->SetLooping(looping); }
bool AnimClipGetLooping(const ResPtr& clip) { return ClipOf(clip)->GetLooping(); }
void AnimClipSetTimeScale(const ResPtr& clip, float scale) { ClipOf(clip)->SetTimeScale(scale); }
float AnimClipGetTimeScale(const ResPtr& clip) { return ClipOf(clip)->GetTimeScale(); }
void AnimClipSetBlending(const ResPtr& clip, float blending) { ClipOf(clip)->SetBlending(blending); }
float AnimClipGetBlending(const ResPtr& clip) { return ClipOf(clip)->GetBlending(); }
// AnimApply passes transition times of its own as arguments and does not consult this value here.
void AnimClipSetTransitionIn(const ResPtr& clip, float time) { ClipOf(clip)->SetTransitionIn(time); }
float AnimClipGetTransitionIn(const ResPtr& clip) { return ClipOf(clip)->GetTransitionIn(); }
void AnimClipSetTransitionOut(const ResPtr& clip, float time) { ClipOf(clip)->SetTransitionOut(time); }
float AnimClipGetTransitionOut(const ResPtr& clip) { return ClipOf(clip)->GetTransitionOut(); }
float AnimClipGetDuration(const ResPtr& clip) { return ClipOf(clip)->GetDuration(); }

// The quoted names are what script text has to use, so changing one breaks the scripts that call
// it, while the C++ function behind it can be renamed freely. The getters, AnimGoto,
// AnimActorSetParent and the group functions are not registered here.
void RegisterCommandsAnim()
{
    // The script command is bound to the version with two arguments, which fills in 1, 1 and 0 for
    // the transitions and the start time. Binding AnimApply itself would make scripts pass all
    // five.
    CommandManager::AddCommand(MakeCommand("AnimApply", &AnimApplyDefault));
    CommandManager::AddCommand(MakeCommand("AnimApplyTransition", &AnimApplyTransition));
    CommandManager::AddCommand(MakeCommand("AnimWaitSignalClipFinish", &AnimWaitSignalClipFinish));
    CommandManager::AddCommand(MakeCommand("AnimWaitSignalClipEnded", &AnimWaitSignalClipEnded));
    CommandManager::AddCommand(MakeCommand("AnimWaitSignalClipReleased", &AnimWaitSignalClipReleased));
    CommandManager::AddCommand(MakeCommand("AnimWaitSignalClipApply", &AnimWaitSignalClipApply));
    CommandManager::AddCommand(MakeCommand("AnimClipSetLayerId", &AnimClipSetLayerId));
    CommandManager::AddCommand(MakeCommand("AnimClipSetLooping", &AnimClipSetLooping));
    CommandManager::AddCommand(MakeCommand("AnimClipSetTimeScale", &AnimClipSetTimeScale));
    CommandManager::AddCommand(MakeCommand("AnimClipSetBlending", &AnimClipSetBlending));
    CommandManager::AddCommand(MakeCommand("AnimClipSetTransitionIn", &AnimClipSetTransitionIn));
    CommandManager::AddCommand(MakeCommand("AnimClipSetTransitionOut", &AnimClipSetTransitionOut));
    CommandManager::AddCommand(MakeCommand("AnimPause", &AnimPause));
    CommandManager::AddCommand(MakeCommand("AnimResume", &AnimResume));
}

} // namespace ai
