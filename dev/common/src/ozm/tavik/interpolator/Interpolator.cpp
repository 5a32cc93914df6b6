/*
 * Advances a time value frame by frame, evaluates the interpolated value at that time and
 * broadcasts it. Play connects the frame slot to the engine's frame signal, DoFrameFunc then moves
 * the time on, and at the end of a run that does not loop it stops and emits the finished signal.
 * Pausing and stopping both work by disabling that slot, while separate flags remember why it is
 * disabled. The interpolator owns its modifiers, which form a chain in the order they were added.
 */
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/InterpolatorLoader.h>
#include <ozm_tavik/Modifier.h>

#include <algorithm>
#include <charconv>

namespace tavik {

namespace {

// "%f" of the C locale, whatever the process locale.
void AppendFixed(oxa::BasicString& out, float value)
{
    // The longest float in this form has a sign, 39 digits, the point and six decimals, 47
    // characters in all, so the conversion cannot run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

} // namespace

const ozm_base::Class Interpolator::ms_class("Interpolator", &Resource::ms_class, 0, nullptr);

Resource* Interpolator::SerializeResource(oxa::Serializer& serializer)
{
    return InterpolatorLoader::SerializeResource(serializer);
}

Resource* Interpolator::FromEntry(oxa::ParsedEntry* entry)
{
    return InterpolatorLoader::Load(entry);
}

Interpolator::Interpolator()
{
    m_FrameSlot.Set(this, &Interpolator::DoFrameFunc);
}

Interpolator::Interpolator(uint32_t duration, bool loop) : Interpolator()
{
    Duration(static_cast<float>(duration));
    m_Loop = loop;
}

Interpolator::~Interpolator()
{
    for (Modifier* modifier : m_Modifiers)
        delete modifier;
}

void Interpolator::CopySettingsTo(Interpolator& clone) const
{
    // The current time and the playing state are not copied. The modifiers are cloned, because
    // each interpolator deletes its own.
    clone.Duration(m_Duration);
    clone.Loop(m_Loop);
    clone.Paused(m_Paused);
    clone.TimeWarpFactor(m_TimeWarpFactor);
    ModifierList modifiers;
    CloneModifiers(modifiers);
    for (Modifier* modifier : modifiers)
        clone.AddModifier(modifier);
}

void Interpolator::CloneModifiers(ModifierList& modifiers) const
{
    for (const Modifier* modifier : m_Modifiers)
        modifiers.push_back(modifier->Clone());
}

void Interpolator::AddModifier(Modifier* modifier)
{
    if (!modifier)
        return;
    // Each modifier is linked to the one before it, so the order of the calls is the order of the
    // chain. The list takes ownership.
    if (!m_Modifiers.empty())
        modifier->Connect(m_Modifiers.back());
    m_Modifiers.push_back(modifier);
}

void Interpolator::RemoveModifier(Modifier* modifier)
{
    // The modifier is taken off the list but not deleted, so the destructor no longer frees it.
    m_Modifiers.erase(std::remove(m_Modifiers.begin(), m_Modifiers.end(), modifier), m_Modifiers.end());
}

void Interpolator::ApplyModifiers(ozm_base::Any& value)
{
    // The first modifier passes the value on along the chain.
    if (!m_Modifiers.empty())
        m_Modifiers.front()->Apply(value);
}

void Interpolator::EvaluateInstant(float time, ozm_base::Any& value)
{
    Evaluate(time / m_TimeWarpFactor, value);
    ApplyModifiers(value);
}

void Interpolator::DescribeSettings(oxa::BasicString& out) const
{
    // At most what the fixed 256-byte line of the format holds.
    constexpr size_t kMaximumLength = 255;
    out = "Name( ";
    out += GetName();
    out += " ) Duration( ";
    AppendFixed(out, m_Duration);
    out += " ) Loop( ";
    out += m_Loop ? '1' : '0';
    out += " ) Paused( ";
    out += m_Paused ? '1' : '0';
    out += " ) TimeWarpFactor( ";
    AppendFixed(out, m_TimeWarpFactor);
    out += " )\n";
    // The cut falls at the end, so a very long name costs the later fields and the line break.
    if (out.size() > kMaximumLength)
        out.resize(kMaximumLength);
}

void Interpolator::Reset()
{
    m_Time = 0.0f;
}

void Interpolator::Evaluate(float time)
{
    ozm_base::Any value;
    Evaluate(time, value);
    BroadcastValue(value);
}

void Interpolator::Play()
{
    if (m_Playing)
        return;
    if (m_Paused) {
        m_Paused = false;
        m_FrameSlot.Enable();
    }
    // Connected afresh at the front of its level, so that an interpolator
    // started later is advanced earlier within a frame.
    m_FrameSlot.Disconnect();
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    OnPlay();
    m_Playing = true;
}

void Interpolator::Stop()
{
    if (!m_Playing)
        return;
    // The time is kept here; starting over from the beginning takes a Reset.
    m_FrameSlot.Disable();
    OnStop();
    m_Playing = false;
}

void Interpolator::Paused(bool paused)
{
    m_Paused = paused;
    if (paused)
        m_FrameSlot.Disable();
    else
        m_FrameSlot.Enable();
}

void Interpolator::ResPause()
{
    Resource::ResPause();
    if (m_Paused || !m_Playing)
        return;
    // Reached only when playing and not already paused. The separate flag lets ResResume undo this
    // pause without waking an interpolator that was paused by its user.
    m_Paused = true;
    m_FrameSlot.Disable();
    m_PausedByResource = true;
}

void Interpolator::ResResume()
{
    Resource::ResResume();
    if (!m_PausedByResource)
        return;
    m_PausedByResource = false;
    m_Paused = false;
    // Stopped while its context was paused: it stays stopped.
    if (m_Playing)
        m_FrameSlot.Enable();
}

void Interpolator::DoFrameFunc(uint32_t step, uint32_t)
{
    // The factor stretches time: with a factor of 2, a step of 20 advances the time by 10.
    m_Time += static_cast<float>(step) / m_TimeWarpFactor;
    bool ended = false;
    if (m_Time >= m_Duration) {
        if (m_Loop) {
            // The overshoot is carried into the next round: with a duration of 1000, a time of
            // 1010 goes on at 10. Without looping it is held at 1000.
            m_Time -= m_Duration;
        } else {
            m_Time = m_Duration;
            ended = true;
        }
    }
    // The end value is always broadcast before the finished signal.
    Evaluate(m_Time);
    if (ended) {
        // Stopping comes first, so a handler of the signal sees the interpolator stopped and can
        // call Play, which returns at once while m_Playing is set.
        Stop();
        InterpolatorFinishedSignal.Emit(this);
    }
}

} // namespace tavik
