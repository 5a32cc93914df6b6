#pragma once

#include <ozm_ai_tavik/Transition.h>

#include <memory>
#include <utility>

namespace ai {

// The one transition a node has running. A new one is made only after the
// previous one is ended and deleted (it gives back what it still holds of
// the scene, the camera, the menus and the controls, then its panel, faders
// and connections); the owner clears it at deactivation, while its context
// is still there, and it goes with the owner. A copied owner starts without
// one.
class OwnedTransition {
public:
    OwnedTransition() = default;
    OwnedTransition(const OwnedTransition&) {}
    OwnedTransition& operator=(const OwnedTransition&) { return *this; }
    ~OwnedTransition() = default;

    // Ends and deletes the running transition, then makes the new one (a
    // Transition or a class derived from it) from its constructor's
    // arguments.
    template <class T = Transition, class... Args>
    T& Make(Args&&... args)
    {
        Clear();
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *made;
        m_Transition = std::move(made);
        return result;
    }
    void Clear()
    {
        if (m_Transition)
            m_Transition->EndEarly();
        m_Transition.reset();
    }

    Transition* Get() const { return m_Transition.get(); }
    explicit operator bool() const { return m_Transition != nullptr; }

private:
    std::unique_ptr<Transition> m_Transition;
};

} // namespace ai
