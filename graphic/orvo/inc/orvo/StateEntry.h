#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace orvo_api {
class Device;
}

namespace orvo {

// One render state of a device's render-state cache: the back end derives one
// entry class per state. `Apply` hands the state to the platform when its
// value in force differs from what the platform was given last.
class StateEntry {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    StateEntry(const StateEntry&) = delete;
    StateEntry& operator=(const StateEntry&) = delete;

    // Leaves the entry idle; sets the platform state only when it changed.
    virtual void Apply(orvo_api::Device* device) = 0;
    // Takes the top value off, whatever its type (the bottom one stays).
    virtual void PopTop() = 0;
    virtual ~StateEntry() = default;

    uint32_t GetIndex() const { return m_index; }
    bool IsQueued() const { return m_queued; }

protected:
    explicit StateEntry(uint32_t index) : m_index(index) {}

    void ClearQueued() { m_queued = false; }

private:
    friend class RenderStateCache;

    bool m_queued = false;
    uint32_t m_index;
};

// An entry whose values are of type T: a stack whose top is the value in
// force, and the value the platform holds. The bottom value, pushed when the
// entry is made, is the configured default and is never popped, so the
// entry always has a value to apply however unbalanced its users are.
// Every draw of an effect that pushes a state pushes, applies and pops it:
// a flag is kept a byte a value, as a packed bit stack costs each of those
// its bit arithmetic.
template <class T>
class StateEntryTyped : public StateEntry {
public:
    using ValueType = T;

    [[gnu::hot]] void Apply(orvo_api::Device* device) final
    {
        ClearQueued();
        const T top = GetTop();
        if (m_applied && m_platformValue == top)
            return;
        m_platformValue = top;
        m_applied = true;
        SetPlatformState(device, top);
    }

    void PopTop() final { PopValue(); }

    void PushValue(const T& value) { m_stack.push_back(value); }
    // Keeps the bottom value; answers whether a value was removed.
    bool PopValue()
    {
        if (m_stack.size() <= 1)
            return false;
        m_stack.pop_back();
        return true;
    }
    T GetTop() const { return static_cast<T>(m_stack.back()); }
    std::size_t GetDepth() const { return m_stack.size(); }

protected:
    StateEntryTyped(uint32_t index, const T& bottom) : StateEntry(index) { m_stack.push_back(bottom); }

    // Gives the platform the value now in force.
    virtual void SetPlatformState(orvo_api::Device* device, const T& value) = 0;

private:
    using Stored = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;

    std::vector<Stored> m_stack;
    T m_platformValue{};
    bool m_applied = false;
};

} // namespace orvo
