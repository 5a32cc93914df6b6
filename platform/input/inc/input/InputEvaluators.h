#pragma once

#include <input/EvaluatorSteps.h>
#include <input/InputEvaluator.h>

#include <atomic>

namespace input {

class CInputControl;

// The evaluator kinds. Parents do not own their children: the catalog owns
// every evaluator and evaluates in creation order, so a child created before
// its parent is up to date when the parent reads it. Callers write the
// members directly after creating an evaluator.

// Kinds with one child and a scale.
class CInputEvaluatorOneChild : public CInputEvaluator {
public:
    explicit CInputEvaluatorOneChild(uint32_t type) : CInputEvaluator(type) {}

    float m_scale = 1.0f;
    CInputEvaluator* m_child = nullptr;

protected:
    bool ChildActive() const { return IsActive(m_child); }
    float ChildValue() const { return m_child->m_value; }
};

class CInputEvaluatorNot : public CInputEvaluatorOneChild {
public:
    CInputEvaluatorNot() : CInputEvaluatorOneChild(kInputEvaluatorNot) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorReference : public CInputEvaluatorOneChild {
public:
    CInputEvaluatorReference() : CInputEvaluatorOneChild(kInputEvaluatorReference) {}
    void Evaluate(uint32_t time) override;
};

// Comparisons: one child against a threshold (seconds for the timing kinds).
class CInputEvaluatorComparison : public CInputEvaluatorOneChild {
public:
    explicit CInputEvaluatorComparison(uint32_t type) : CInputEvaluatorOneChild(type) {}

    float m_threshold = 0.0f;

protected:
    // Active with the child's value scaled when the child is active and the
    // condition holds; inactive otherwise.
    void SaveScaledIf(uint32_t time, bool condition);
};

class CInputEvaluatorLessThan : public CInputEvaluatorComparison {
public:
    CInputEvaluatorLessThan() : CInputEvaluatorComparison(kInputEvaluatorLessThan) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorMoreThan : public CInputEvaluatorComparison {
public:
    CInputEvaluatorMoreThan() : CInputEvaluatorComparison(kInputEvaluatorMoreThan) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorShorterThan : public CInputEvaluatorComparison {
public:
    CInputEvaluatorShorterThan() : CInputEvaluatorComparison(kInputEvaluatorShorterThan) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorLongerThan : public CInputEvaluatorComparison {
public:
    CInputEvaluatorLongerThan() : CInputEvaluatorComparison(kInputEvaluatorLongerThan) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorDigital : public CInputEvaluatorComparison {
public:
    CInputEvaluatorDigital() : CInputEvaluatorComparison(kInputEvaluatorDigital) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorEqual : public CInputEvaluatorComparison {
public:
    CInputEvaluatorEqual() : CInputEvaluatorComparison(kInputEvaluatorEqual) {}
    void Evaluate(uint32_t time) override;
};

// A position moved by its child's value each evaluation, within bounds.
class CInputEvaluatorCursor : public CInputEvaluatorOneChild {
public:
    CInputEvaluatorCursor() : CInputEvaluatorOneChild(kInputEvaluatorCursor) {}
    void Evaluate(uint32_t time) override;

    float m_minimum = -1.0f;
    float m_maximum = 1.0f;
};

// Pulses of `m_onTime` seconds every `m_onTime + m_offTime` seconds while
// its child is held.
class CInputEvaluatorRepeat : public CInputEvaluatorOneChild {
public:
    CInputEvaluatorRepeat() : CInputEvaluatorOneChild(kInputEvaluatorRepeat) {}
    void Evaluate(uint32_t time) override;

    float m_onTime = 0.5f;
    float m_offTime = 0.0f;
    float m_windowEnd = 0.0f;
    float m_nextStart = 0.0f;
    float m_period = 0.0f;
};

// Kinds with two children, each with its scale.
class CInputEvaluatorTwoChildren : public CInputEvaluator {
public:
    explicit CInputEvaluatorTwoChildren(uint32_t type) : CInputEvaluator(type) {}

    float m_scale1 = 0.5f;
    float m_scale2 = 0.5f;
    CInputEvaluator* m_child1 = nullptr;
    CInputEvaluator* m_child2 = nullptr;

protected:
    float First() const { return m_child1->m_value * m_scale1; }
    float Second() const { return m_child2->m_value * m_scale2; }
    // Minimum and Maximum: `takeSecond` says, for two active children,
    // whether the second one's raw value wins.
    template <class TakeSecond>
    void SaveExtremum(uint32_t time, TakeSecond takeSecond);
};

class CInputEvaluatorMinimum : public CInputEvaluatorTwoChildren {
public:
    CInputEvaluatorMinimum() : CInputEvaluatorTwoChildren(kInputEvaluatorMinimum) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorMaximum : public CInputEvaluatorTwoChildren {
public:
    CInputEvaluatorMaximum() : CInputEvaluatorTwoChildren(kInputEvaluatorMaximum) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorAnd : public CInputEvaluatorTwoChildren {
public:
    CInputEvaluatorAnd() : CInputEvaluatorTwoChildren(kInputEvaluatorAnd) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorOr : public CInputEvaluatorTwoChildren {
public:
    CInputEvaluatorOr() : CInputEvaluatorTwoChildren(kInputEvaluatorOr) {}
    void Evaluate(uint32_t time) override;
};

class CInputEvaluatorXor : public CInputEvaluatorTwoChildren {
public:
    CInputEvaluatorXor() : CInputEvaluatorTwoChildren(kInputEvaluatorXor) {}
    void Evaluate(uint32_t time) override;
};

// Reads one control, re-resolved from its name by the catalog's `Refresh`.
class CInputEvaluatorBinding : public CInputEvaluator {
public:
    CInputEvaluatorBinding() : CInputEvaluator(kInputEvaluatorBinding) {}
    void Evaluate(uint32_t time) override;
    // Evaluate, given where the control keeps its value, null when there is
    // no control: the catalog's walk keeps that for its bindings.
    void EvaluateFrom(uint32_t time, const float* controlValue)
    {
        if (controlValue)
            EvaluateFromControl(time, *controlValue);
        else
            SaveInactive(time);
    }
    // The same for a binding known to have a control, given its value.
    void EvaluateFromControl(uint32_t time, float controlValue) { SaveActive(time, controlValue * m_scale); }

    // The reference name `Refresh` resolves; empty until set.
    void SetControlName(const char* name);
    const char* GetControlName() const { return m_controlName ? m_controlName->c_str() : ""; }

    CInputControl* GetControl() const { return m_control; }
    void SetControl(CInputControl* control)
    {
        if (control == m_control)
            return;
        m_control = control;
        s_controlsGeneration.fetch_add(1, std::memory_order_relaxed);
    }
    // Changes whenever any binding is given another control: what was kept
    // of a binding's control must then be taken again.
    static uint32_t ControlsGeneration() { return s_controlsGeneration.load(std::memory_order_relaxed); }

    float m_scale = 1.0f;

private:
    CInputControl* m_control = nullptr;
    // Apart from the object, which then fits with its state in one line:
    // only `Refresh` reads the name.
    std::unique_ptr<oxa::BasicString> m_controlName;

    inline static std::atomic<uint32_t> s_controlsGeneration{0};
};

// Steps that must become active one after another; completes with one active
// evaluation carrying the last step's value, then starts over. Once past the
// first step, a held button that belongs to neither the current nor the next
// step restarts it.
class CInputEvaluatorSequence : public CInputEvaluator {
public:
    CInputEvaluatorSequence() : CInputEvaluator(kInputEvaluatorSequence) {}
    void Evaluate(uint32_t time) override;

    bool m_armed = false;
    EvaluatorSteps m_steps;
    uint32_t m_position = 0;

private:
    // Whether a held button outside steps `current` and `next` is down.
    bool ForeignButtonHeld(const CInputEvaluator* current, const CInputEvaluator* next) const;
    void Restart();
};

} // namespace input
