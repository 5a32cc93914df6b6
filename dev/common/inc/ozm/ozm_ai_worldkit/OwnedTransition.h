#pragma once

#include <ozm_ai_tavik/Transition.h>

#include <memory>
#include <utility>

namespace ai {

// The one transition a node has running. A new one is made only after the
// previous one is deleted (it gives its panel, faders and connections back
// first); the owner clears it at deactivation, and it goes with the owner.
// A copied owner starts without one.
class OwnedTransition {
public:
    OwnedTransition() = default;
    OwnedTransition(const OwnedTransition&) {}
    OwnedTransition& operator=(const OwnedTransition&) { return *this; }
    ~OwnedTransition() = default;

    // Deletes the running transition, then makes the new one (a Transition
    // or a class derived from it) from its constructor's arguments.
    template <class T = Transition, class... Args>
    T& Make(Args&&... args)
    {
        m_Transition.reset();
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *made;
        m_Transition = std::move(made);
        return result;
    }
    void Clear() { m_Transition.reset(); }

    Transition* Get() const { return m_Transition.get(); }
    explicit operator bool() const { return m_Transition != nullptr; }

private:
    std::unique_ptr<Transition> m_Transition;
};

} // namespace ai
