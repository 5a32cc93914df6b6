#pragma once

#include <base/DescArg.h>
#include <base/Signal.h>

namespace snd {

// A straight glide from one value to another over a duration in seconds.
template <class T>
class Interpolator {
public:
    void Reset(const T& from, const T& to, float duration)
    {
        m_From = from;
        m_To = to;
        m_Duration = duration;
        m_Elapsed = 0.0f;
    }

    // Advances by dt; true once the glide has reached its target.
    bool Get(T& out, float dt)
    {
        m_Elapsed += dt;
        if (m_Elapsed < m_Duration) {
            out = m_From + (m_To - m_From) * m_Elapsed / m_Duration;
            return false;
        }
        out = m_To;
        return true;
    }

private:
    T m_From{};
    T m_To{};
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
};

using TimeSignal = oxa::Signal<oxa::DescArg1<void, float>>;

// A value that can glide to a target. It listens to a time signal (elapsed
// seconds) only while it moves.
template <class T, class I>
class Value {
public:
    explicit Value(TimeSignal& time, const T& initial = T())
        : m_Value(initial), m_Slot(this, &Value::OnDoFrame)
    {
        time.Connect(m_Slot, 0, false);
    }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    const T& Get() const { return m_Value; }
    bool IsMoving() const { return m_Slot.IsEnabled(); }

    void Set(const T& value)
    {
        m_Slot.Disable();
        m_Value = value;
    }

    void Set(const T& value, float time)
    {
        if (time == 0.0f) {
            Set(value);
            return;
        }
        m_Interpolator.Reset(m_Value, value, time);
        m_Slot.Enable();
    }

    void OnDoFrame(float dt)
    {
        if (m_Interpolator.Get(m_Value, dt))
            m_Slot.Disable();
    }

private:
    T m_Value;
    typename oxa::DescArg1<void, float>::template FunctionMember<Value> m_Slot;
    I m_Interpolator;
};

} // namespace snd
