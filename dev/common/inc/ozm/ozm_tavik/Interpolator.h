#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Resource.h>

#include <ozm_base/Any.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {

class Modifier;

// A value that changes with time. Once played, the interpolator advances its
// own clock on every engine frame, computes the value at the new time and
// broadcasts it, with itself as sender, on its value signal; a non-looping
// one that reaches its end broadcasts the end value, stops and emits its
// finished signal. The concrete kinds say how the value follows the time.
//
// States: stopped (initial), playing, paused (playing with the frame slot
// disabled) and paused by a resource pause of its context, which a resume
// of the context undoes without touching a pause made by the logic.
// Interpolators are not copied; Clone makes a duplicate.
//
// Each value passes through the interpolator's chain of modifiers before it
// is handed out: the modifiers are kept in the order added, each connected
// to the result signal of the one before, and the value travels through the
// chain by reference. The interpolator owns its modifiers.
class Interpolator : public Resource {
public:
    using ModifierList = oxa::Vector<Modifier*>;
    using ValueSignal = oxa::Signal<oxa::DescArg2<void, Resource*, ozm_base::Any&>, 1>;
    using FinishedSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;

    // The engine frame level the clock runs at.
    static constexpr uint32_t kFrameLevel = 5;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 14;
    static const uint32_t ms_version = 1;

    // (this interpolator, value) for every broadcast value.
    ValueSignal InterpolatorValueSignal;
    // Once, when a non-looping interpolator reaches its end.
    FinishedSignal InterpolatorFinishedSignal;

    Interpolator();
    Interpolator(const Interpolator&) = delete;
    Interpolator& operator=(const Interpolator&) = delete;
    // Destroys every modifier of the chain.
    ~Interpolator() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The children's pause, then a playing interpolator that the logic has
    // not paused pauses too, marked as paused by the resource.
    void ResPause() override;
    // The children's resume, then only a resource pause is undone.
    void ResResume() override;

    // A new interpolator of the same kind and values, stopped at time 0.
    virtual Interpolator* Clone() const = 0;
    // Back to time 0.
    virtual void Reset();
    // The value at `time` (ms) into `value`, passed through the modifier
    // chain; nothing is broadcast.
    virtual void Evaluate(float time, ozm_base::Any& value) = 0;
    // The value at `time` (ms), broadcast on the value signal.
    virtual void Evaluate(float time);
    // Hooks around Play and Stop for the concrete kinds.
    virtual void OnPlay() {}
    virtual void OnStop() {}

    // Runs the clock from where it stands (the time is not reset); nothing
    // while playing. Playing a paused interpolator also unpauses it.
    void Play();
    // Stops the clock, keeping the time; nothing unless playing. No
    // finished signal.
    void Stop();
    // Pauses or resumes the clock; the playing flag is left as it is.
    void Paused(bool paused);
    bool Paused() const { return m_Paused; }
    bool Playing() const { return m_Playing; }
    void Loop(bool loop) { m_Loop = loop; }
    bool Loop() const { return m_Loop; }
    // In milliseconds; a duration of 0 is taken as 1.
    void Duration(float milliseconds) { m_Duration = milliseconds == 0.0f ? 1.0f : milliseconds; }
    float Duration() const { return m_Duration; }
    // Divides each frame's time step.
    void TimeWarpFactor(float factor) { m_TimeWarpFactor = factor; }
    float TimeWarpFactor() const { return m_TimeWarpFactor; }
    void SetTime(uint32_t milliseconds) { m_Time = static_cast<float>(milliseconds); }
    float Time() const { return m_Time; }

    // Computes and broadcasts the value at the current time.
    void Evaluate() { Evaluate(m_Time); }
    // The value at the current time into `value`; nothing is broadcast.
    void Evaluate(ozm_base::Any& value) { Evaluate(m_Time, value); }
    // The value at `time` (ms) read through the time warp, into `value`;
    // nothing is broadcast. The chain is applied once by the evaluation and
    // once more here: callers tuned to that keep relying on it.
    void EvaluateInstant(float time, ozm_base::Any& value);
    // Broadcasts the value as it is, without evaluating anything and without
    // the modifiers.
    void ForceValue(ozm_base::Any& value) { BroadcastValue(value); }

    // Appends a modifier (null is ignored), owned from now on, and links it
    // behind the last one.
    void AddModifier(Modifier* modifier);
    // Takes every occurrence out of the list; the modifier is neither
    // destroyed nor disconnected, and the caller owns it again.
    void RemoveModifier(Modifier* modifier);
    uint8_t ModifierCount() const { return static_cast<uint8_t>(m_Modifiers.size()); }
    ModifierList::const_iterator Begin() const { return m_Modifiers.begin(); }
    ModifierList::const_iterator End() const { return m_Modifiers.end(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "interpolator"; }
    // Interpolators are made only from their descriptions (InterpolatorLoader).
    static Resource* CreateResource() { return nullptr; }
    static Resource* SerializeResource(oxa::Serializer& serializer);
    static Resource* FromEntry(oxa::ParsedEntry* entry);

protected:
    // A duration of 0 is taken as 1.
    Interpolator(uint32_t duration, bool loop);

    void BroadcastValue(ozm_base::Any& value) { InterpolatorValueSignal.Emit(this, value); }
    // The common values of a duplicate: duration, loop, paused, time warp,
    // and clones of the modifiers in order.
    void CopySettingsTo(Interpolator& clone) const;
    // Appends a clone of each modifier, in order, to `modifiers`.
    void CloneModifiers(ModifierList& modifiers) const;
    // Runs `value` through the chain (nothing without modifiers).
    void ApplyModifiers(ozm_base::Any& value);
    // The common line of the linear kinds' ToString.
    void DescribeSettings(oxa::BasicString& out) const;
    // Evaluate(time) of the kinds whose Evaluate(time, value) stores `raw`
    // and runs it through the modifiers: the same value broadcast, but from
    // one kept from call to call and written over in place while it holds a
    // T, so that a frame allocates nothing. A broadcast asked for while one is
    // under way (from a listener) takes a value of its own, as before.
    template <class T>
    void BroadcastModifiedValue(const T& raw)
    {
        if (m_Broadcasting) {
            ozm_base::Any value;
            value = raw;
            ApplyModifiers(value);
            BroadcastValue(value);
            return;
        }
        struct Busy {
            bool& flag;
            explicit Busy(bool& busy) : flag(busy) { flag = true; }
            ~Busy() { flag = false; }
        } busy(m_Broadcasting);
        if (T* held = m_FrameValue.Get<T>())
            *held = raw;
        else
            m_FrameValue = raw;
        ApplyModifiers(m_FrameValue);
        BroadcastValue(m_FrameValue);
    }

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<Interpolator>;

    // One engine frame of the clock (step in ms, frame number).
    void DoFrameFunc(uint32_t step, uint32_t frame);

    FrameSlot m_FrameSlot;
    bool m_Loop = false;
    bool m_Playing = false;
    bool m_Paused = false;
    float m_Time = 0.0f;
    float m_Duration = 1.0f;
    float m_TimeWarpFactor = 1.0f;
    bool m_PausedByResource = false;
    ModifierList m_Modifiers;
    // The value that BroadcastModifiedValue reuses, and whether it is being
    // delivered.
    ozm_base::Any m_FrameValue;
    bool m_Broadcasting = false;
};

} // namespace tavik
