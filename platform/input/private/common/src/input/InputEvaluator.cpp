#include <input/InputEvaluator.h>

#include <input/InputEvaluators.h>

#include <algorithm>

namespace input {

namespace {

// A tree wired into a cycle by its caller must not exhaust the stack.
constexpr int kMaximumTreeDepth = 64;

bool RefersTo(const CInputEvaluator* evaluator, const CInputControl* control, int depth)
{
    while (evaluator && depth < kMaximumTreeDepth) {
        const uint32_t type = evaluator->m_type;
        if (type & kInputFamilyBinding)
            return static_cast<const CInputEvaluatorBinding*>(evaluator)->GetControl() == control;
        if (type & kInputFamilyOneChild) {
            evaluator = static_cast<const CInputEvaluatorOneChild*>(evaluator)->m_child;
        } else if (type & kInputFamilyTwoChildren) {
            const auto* parent = static_cast<const CInputEvaluatorTwoChildren*>(evaluator);
            if (RefersTo(parent->m_child1, control, depth + 1))
                return true;
            evaluator = parent->m_child2;
        } else {
            return false;
        }
        ++depth;
    }
    return false;
}

} // namespace

CInputEvaluator::CInputEvaluator(uint32_t type)
    : m_time(0),
      m_previousTime(0),
      m_value(0.0f),
      m_previousValue(0.0f),
      m_inactiveValue(0.0f),
      m_type(type),
      m_active(false),
      m_previousActive(false),
      m_changed(false)
{
}

CInputEvaluator::~CInputEvaluator() = default;

void CInputEvaluator::CallCallbacks()
{
    // A callback may add or remove callbacks: the walk covers the entries
    // present when the change began that are still there.
    const oxa::Vector<Callback>& callbacks = *m_callbacks;
    const std::size_t count = callbacks.size();
    for (std::size_t i = 0; i < count && i < callbacks.size(); ++i)
        callbacks[i](this);
}

void CInputEvaluator::AddCallback(Callback callback)
{
    if (!m_callbacks)
        m_callbacks = std::make_unique<oxa::Vector<Callback>>();
    m_callbacks->push_back(callback);
}

void CInputEvaluator::RemoveCallback(Callback callback)
{
    // The list stays when it empties: a callback may be removing itself
    // while the list is walked.
    if (!m_callbacks)
        return;
    const auto found = std::find(m_callbacks->begin(), m_callbacks->end(), callback);
    if (found != m_callbacks->end())
        m_callbacks->erase(found);
}

bool CInputEvaluator::RefersTo(const CInputControl* control) const
{
    return input::RefersTo(this, control, 0);
}

} // namespace input
