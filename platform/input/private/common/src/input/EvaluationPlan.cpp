#include "EvaluationPlan.h"

#include <input/InputDevice.h>
#include <input/InputEvaluators.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <typeinfo>

namespace input {

EvaluationPlan::Kind EvaluationPlan::KindOf(const CInputEvaluator& evaluator)
{
    // The exact class, not the type code: a class of a caller's own that
    // carries a built-in code keeps its own Evaluate.
    const std::type_info& type = typeid(evaluator);
    if (type == typeid(CInputEvaluatorBinding))
        return kBinding;
    if (type == typeid(CInputEvaluatorMoreThan))
        return kMoreThan;
    if (type == typeid(CInputEvaluatorLessThan))
        return kLessThan;
    if (type == typeid(CInputEvaluatorLongerThan))
        return kLongerThan;
    if (type == typeid(CInputEvaluatorShorterThan))
        return kShorterThan;
    if (type == typeid(CInputEvaluatorNot))
        return kNot;
    if (type == typeid(CInputEvaluatorReference))
        return kReference;
    if (type == typeid(CInputEvaluatorDigital))
        return kDigital;
    if (type == typeid(CInputEvaluatorEqual))
        return kEqual;
    if (type == typeid(CInputEvaluatorMinimum))
        return kMinimum;
    if (type == typeid(CInputEvaluatorMaximum))
        return kMaximum;
    if (type == typeid(CInputEvaluatorAnd))
        return kAnd;
    if (type == typeid(CInputEvaluatorOr))
        return kOr;
    if (type == typeid(CInputEvaluatorXor))
        return kXor;
    if (type == typeid(CInputEvaluatorCursor))
        return kCursor;
    if (type == typeid(CInputEvaluatorSequence))
        return kSequence;
    if (type == typeid(CInputEvaluatorRepeat))
        return kRepeat;
    return kOther;
}

bool EvaluationPlan::Make(const List& list)
{
    m_valid = false;
    try {
        m_planned.assign(list.begin(), list.end());
        m_sources.assign(list.size(), Untaken());
        m_sourcesKnown = Sources::kSomeUntaken;
        m_controlsGeneration = CInputDevice::ControlsGeneration();
        m_bindingsGeneration = CInputEvaluatorBinding::ControlsGeneration();
        m_runs.clear();
        std::size_t runBegin = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Kind kind = KindOf(*list[i]);
            if (!m_runs.empty() && m_runs.back().kind == kind) {
                Run& run = m_runs.back();
                const bool next = reinterpret_cast<std::uintptr_t>(list[i]) ==
                                  reinterpret_cast<std::uintptr_t>(list[i - 1]) + detail::SizeOf(kind);
                // Past a stretch of two or more, the next stretch is a run of
                // its own; a lone entry that the next one does not follow
                // starts a run read from the plan.
                if (next || !run.strided || i - runBegin < 2) {
                    run.strided = run.strided && next;
                    ++run.end;
                    continue;
                }
            }
            runBegin = i;
            m_runs.push_back({nullptr, list[i], static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), kind,
                              kind != kOther});
        }
        for (Run& run : m_runs)
            run.loop = detail::LoopOf(run.kind, run.strided);
    } catch (const std::bad_alloc&) {
        m_planned.clear();
        m_sources.clear();
        m_runs.clear();
        return false;
    }
    m_valid = true;
    return true;
}

void EvaluationPlan::WalkPlainly(const List& list, uint32_t time)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->Evaluate(time);
}

void EvaluationPlan::Walk(const List& list, uint32_t time)
{
    if (m_walking || ((!m_valid || m_planned.size() != list.size()) && !Make(list))) {
        WalkPlainly(list, time);
        return;
    }
    m_walking = true;
    const std::size_t planned = m_planned.size();
    // A deleted control's address may be a new control's now.
    const uint32_t controls = CInputDevice::ControlsGeneration();
    const uint32_t bindings = CInputEvaluatorBinding::ControlsGeneration();
    if (controls != m_controlsGeneration || bindings != m_bindingsGeneration) {
        std::fill(m_sources.begin(), m_sources.end(), Untaken());
        m_sourcesKnown = Sources::kSomeUntaken;
        m_controlsGeneration = controls;
        m_bindingsGeneration = bindings;
    }
    // The catalog forgets the plan whenever its list changes: a valid plan's
    // list holds the planned entries until a callback (the only code that
    // runs during the walk) may have changed it.
    WalkState walk{&list, m_planned.data(), m_sources.data(), time, m_sourcesKnown, true};
    bool known = true;
    for (const Run& run : m_runs)
        known &= run.loop(run, walk);
    // Evaluators created by callbacks during the walk.
    for (std::size_t i = planned; i < list.size(); ++i) {
        list[i]->Evaluate(time);
        known = false;
    }
    if (m_sourcesKnown == Sources::kSomeUntaken && walk.asPlanned) {
        // Only the bindings' sources can be null.
        const bool controls = std::find(m_sources.begin(), m_sources.end(), nullptr) == m_sources.end();
        m_sourcesKnown = controls ? Sources::kTakenWithControls : Sources::kTaken;
    }
    // A callback that created or merged evaluators made the plan stale.
    m_valid = m_valid && known && list.size() == planned;
    m_walking = false;
}

} // namespace input
