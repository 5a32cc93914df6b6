#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace input {

class CInputEvaluator;

// A sequence's steps, the first few kept in the object itself: a frame's
// walk reads a short sequence's steps from the line it reads its state
// from, rather than from a block of their own elsewhere on the heap. Longer
// lists move whole to the heap, and back once they are short again.
class EvaluatorSteps {
public:
    static constexpr uint32_t kInline = 3;

    EvaluatorSteps() = default;
    EvaluatorSteps(const EvaluatorSteps&) = delete;
    EvaluatorSteps& operator=(const EvaluatorSteps&) = delete;

    EvaluatorSteps& operator=(std::initializer_list<CInputEvaluator*> steps)
    {
        clear();
        for (CInputEvaluator* step : steps)
            push_back(step);
        return *this;
    }

    uint32_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CInputEvaluator* operator[](uint32_t index) const { return data()[index]; }
    CInputEvaluator*& operator[](uint32_t index) { return data()[index]; }
    CInputEvaluator* const* begin() const { return data(); }
    CInputEvaluator* const* end() const { return data() + m_size; }

    void push_back(CInputEvaluator* step)
    {
        if (m_size < kInline) {
            m_inline[m_size++] = step;
            return;
        }
        if (m_size == kInline) {
            if (!m_spilled)
                m_spilled = std::make_unique<Spilled>();
            m_spilled->assign(m_inline.begin(), m_inline.end());
        }
        m_spilled->push_back(step);
        ++m_size;
    }
    void pop_back()
    {
        --m_size;
        if (m_size < kInline)
            return;
        m_spilled->pop_back();
        if (m_size == kInline) {
            std::copy(m_spilled->begin(), m_spilled->end(), m_inline.begin());
            m_spilled->clear();
        }
    }
    // Keeps a heap block once had: a list that grew long once may again.
    void clear()
    {
        m_size = 0;
        if (m_spilled)
            m_spilled->clear();
    }

private:
    using Spilled = oxa::Vector<CInputEvaluator*>;

    CInputEvaluator* const* data() const { return m_size <= kInline ? m_inline.data() : m_spilled->data(); }
    CInputEvaluator** data() { return m_size <= kInline ? m_inline.data() : m_spilled->data(); }

    std::array<CInputEvaluator*, kInline> m_inline{};
    uint32_t m_size = 0;
    std::unique_ptr<Spilled> m_spilled;
};

} // namespace input
