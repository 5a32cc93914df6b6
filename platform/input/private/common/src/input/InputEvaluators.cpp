#include <input/InputEvaluators.h>

#include <input/Input.h>
#include <input/InputControl.h>
#include <input/InputFactory.h>

#include <cmath>
#include <cstddef>
#include <new>
#include <type_traits>

#include "EvaluationPlan.h"

namespace input {

void CInputEvaluatorNot::Evaluate(uint32_t time)
{
    if (!m_child) {
        SaveActive(time, m_inactiveValue);
        return;
    }
    SaveState(time, !m_child->m_active, m_child->m_value);
}

void CInputEvaluatorReference::Evaluate(uint32_t time)
{
    if (!m_child) {
        SaveInactive(time);
        return;
    }
    SaveState(time, m_child->m_active, m_child->m_value);
}

void CInputEvaluatorComparison::SaveScaledIf(uint32_t time, bool condition)
{
    if (condition)
        SaveActive(time, ChildValue() * m_scale);
    else
        SaveInactive(time);
}

void CInputEvaluatorLessThan::Evaluate(uint32_t time)
{
    SaveScaledIf(time, ChildActive() && ChildValue() < m_threshold);
}

void CInputEvaluatorMoreThan::Evaluate(uint32_t time)
{
    SaveScaledIf(time, ChildActive() && ChildValue() > m_threshold);
}

void CInputEvaluatorShorterThan::Evaluate(uint32_t time)
{
    SaveScaledIf(time, ChildActive() && m_child->GetHeldTime() < m_threshold);
}

void CInputEvaluatorLongerThan::Evaluate(uint32_t time)
{
    SaveScaledIf(time, ChildActive() && m_child->GetHeldTime() > m_threshold);
}

void CInputEvaluatorDigital::Evaluate(uint32_t time)
{
    if (!ChildActive()) {
        SaveInactive(time);
        return;
    }
    const float value = ChildValue();
    if (value >= m_threshold)
        SaveActive(time, m_scale);
    else if (value <= -m_threshold)
        SaveActive(time, -m_scale);
    else
        SaveActive(time, 0.0f);
}

void CInputEvaluatorEqual::Evaluate(uint32_t time)
{
    if (ChildActive() && ChildValue() == m_threshold)
        SaveActive(time, m_scale);
    else
        SaveInactive(time);
}

void CInputEvaluatorCursor::Evaluate(uint32_t time)
{
    if (!ChildActive()) {
        // The position starts again from the inactive value.
        SaveInactive(time);
        return;
    }
    float position = m_value + ChildValue() * m_scale;
    if (position > m_maximum)
        position = m_maximum;
    else if (position < m_minimum)
        position = m_minimum;
    SaveActive(time, position);
}

void CInputEvaluatorRepeat::Evaluate(uint32_t time)
{
    if (!ChildActive()) {
        m_windowEnd = m_onTime;
        m_period = m_onTime + m_offTime;
        m_nextStart = m_period;
        SaveInactive(time);
        return;
    }
    const float held = m_child->GetHeldTime();
    if (held <= m_windowEnd) {
        SaveActive(time, ChildValue() * m_scale);
        return;
    }
    if (held >= m_nextStart) {
        m_windowEnd += m_period;
        m_nextStart += m_period;
    }
    SaveInactive(time);
}

template <class TakeSecond>
void CInputEvaluatorTwoChildren::SaveExtremum(uint32_t time, TakeSecond takeSecond)
{
    const bool first = IsActive(m_child1);
    const bool second = IsActive(m_child2);
    if (first) {
        if (second && takeSecond(std::fabs(m_child2->m_value), std::fabs(m_child1->m_value)))
            SaveActive(time, Second());
        else
            SaveActive(time, First());
    } else if (second) {
        SaveActive(time, Second());
    } else {
        SaveInactive(time);
    }
}

void CInputEvaluatorMinimum::Evaluate(uint32_t time)
{
    // Ties go to the first child.
    SaveExtremum(time, [](float second, float first) { return second < first; });
}

void CInputEvaluatorMaximum::Evaluate(uint32_t time)
{
    SaveExtremum(time, [](float second, float first) { return second > first; });
}

void CInputEvaluatorAnd::Evaluate(uint32_t time)
{
    if (IsActive(m_child1) && IsActive(m_child2))
        SaveActive(time, First() + Second());
    else
        SaveInactive(time);
}

void CInputEvaluatorOr::Evaluate(uint32_t time)
{
    const bool first = IsActive(m_child1);
    const bool second = IsActive(m_child2);
    if (first && second)
        SaveActive(time, First() + Second());
    else if (first)
        SaveActive(time, First());
    else if (second)
        SaveActive(time, Second());
    else
        SaveInactive(time);
}

void CInputEvaluatorXor::Evaluate(uint32_t time)
{
    const bool first = IsActive(m_child1);
    const bool second = IsActive(m_child2);
    if (first && !second)
        SaveActive(time, First());
    else if (second && !first)
        SaveActive(time, Second());
    else
        SaveInactive(time);
}

void CInputEvaluatorBinding::SetControlName(const char* name)
{
    if (!m_controlName)
        m_controlName = std::make_unique<oxa::BasicString>();
    *m_controlName = name ? name : "";
}

void CInputEvaluatorBinding::Evaluate(uint32_t time)
{
    EvaluateFrom(time, m_control ? m_control->ValueSlot() : nullptr);
}

void CInputEvaluatorSequence::Restart()
{
    m_position = 0;
    m_armed = false;
}

bool CInputEvaluatorSequence::ForeignButtonHeld(const CInputEvaluator* current, const CInputEvaluator* next) const
{
    const CInputFactory* factory = CInput::Instance ? CInput::Instance->m_factory : nullptr;
    if (!factory)
        return false;
    const uint32_t count = factory->GetControlCount();
    for (uint32_t index = 0; index < count; ++index) {
        const CInputControl* control = factory->GetControl(index);
        // Axes and points of view never restart a sequence, nor a button that
        // is up.
        if ((control->m_code & kInputControlAnalogBits) != 0 || !(control->Value() > 0.0f))
            continue;
        if ((current && current->RefersTo(control)) || (next && next->RefersTo(control)))
            continue;
        return true;
    }
    return false;
}

void CInputEvaluatorSequence::Evaluate(uint32_t time)
{
    const uint32_t count = m_steps.size();
    if (count < 2) {
        SaveInactive(time);
        return;
    }
    // A caller may have shortened the steps while the sequence was under
    // way: with no next step left, it starts over.
    if (m_position + 1 >= count) {
        Restart();
        SaveInactive(time);
        return;
    }
    // Read once: nothing but the callbacks of the SaveState at the end can
    // change the steps or where the sequence is.
    CInputEvaluator* const* const steps = m_steps.begin();
    uint32_t position = m_position;
    bool armed = m_armed;
    if (position != 0 && ForeignButtonHeld(steps[position], steps[position + 1])) {
        position = 0;
        armed = false;
    }
    const CInputEvaluator* const next = steps[position + 1];
    if (armed && IsActive(next)) {
        // Step p was seen alone before (armed), and now the next one is down.
        m_position = position + 1;
        m_armed = false;
        if (position + 2 == count) {
            SaveActive(time, next->m_value);
            Restart();
            return;
        }
        SaveInactive(time);
        return;
    }
    if (IsActive(steps[position])) {
        m_position = position;
        m_armed = true;
    } else {
        Restart();
    }
    SaveInactive(time);
}

namespace detail {

namespace {

// Whether the evaluation that just ended called callbacks, which may have
// changed the list: each rule ends with one SaveState, which calls them when
// it saw a change.
inline bool CalledCallbacks(const CInputEvaluator& evaluator)
{
    return evaluator.m_changed && evaluator.HasCallbacks();
}

// Entries [i, end) of a run, each checked against the plan.
template <class Kind>
bool EvaluateChecked(const EvaluationPlan::List& list, CInputEvaluator* const* planned, std::size_t i,
                     std::size_t end, uint32_t time)
{
    // Only a callback or another class's Evaluate can change the list: its
    // entries and length are read again after those alone.
    CInputEvaluator* const* entries = list.data();
    std::size_t size = list.size();
    bool known = true;
    for (; i < end; ++i) {
        if (i >= size)
            return false;
        CInputEvaluator* const evaluator = entries[i];
        if constexpr (std::is_same_v<Kind, CInputEvaluator>) {
            // Classes other than the built-in ones: their own Evaluate.
            evaluator->Evaluate(time);
            known &= evaluator == planned[i];
        } else if (evaluator == planned[i]) {
            static_cast<Kind*>(evaluator)->Kind::Evaluate(time);
            if (!CalledCallbacks(*evaluator))
                continue;
        } else {
            evaluator->Evaluate(time);
            known = false;
        }
        entries = list.data();
        size = list.size();
    }
    return known;
}

// The entry `k` places after `first` in a strided run of the class.
template <class Kind>
Kind* Following(CInputEvaluator* first, std::size_t k)
{
    return std::launder(reinterpret_cast<Kind*>(reinterpret_cast<std::byte*>(first) + k * sizeof(Kind)));
}

// Entry `i` of a run that starts at `begin` with `first`: by its place in
// memory in a strided run, from the plan otherwise.
template <class Kind, bool kStrided>
Kind* Entry(CInputEvaluator* const* planned, CInputEvaluator* first, std::size_t begin, std::size_t i)
{
    if constexpr (kStrided)
        return Following<Kind>(first, i - begin);
    else
        return static_cast<Kind*>(planned[i]);
}

// Entries [i, end) of a run taken as planned, unchecked; false (with `i`
// past the entry) at the first one that called callbacks.
template <class Kind, bool kStrided>
bool EvaluateUnchecked(CInputEvaluator* const* planned, CInputEvaluator* first, std::size_t begin, std::size_t& i,
                       std::size_t end, uint32_t time)
{
    while (i < end) {
        Kind* const evaluator = Entry<Kind, kStrided>(planned, first, begin, i++);
        evaluator->Kind::Evaluate(time);
        if (CalledCallbacks(*evaluator))
            return false;
    }
    return true;
}

// The run's loop for one class: the rule called by its qualified name and
// inlined here (`flatten`; one function per class and stride, `noinline`, so
// that the plan takes its address), rather than reached through the virtual
// table. While the list is known to hold the planned entries, the loop takes
// them as planned, unchecked; from the first callback on (and in runs of
// other classes, whose Evaluate may do anything) it checks each entry against
// the list.
template <class Kind, bool kStrided>
[[gnu::flatten, gnu::noinline]] bool EvaluateRunOf(const EvaluationPlan::Run& run, EvaluationPlan::WalkState& walk)
{
    std::size_t i = run.begin;
    if constexpr (std::is_same_v<Kind, CInputEvaluator>) {
        walk.asPlanned = false;
    } else if (walk.asPlanned) {
        walk.asPlanned = EvaluateUnchecked<Kind, kStrided>(walk.planned, run.first, run.begin, i, run.end, walk.time);
        if (walk.asPlanned)
            return true;
    }
    return EvaluateChecked<Kind>(*walk.list, walk.planned, i, run.end, walk.time);
}

// Bindings: the same loop, each binding reading its control's value where
// the plan's source says, rather than through the binding's control. Until
// every source is known to be taken, each one is checked and taken when it
// is untaken: only the bindings that the walk reaches unchecked are read.
// Once every one is known to lead to a control, none is asked whether it
// does.
template <EvaluationPlan::Sources kKnown, bool kStrided>
bool EvaluateBindingsFrom(EvaluationPlan::Source* sources, CInputEvaluator* const* planned, CInputEvaluator* first,
                          std::size_t begin, std::size_t& i, std::size_t end, uint32_t time)
{
    using Sources = EvaluationPlan::Sources;
    while (i < end) {
        auto* const binding = Entry<CInputEvaluatorBinding, kStrided>(planned, first, begin, i);
        EvaluationPlan::Source& source = sources[i++];
        if (kKnown == Sources::kSomeUntaken && source == EvaluationPlan::Untaken()) {
            const CInputControl* const control = binding->GetControl();
            source = control ? control->ValueSlot() : nullptr;
        }
        if constexpr (kKnown == Sources::kTakenWithControls)
            binding->EvaluateFromControl(time, *source);
        else
            binding->EvaluateFrom(time, source);
        if (CalledCallbacks(*binding))
            return false;
    }
    return true;
}

template <bool kStrided>
[[gnu::flatten, gnu::noinline]] bool EvaluateBindings(const EvaluationPlan::Run& run, EvaluationPlan::WalkState& walk)
{
    using Sources = EvaluationPlan::Sources;
    std::size_t i = run.begin;
    if (walk.asPlanned) {
        CInputEvaluator* const* const planned = walk.planned;
        EvaluationPlan::Source* const sources = walk.sources;
        switch (walk.known) {
        case Sources::kSomeUntaken:
            walk.asPlanned = EvaluateBindingsFrom<Sources::kSomeUntaken, kStrided>(sources, planned, run.first,
                                                                                   run.begin, i, run.end, walk.time);
            break;
        case Sources::kTaken:
            walk.asPlanned = EvaluateBindingsFrom<Sources::kTaken, kStrided>(sources, planned, run.first, run.begin,
                                                                             i, run.end, walk.time);
            break;
        case Sources::kTakenWithControls:
            walk.asPlanned = EvaluateBindingsFrom<Sources::kTakenWithControls, kStrided>(
                sources, planned, run.first, run.begin, i, run.end, walk.time);
            break;
        }
        if (walk.asPlanned)
            return true;
    }
    return EvaluateChecked<CInputEvaluatorBinding>(*walk.list, walk.planned, i, run.end, walk.time);
}

template <class Class, bool kStrided>
EvaluationPlan::RunLoop LoopOf()
{
    if constexpr (std::is_same_v<Class, CInputEvaluatorBinding>)
        return &EvaluateBindings<kStrided>;
    else
        return &EvaluateRunOf<Class, kStrided>;
}

// Calls `visit` with the built-in class of the kind as its template
// argument (`CInputEvaluator` for other classes): the one mapping from kinds
// to classes, for the run loops and for their strides.
template <class Visit>
decltype(auto) WithClassOf(EvaluationPlan::Kind kind, Visit&& visit)
{
    switch (kind) {
    case EvaluationPlan::kNot: return visit.template operator()<CInputEvaluatorNot>();
    case EvaluationPlan::kReference: return visit.template operator()<CInputEvaluatorReference>();
    case EvaluationPlan::kLessThan: return visit.template operator()<CInputEvaluatorLessThan>();
    case EvaluationPlan::kMoreThan: return visit.template operator()<CInputEvaluatorMoreThan>();
    case EvaluationPlan::kShorterThan: return visit.template operator()<CInputEvaluatorShorterThan>();
    case EvaluationPlan::kLongerThan: return visit.template operator()<CInputEvaluatorLongerThan>();
    case EvaluationPlan::kDigital: return visit.template operator()<CInputEvaluatorDigital>();
    case EvaluationPlan::kEqual: return visit.template operator()<CInputEvaluatorEqual>();
    case EvaluationPlan::kMinimum: return visit.template operator()<CInputEvaluatorMinimum>();
    case EvaluationPlan::kMaximum: return visit.template operator()<CInputEvaluatorMaximum>();
    case EvaluationPlan::kAnd: return visit.template operator()<CInputEvaluatorAnd>();
    case EvaluationPlan::kOr: return visit.template operator()<CInputEvaluatorOr>();
    case EvaluationPlan::kXor: return visit.template operator()<CInputEvaluatorXor>();
    case EvaluationPlan::kBinding: return visit.template operator()<CInputEvaluatorBinding>();
    case EvaluationPlan::kCursor: return visit.template operator()<CInputEvaluatorCursor>();
    case EvaluationPlan::kSequence: return visit.template operator()<CInputEvaluatorSequence>();
    case EvaluationPlan::kRepeat: return visit.template operator()<CInputEvaluatorRepeat>();
    case EvaluationPlan::kOther: break;
    }
    return visit.template operator()<CInputEvaluator>();
}

} // namespace

std::size_t SizeOf(EvaluationPlan::Kind kind)
{
    return WithClassOf(kind, []<class Class>() -> std::size_t {
        return std::is_same_v<Class, CInputEvaluator> ? 0 : sizeof(Class);
    });
}

EvaluationPlan::RunLoop LoopOf(EvaluationPlan::Kind kind, bool strided)
{
    // Other classes' runs are never strided: each entry is read from the
    // list.
    return WithClassOf(kind, [strided]<class Class>() {
        if constexpr (std::is_same_v<Class, CInputEvaluator>)
            return LoopOf<Class, false>();
        else
            return strided ? LoopOf<Class, true>() : LoopOf<Class, false>();
    });
}

} // namespace detail

} // namespace input
