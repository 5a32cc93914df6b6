/*
 * Plays clips on layers and cross-fades from one to the next. A mixer layer uses two data slots of
 * AnimationData, one for the current clip and one for the previous, and a new clip takes the other
 * slot from the one before it. If a clip starts while a fade is still running, the blended result
 * is frozen into a pose clip, which then fades out as the previous one. UpdateTransitions moves
 * weights and ratio forward and pushes the coefficients before AnimationData advances; ends come
 * back through CurrentAnimationIsFinished. Callbacks may start clips again, so references are held
 * across them and state is checked anew afterwards.
 */
#include <volm/AnimationMixer.h>
#include <volm/Globals.h>
#include <volm/GlobalsEditor.h>
#include <volm/Track.h>
#include <volm/TransformInterface.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace VOLM {

namespace {

constexpr float kEpsilon = GlobalsEditor::EPSILON_TIME;
// How long the frozen pose lasts: longer than any cross-fade.
constexpr float kPoseDuration = 10.0f;

// State of the current clip: still cross-fading from the previous one, playing alone, or past the
// time at which its fade-out begins.
enum ClipState : uint32_t { IN_TRANSITION = 0, PLAYING = 1, ENDING = 2 };
// State of the layer's overall weight, which runs apart from the cross-fade between its two clips.
enum LayerState : uint32_t { FADING_IN = 0, ON = 1, FADING_OUT = 2, OFF = 3 };

// Layer 3 has data slots 6 and 7; CurrentAnimationIsFinished gets back to the layer by halving.
uint16_t DataSlot(uint16_t layer, uint8_t k)
{
    return static_cast<uint16_t>(2 * layer + k);
}

} // namespace

// What the mixer knows of one layer. It is held through a unique_ptr, so its address stays the
// same when m_Layers grows during a callback.
struct AnimationMixer::LayerParam {
    uint16_t layer = 0;
    // Which of the two data slots the current clip has. It begins at 1 because StartOn flips it
    // first, which puts the first clip in slot 0.
    uint8_t slot = 1;
    ClipRef current;
    ClipRef previous;
    // The clip that plays a frozen pose. Its animation borrows tracks that poseAnimation owns.
    ClipRef pose;
    oxa::RefPtr<Animation> poseAnimation;
    // The share of data slot 1, whichever clip is in it. A fade towards slot 1 runs from 0 to 1,
    // one towards slot 0 from 1 to 0, and a finished fade leaves it equal to slot.
    float ratio = 0.0f;
    float transitionIn = 0.0f;
    float transitionOut = 0.0f;
    // The clip time at which the fade-out begins, already divided by the time scale. Looping clips
    // do not use it.
    float endTime = 99999.0f;
    uint32_t clipState = IN_TRANSITION;
    float clipTime = 0.0f;
    float blending = 1.0f;
    float previousTimeScale = 1.0f;
    float currentTimeScale = 1.0f;
    // True while the previous clip's time scale is derived from the current one's to keep both in
    // step.
    bool synchronised = false;
    float layerWeight = 0.0f;
    float fadeStart = 0.0f;
    float fadeDuration = 0.0f;
    float fadeTime = 0.0f;
    uint32_t layerState = OFF;
    // Where FreezePose takes values from once the clips are gone: 0 or 1 is the data slot last
    // released, 2 is a blend of both by ratio.
    uint8_t poseSource = 0;

    uint16_t Current() const { return DataSlot(layer, slot); }
    uint16_t Other() const { return DataSlot(layer, static_cast<uint8_t>(1 - slot)); }
    Animation& PoseClipAnimation() const { return *pose->GetAnimation(0); }
    void StartFadeOut(float duration)
    {
        fadeStart = layerWeight;
        fadeTime = 0.0f;
        fadeDuration = duration;
        layerState = FADING_OUT;
    }
};

AnimationMixer::AnimationMixer(uint8_t layerCount, uint16_t maxSubLayers)
    : m_Data(new AnimationData(static_cast<uint16_t>(2 * layerCount), maxSubLayers)), m_LayerCount(layerCount)
{
}

// The borrowed tracks must leave the pose clip's animation before either animation goes, or both
// would delete them. An entry in m_Layers is complete once it exists, so pose needs no check.
AnimationMixer::~AnimationMixer()
{
    for (std::unique_ptr<LayerParam>& p : m_Layers) {
        if (!p)
            continue;
        p->current = nullptr;
        p->previous = nullptr;
        // The pose clip's animation only borrows the pose tracks.
        p->PoseClipAnimation().RemoveAllTracks();
        p->pose = nullptr;
        p->poseAnimation = nullptr;
    }
    m_Layers.clear();
}

void AnimationMixer::Init(TransformInterface* ti)
{
    m_Data->Init(ti);
}

// Creates the layer's state on first use. It is stored once both the linked pose and the pose clip
// exist; after a failure the entry stays null and the next call tries again.
AnimationMixer::LayerParam* AnimationMixer::GetLayerParam(TransformInterface* ti, uint8_t layer)
{
    if (layer >= m_LayerCount)
        return nullptr;
    if (m_Layers.size() <= layer)
        m_Layers.resize(layer + 1u);
    std::unique_ptr<LayerParam>& p = m_Layers[layer];
    if (!p) {
        auto made = std::make_unique<LayerParam>();
        made->layer = layer;
        made->poseAnimation = ti->CreateLinkedPose();
        oxa::RefPtr<Animation> empty(new Animation);
        empty->SetDuration(kPoseDuration);
        made->pose = Clip::Create(layer, empty.Get(), true);
        if (!made->poseAnimation || !made->pose)
            return nullptr;
        p = std::move(made);
    }
    return p.get();
}

// Null unless the clip is the current or previous one of its layer, so a clip that has been
// dropped is recognised here.
const AnimationMixer::LayerParam* AnimationMixer::FindLayerParam(const Clip& clip) const
{
    const uint16_t layer = clip.GetLayerID();
    if (layer >= m_Layers.size() || !m_Layers[layer])
        return nullptr;
    const LayerParam* p = m_Layers[layer].get();
    return p->current.Get() == &clip || p->previous.Get() == &clip ? p : nullptr;
}

bool AnimationMixer::TranslateToVolm(const Clip& clip, uint16_t& dataSlot) const
{
    const LayerParam* p = FindLayerParam(clip);
    if (!p)
        return false;
    dataSlot = p->current.Get() == &clip ? p->Current() : p->Other();
    return true;
}

bool AnimationMixer::Accepts(const Clip& clip) const
{
    if (clip.GetLayerID() < m_LayerCount)
        return true;
    char text[128];
    std::snprintf(text, sizeof text, "A clip of layer %u cannot play on a mixer of %u layers.",
                  static_cast<unsigned>(clip.GetLayerID()), static_cast<unsigned>(m_LayerCount));
    Globals::ReportWarning(text);
    return false;
}

// Null clips and unset hooks are skipped, which lets callers pass on whatever was dropped without
// checking it.
void AnimationMixer::Call(const Hook& hook, const LayerParam& p, const Clip* clip) const
{
    // The pose clip is the mixer's own: its life is nobody else's concern.
    if (hook.callback && clip && clip != p.pose.Get())
        hook.callback(hook.user, clip);
}

// Slot 0's coefficient is divided by the part slot 1 leaves over, so that it still gets its share
// once slot 1 is laid on top. With weight 1, blending 0.8 and ratio 0.5, slot 1 gets 0.4 and slot
// 0 gets 0.4 / 0.6, about 0.667; of the 0.6 left over that is 0.4 again.
float AnimationMixer::SlotCoefficient(const LayerParam& p, uint8_t k) const
{
    const float fw = p.layerWeight * p.blending;
    const float r = p.ratio;
    if (k == 1)
        return fw * r;
    if (!p.previous)
        return fw * (1.0f - r);
    const float wr = p.blending * r;
    // When slot 1 covers everything the divisor goes to zero, and slot 0 has nothing left to show.
    return std::fabs(wr - 1.0f) <= 0.0001f ? 0.0f : fw * (1.0f - r) / (1.0f - wr);
}

void AnimationMixer::SetCoefficients(TransformInterface* ti, const LayerParam& p)
{
    m_Data->SetLayerCoef(ti, p.Current(), SlotCoefficient(p, p.slot));
    m_Data->SetTimeScaleCoef(ti, p.Current(), p.currentTimeScale);
    if (p.previous) {
        m_Data->SetLayerCoef(ti, p.Other(), SlotCoefficient(p, static_cast<uint8_t>(1 - p.slot)));
        m_Data->SetTimeScaleCoef(ti, p.Other(), p.previousTimeScale);
    }
}

// Plays a null animation in the slot. That also makes the next SetLayerAnim bind afresh, even for
// an animation the slot played before.
void AnimationMixer::StopSlot(TransformInterface* ti, uint16_t dataSlot)
{
    m_Data->SetLayerCoef(ti, dataSlot, 0.0f);
    LayerAnim none;
    none.layer = dataSlot;
    none.animation = nullptr;
    none.blending = 0.0f;
    m_Data->SetLayerAnim(ti, none);
}

// Lends the pose clip those linked-pose tracks whose identifiers occur in the clip's animations,
// and runs capture on them. AddTrack refuses a track already lent, so one that two clips share is
// captured once.
template <class Capture>
void AnimationMixer::AddPoseTracks(LayerParam& p, Clip& clip, Capture capture)
{
    std::set<uint32_t> ids;
    const uint32_t count = std::max<uint32_t>(clip.GetNbSubLayers(), 1u);
    for (uint32_t i = 0; i < count; ++i) {
        if (const Animation* animation = clip.GetAnimation(i)) {
            for (auto it = animation->TrackBegin(); it != animation->TrackEnd(); ++it)
                ids.insert((*it)->GetId());
        }
    }
    Animation& target = p.PoseClipAnimation();
    for (auto it = p.poseAnimation->TrackBegin(); it != p.poseAnimation->TrackEnd(); ++it) {
        if (ids.count((*it)->GetId()) && target.AddTrack(*it))
            capture(**it);
    }
}

// Gathers in the pose clip what the layer shows now, blended at the present ratio. It has to run
// before StartOn and StopSlot, which change the ratio, the clips and the slots it reads from.
void AnimationMixer::FreezePose(LayerParam& p)
{
    const uint8_t layer = static_cast<uint8_t>(p.layer);
    const float r = p.ratio;
    Animation& poseClipAnimation = p.PoseClipAnimation();
    poseClipAnimation.RemoveAllTracks();
    auto blend = [layer, r](Track& track) { track.UpdateValue(layer, r); };
    if (!p.current && p.previous == p.pose) {
        // Neither slot has a real clip here. Layer 0 then freezes its whole linked pose; on other
        // layers the pose stays empty.
        if (p.layer == 0) {
            for (auto it = p.poseAnimation->TrackBegin(); it != p.poseAnimation->TrackEnd(); ++it) {
                if (!poseClipAnimation.AddTrack(*it))
                    continue;
                if (p.poseSource == 2)
                    (*it)->UpdateValue(layer, r);
                else
                    (*it)->UpdateValue(layer, p.poseSource);
            }
        }
    } else {
        if (p.current)
            AddPoseTracks(p, *p.current, blend);
        if (p.previous != p.pose)
            AddPoseTracks(p, *p.previous, blend);
    }
    poseClipAnimation.SortTracks();
}

// Makes the clip current and the old current clip previous, and works out the transition times. It
// returns the previous clip that fell out, so that the caller can report it once the state is
// complete; the pose clip is not returned.
AnimationMixer::ClipRef AnimationMixer::StartOn(LayerParam& p, Clip& clip, float transitionIn, float transitionOut,
                                                const oxa::Vector<float>* subBlendings)
{
    p.fadeDuration = transitionIn;
    p.fadeTime = 0.0f;
    if (!p.current && !p.previous)
        p.layerState = OFF;
    if (p.layerState == OFF) {
        p.fadeStart = 0.0f;
        p.slot = 1;
    } else {
        // A new fade-in goes on from the weight reached so far, so a layer caught while fading out
        // does not jump.
        p.fadeStart = p.layerWeight;
    }
    p.layerState = FADING_IN;

    ClipRef dropped;
    if (p.previous != p.pose)
        dropped = std::move(p.previous);
    p.previous = nullptr;
    p.poseSource = 2;

    p.previous = std::move(p.current);
    p.previousTimeScale = p.currentTimeScale;
    p.synchronised = false;
    p.current = &clip;
    p.currentTimeScale = clip.GetTimeScale();

    // The old current clip keeps playing in its slot, so the new one has to take the other.
    p.slot = static_cast<uint8_t>(1 - p.slot);
    // Gives the new clip the full share, which is right when there is nothing to fade from. For a
    // cross-fade UpdateTransitions sets the ratio to the start of the fade.
    p.ratio = p.slot == 1 ? 1.0f : 0.0f;

    p.transitionIn = transitionIn;
    p.transitionOut = transitionOut;
    p.clipTime = 0.0f;
    p.clipState = IN_TRANSITION;
    if (clip.GetLooping())
        return dropped;

    const float duration = clip.GetDuration(subBlendings) / clip.GetTimeScale();
    p.endTime = duration - transitionOut;
    if (duration <= kEpsilon) {
        p.transitionIn = 0.0f;
        p.transitionOut = 0.0f;
    } else if (transitionIn + transitionOut + kEpsilon > duration) {
        // Both transitions shrink in proportion to fit the clip.
        const float k = 1.0f / (transitionIn + transitionOut);
        // A clip of length 1 with 0.9 in and 0.6 out gets 0.6 and 0.4, each less kEpsilon, and its
        // fade-out begins at about 0.6, just after the fade-in is over.
        p.transitionIn = std::max(duration * k * transitionIn - kEpsilon, 0.0f);
        p.transitionOut = std::max(duration * k * transitionOut - kEpsilon, 0.0f);
        p.endTime = duration - p.transitionOut;
    }
    return dropped;
}

void AnimationMixer::Apply(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
                           const oxa::Vector<float>* subBlendings, float startTime)
{
    ApplyImpl(ti, clip, transitionIn, transitionOut, subBlendings, startTime, false);
}

void AnimationMixer::ApplySync(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
                               const oxa::Vector<float>* subBlendings, float startTime)
{
    ApplyImpl(ti, clip, transitionIn, transitionOut, subBlendings, startTime, true);
}

// Runs in a fixed order: freeze a fade still under way, move the clips along, read the phase,
// report what was dropped, and start the clip in its data slot last. The hooks come after the
// state is complete because they may call back into the mixer.
void AnimationMixer::ApplyImpl(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
                               const oxa::Vector<float>* subBlendings, float startTime, bool sync)
{
    if (!Accepts(clip))
        return;
    LayerParam* layer = GetLayerParam(ti, static_cast<uint8_t>(clip.GetLayerID()));
    if (!layer)
        return;
    LayerParam& p = *layer;
    // The clip stays alive through the callbacks, whatever they do.
    const ClipRef keep(&clip);

    ClipRef poseDropped;
    const bool froze = p.previous != nullptr;
    if (froze) {
        FreezePose(p);
        // Called twice in this case: here the pose pushes the current clip to previous, and the
        // second call pushes the pose there and drops that clip. The slot flips twice, so on a
        // layer that was not off the new clip gets the slot of the clip it replaces.
        poseDropped = StartOn(p, *p.pose, 0.0f, 0.0f, nullptr);
        // The slot is stopped first, so that the pose's new tracks are bound.
        StopSlot(ti, p.Current());
        p.pose->ApplyTo(ti, m_Data.get(), p.Current(), SlotCoefficient(p, p.slot), nullptr, 0.0f);
    }
    ClipRef dropped = StartOn(p, clip, transitionIn, transitionOut, subBlendings);

    float phase = 0.0f;
    if (sync && p.previous) {
        // The phase of what the slot about to be used holds; 0 when it holds
        // nothing.
        phase = m_Data->GetTime01(p.Current());
        // A frozen pose has no cycle to keep in step with, so this is for a real previous clip.
        if (!froze) {
            p.synchronised = true;
            const float duration = clip.GetDuration(subBlendings) / clip.GetTimeScale();
            // Scales the previous clip so that one cycle takes as long as the new clip's: a length
            // of 2 against 1 gives a scale of 2.
            p.previousTimeScale = p.previous->GetDuration() / duration;
        }
    }

    Call(m_Released, p, dropped.Get());
    Call(m_Released, p, poseDropped.Get());
    // No time passes here; the call sets the ratio and states that SlotCoefficient reads below.
    UpdateTransitions(ti, 0.0f, false);
    // A callback may have started another clip on the layer.
    if (p.current.Get() != &clip)
        return;
    p.blending = clip.GetBlending();
    if (sync)
        clip.ApplySyncTo(ti, m_Data.get(), p.Current(), SlotCoefficient(p, p.slot), subBlendings, phase, startTime);
    else
        clip.ApplyTo(ti, m_Data.get(), p.Current(), SlotCoefficient(p, p.slot), subBlendings, startTime);
}

// Moves the fade of each layer and the cross-fade of its clips forward by dt. The loop goes by
// index because a hook may start a clip on a new layer and make m_Layers grow.
void AnimationMixer::UpdateTransitions(TransformInterface* ti, float dt, bool setCoefficients)
{
    for (size_t index = 0; index < m_Layers.size(); ++index) {
        LayerParam* layer = m_Layers[index].get();
        if (!layer || !layer->current || layer->layerState == OFF)
            continue;
        LayerParam& p = *layer;

        p.fadeTime += dt;
        if (p.layerState == FADING_IN) {
            if (p.fadeTime > p.fadeDuration || p.fadeDuration <= kEpsilon) {
                p.layerWeight = 1.0f;
                p.layerState = ON;
            } else {
                // The full duration stands for a whole unit of weight. From 0.5 with a duration of
                // 0.4 the weight reaches 1 after 0.2, and the fade-out below falls at the same
                // rate.
                p.layerWeight = p.fadeStart + p.fadeTime / p.fadeDuration;
                if (p.layerWeight >= 1.0f) {
                    p.layerWeight = 1.0f;
                    p.layerState = ON;
                }
            }
        } else if (p.layerState == FADING_OUT) {
            if (p.fadeTime > p.fadeDuration || p.fadeDuration <= kEpsilon) {
                p.layerWeight = 0.0f;
                p.layerState = OFF;
            } else if (p.layer != 0) {
                // Layer 0 keeps its weight until the fade time has passed.
                p.layerWeight = p.fadeStart - p.fadeTime / p.fadeDuration;
                if (p.layerWeight <= 0.0f) {
                    p.layerWeight = 0.0f;
                    p.layerState = OFF;
                }
            }
        }

        const uint32_t before = p.clipState;
        bool dropsOut = false;
        // The test of the earlier state starts the fade-out once; repeating it in later calls
        // would set fadeTime back to zero and the layer would not fade.
        auto reachEnd = [&p, before]() {
            p.clipState = ENDING;
            p.ratio = p.slot;
            if (before != ENDING)
                p.StartFadeOut(p.transitionOut);
        };
        // With no fade to run, the new clip has the full share at once and a previous clip is let
        // go below.
        if (std::fabs(p.transitionIn) <= kEpsilon || !p.previous) {
            dropsOut = p.previous != nullptr;
            p.clipState = PLAYING;
            if (p.current->GetLooping()) {
                p.ratio = p.slot;
            } else {
                p.clipTime += dt;
                if (p.clipTime >= p.endTime)
                    reachEnd();
            }
        } else {
            p.clipTime += dt;
            if (p.clipTime <= p.transitionIn) {
                p.clipState = IN_TRANSITION;
                const float share = p.clipTime / p.transitionIn;
                // A quarter of the way in, the ratio is 0.25 for a new clip in slot 1 and 0.75 for
                // one in slot 0.
                p.ratio = std::clamp(p.slot == 1 ? share : 1.0f - share, 0.0f, 1.0f);
            } else {
                dropsOut = true;
                if (p.clipTime < p.endTime || p.current->GetLooping()) {
                    p.clipState = PLAYING;
                    p.ratio = p.slot;
                } else {
                    reachEnd();
                }
            }
        }

        if (setCoefficients)
            SetCoefficients(ti, p);
        // A copy, so the clip lives through the hook even if the hook replaces it on the layer.
        const ClipRef current = p.current;
        if (p.clipState == ENDING && before != ENDING)
            Call(m_StartEnd, p, current.Get());
        // Checked again because the hook above may have changed or removed the previous clip.
        if (dropsOut && p.previous) {
            const ClipRef released = ReleasePrevious(ti, p);
            Call(m_Released, p, released.Get());
        }
    }
}

// Takes the previous clip off the layer and returns it for the caller to report. Once its fade is
// over, or with no current clip beside it, its slot is just stopped. In the middle of a fade its
// last values carry on as a frozen pose, so that the blend does not jump.
AnimationMixer::ClipRef AnimationMixer::ReleasePrevious(TransformInterface* ti, LayerParam& p)
{
    ClipRef dropped;
    if (!p.previous)
        return dropped;
    if (p.clipState != IN_TRANSITION || p.previous == p.pose || !p.current) {
        StopSlot(ti, p.Other());
        // Remembers the slot whose values were shown last. Releasing the pose leaves this as it
        // was.
        if (p.previous != p.pose)
            p.poseSource = static_cast<uint8_t>(1 - p.slot);
        dropped = std::move(p.previous);
        p.previous = nullptr;
    } else {
        // Still fading out: what it showed is frozen and fades out instead.
        const uint8_t layer = static_cast<uint8_t>(p.layer);
        const uint8_t other = static_cast<uint8_t>(1 - p.slot);
        Animation& poseClipAnimation = p.PoseClipAnimation();
        poseClipAnimation.RemoveAllTracks();
        AddPoseTracks(p, *p.previous, [layer, other](Track& track) { track.UpdateValue(layer, other); });
        poseClipAnimation.SortTracks();
        // Read before StopSlot sets it to zero; the pose takes over with the same coefficient.
        const Layer* slotLayer = m_Data->GetLayer(p.Other());
        const float coef = slotLayer ? slotLayer->coef : 0.0f;
        StopSlot(ti, p.Other());
        LayerAnim la;
        la.layer = p.Other();
        la.animation = &poseClipAnimation;
        la.startTime = 0.0f;
        la.blending = coef;
        m_Data->SetLayerAnim(ti, la);
        dropped = std::move(p.previous);
        p.previous = p.pose;
    }
    p.synchronised = false;
    return dropped;
}

// Stops the current clip and returns it without calling a hook. A real previous clip stays; a
// frozen pose goes too, and since current is already null by then, ReleasePrevious stops its slot.
AnimationMixer::ClipRef AnimationMixer::StopCurrent(TransformInterface* ti, LayerParam& p)
{
    ClipRef dropped;
    if (p.current) {
        StopSlot(ti, p.Current());
        dropped = std::move(p.current);
        p.current = nullptr;
        p.poseSource = p.slot;
    }
    if (p.previous && p.previous == p.pose)
        ReleasePrevious(ti, p);
    return dropped;
}

// Clamps dt before anything else, so that the transitions and the data layers move by the same
// time. While m_Animating is set, SetBlending and SetTimeScale called from a hook act on the data
// layers at once; at other times the stored values are pushed by the next UpdateTransitions.
void AnimationMixer::Animate(TransformInterface* ti, float dt)
{
    m_Data->ClampTime(ti, dt);
    UpdateTransitions(ti, dt, true);
    m_Animating = true;
    m_Data->Animate(ti, dt);
    m_Animating = false;
}

// Called when a data slot reaches its end. A looping clip is restarted and reported as ended,
// unless its layer has faded off; otherwise the clip is released and reported as finished.
void AnimationMixer::CurrentAnimationIsFinished(TransformInterface* ti, uint16_t dataSlot)
{
    const size_t index = dataSlot / 2;
    if (index >= m_Layers.size() || !m_Layers[index])
        return;
    LayerParam& p = *m_Layers[index];
    const bool isCurrent = p.Current() == dataSlot;
    // Held as a reference because the release below may drop the mixer's own before the hook is
    // called.
    const ClipRef clip = isCurrent ? p.current : p.previous;
    if (!clip)
        return;
    if (clip->GetLooping() && p.layerState != OFF) {
        m_Data->LoopLayer(ti, dataSlot);
        Call(m_Ended, p, clip.Get());
        return;
    }
    if (isCurrent)
        StopCurrent(ti, p);
    else
        ReleasePrevious(ti, p);
    Call(m_Finished, p, clip.Get());
}

// Fades the layer out from its present weight. The clips stay on it and go on playing until they
// end or are replaced.
void AnimationMixer::SwitchOff(TransformInterface*, uint8_t layer, float duration)
{
    if (layer < m_Layers.size() && m_Layers[layer])
        m_Layers[layer]->StartFadeOut(duration);
}

// Empties every layer without calling hooks. The current clip goes first, so that ReleasePrevious
// finds none and stops the other slot instead of freezing it.
void AnimationMixer::ResetAll(TransformInterface* ti)
{
    for (std::unique_ptr<LayerParam>& p : m_Layers) {
        if (!p)
            continue;
        StopCurrent(ti, *p);
        ReleasePrevious(ti, *p);
    }
}

// Holds until the next clip starts on the layer, which brings its own blending.
void AnimationMixer::SetBlending(TransformInterface* ti, uint32_t layer, float blending)
{
    if (layer >= m_LayerCount)
        return;
    LayerParam* p = GetLayerParam(ti, static_cast<uint8_t>(layer));
    if (!p)
        return;
    p->blending = blending;
    if (m_Animating && p->current)
        m_Data->SetLayerCoef(ti, p->Current(), SlotCoefficient(*p, p->slot));
}

void AnimationMixer::SetBlending(TransformInterface* ti, const Clip& clip, uint32_t subLayer, float blending)
{
    uint16_t dataSlot = 0;
    // The range check keeps the cast from wrapping: 65536 would otherwise address sub-layer 0.
    if (TranslateToVolm(clip, dataSlot) && subLayer <= 0xFFFFu)
        m_Data->SetSubLayerCoef(ti, dataSlot, static_cast<uint16_t>(subLayer), blending);
}

void AnimationMixer::SetTimeScale(TransformInterface* ti, const Clip& clip, float scale)
{
    const uint16_t layer = clip.GetLayerID();
    if (layer >= m_Layers.size() || !m_Layers[layer])
        return;
    LayerParam& p = *m_Layers[layer];
    if (p.current.Get() != &clip) {
        // A synchronised previous clip follows the current one, so its own scale is not taken
        // over.
        if (!p.synchronised)
            p.previousTimeScale = scale;
    } else {
        // Both scales change by the same factor and the cycles stay in step: if the current goes
        // from 1 to 2, a previous scale of 0.5 becomes 1.
        if (p.synchronised)
            p.previousTimeScale *= scale / p.currentTimeScale;
        p.currentTimeScale = scale;
        if (!clip.GetLooping()) {
            oxa::Vector<float> coefs;
            m_Data->GetSubLayerCoefs(ti, p.Current(), coefs);
            // The fade-out moves with the new length: a duration of 2 at scale 4 with 0.1 out
            // gives 0.4. The present sub-layer coefficients are used where the slot has them.
            p.endTime = clip.GetDuration(coefs.empty() ? nullptr : &coefs) / scale - p.transitionOut;
        }
    }
    uint16_t dataSlot = 0;
    if (m_Animating && TranslateToVolm(clip, dataSlot))
        m_Data->SetTimeScaleCoef(ti, dataSlot, scale);
}

// Zero for a clip that is not on its layer, which looks the same as a clip at its start;
// GetPlaying tells the two apart.
float AnimationMixer::GetTime(const TransformInterface*, const Clip& clip) const
{
    uint16_t dataSlot = 0;
    return TranslateToVolm(clip, dataSlot) ? m_Data->GetTime(dataSlot) : 0.0f;
}

float AnimationMixer::GetScaledTime(const TransformInterface*, const Clip& clip) const
{
    uint16_t dataSlot = 0;
    return TranslateToVolm(clip, dataSlot) ? m_Data->GetScaledTime(dataSlot) : 0.0f;
}

float AnimationMixer::GetTime(const TransformInterface*, const Clip& clip, uint32_t subLayer) const
{
    uint16_t dataSlot = 0;
    return TranslateToVolm(clip, dataSlot) ? m_Data->GetTime(dataSlot, subLayer) : 0.0f;
}

bool AnimationMixer::GetPlaying(const TransformInterface*, const Clip& clip) const
{
    for (const std::unique_ptr<LayerParam>& p : m_Layers) {
        if (p && (p->current.Get() == &clip || p->previous.Get() == &clip))
            return true;
    }
    return false;
}

} // namespace VOLM
