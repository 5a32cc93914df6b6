#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace input {

// Evaluator type codes: the family bits say the layout, the low bits the kind.
enum EInputEvaluatorType : uint32_t {
    kInputEvaluatorNot = 0x10000,
    kInputEvaluatorReference = 0x10001,
    kInputEvaluatorLessThan = 0x30000,
    kInputEvaluatorMoreThan = 0x30001,
    kInputEvaluatorShorterThan = 0x30002,
    kInputEvaluatorLongerThan = 0x30003,
    kInputEvaluatorDigital = 0x30004,
    kInputEvaluatorEqual = 0x30005,
    kInputEvaluatorMinimum = 0x40000,
    kInputEvaluatorMaximum = 0x40001,
    kInputEvaluatorAnd = 0x40002,
    kInputEvaluatorOr = 0x40003,
    kInputEvaluatorXor = 0x40004,
    kInputEvaluatorBinding = 0x80000,
    kInputEvaluatorCursor = 0x110000,
    kInputEvaluatorSequence = 0x200000,
    kInputEvaluatorRepeat = 0x410000,
};

// The family bits.
constexpr uint32_t kInputFamilyOneChild = 0x10000;
constexpr uint32_t kInputFamilyComparison = 0x20000;
constexpr uint32_t kInputFamilyTwoChildren = 0x40000;
constexpr uint32_t kInputFamilyBinding = 0x80000;
constexpr uint32_t kInputFamilyCursor = 0x100000;
constexpr uint32_t kInputFamilySequence = 0x200000;
constexpr uint32_t kInputFamilyRepeat = 0x400000;

class CInputControl;

// A node that computes, once per frame, an active flag and a value from
// controls or from other evaluators, and keeps the state before its last
// change with the time it changed, for the timing kinds. Each kind's
// `Evaluate` ends with exactly one `SaveState`.
class CInputEvaluator {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    using Callback = void (*)(CInputEvaluator* evaluator);

    explicit CInputEvaluator(uint32_t type);
    virtual ~CInputEvaluator();
    CInputEvaluator(const CInputEvaluator&) = delete;
    CInputEvaluator& operator=(const CInputEvaluator&) = delete;

    virtual void Evaluate(uint32_t time) = 0;
    virtual void PrintOut() const {}

    // Records one evaluation's result: an unchanged state only advances the
    // time; a change moves the current state to the previous one and calls
    // every callback in order. Inline: every evaluation of every frame ends
    // here.
    void SaveState(uint32_t time, bool active, float value)
    {
        // A branch, not selects: most frames change few states, and the
        // walk's timings had the predicted branch ahead of the selects even
        // for states that changed every other frame.
        const bool changed = active != m_active || !(value == m_value);
        if (changed) {
            m_previousTime = m_time;
            m_previousActive = m_active;
            m_previousValue = m_value;
            m_active = active;
            m_value = value;
        }
        m_time = time;
        m_changed = changed;
        if (changed && m_callbacks)
            CallCallbacks();
    }
    // The same function may be added several times and is then called as
    // often; removing takes its first occurrence.
    void AddCallback(Callback callback);
    void RemoveCallback(Callback callback);
    // Whether a callback was ever added: a change may then run the caller's
    // code, which may change anything.
    bool HasCallbacks() const { return m_callbacks != nullptr; }

    // Milliseconds since the last evaluation that saw the previous state, in
    // seconds (the 32-bit clock's wrap taken as the timing kinds expect).
    float GetHeldTime() const
    {
        // Across the wrap of the 32-bit millisecond clock the count is taken
        // as p - t - 1, as the timing kinds have always read it.
        const uint32_t count = m_time >= m_previousTime ? m_time - m_previousTime : m_previousTime - m_time - 1;
        return static_cast<float>(count) * 0.001f;
    }
    // Whether this evaluator's tree reads the control (bindings, one- and
    // two-child kinds; a sequence's steps are not followed).
    bool RefersTo(const CInputControl* control) const;

    // Laid out for the walk: each evaluation reads and writes the state
    // below and its kind's own members right after it, within one line of
    // the smallest kinds (a derived class's members fill the tail of this
    // one, after the flags); the callbacks are only looked at on a change.
    uint32_t m_time;
    uint32_t m_previousTime;
    float m_value;
    float m_previousValue;
    float m_inactiveValue;
    uint32_t m_type;

private:
    // Most evaluators have no callbacks: the list is made on the first one.
    std::unique_ptr<oxa::Vector<Callback>> m_callbacks;

public:
    bool m_active;
    bool m_previousActive;
    bool m_changed;

private:
    // Out of line even where the walk inlines everything else: rarely
    // called, and inlined it would crowd the walk's registers.
    [[gnu::noinline, gnu::cold]] void CallCallbacks();

protected:
    void SaveActive(uint32_t time, float value) { SaveState(time, true, value); }
    void SaveInactive(uint32_t time) { SaveState(time, false, m_inactiveValue); }
};

// Whether the evaluator is there and active.
inline bool IsActive(const CInputEvaluator* evaluator) { return evaluator && evaluator->m_active; }

} // namespace input
