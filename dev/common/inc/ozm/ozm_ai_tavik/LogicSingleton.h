#pragma once

namespace ai {

namespace detail {
[[noreturn]] void ThrowNoInstance(const char* className);
} // namespace detail

// The one-instance convention of the library's services: the object that the
// global context makes publishes itself at construction and withdraws at
// destruction, and everyone else reaches it through GetInstance while it
// lives. `T::kInstanceName` names the class in the error of a GetInstance
// made while there is no object.
template <class T>
class LogicSingleton {
public:
    static bool HasInstance() { return ms_instance != nullptr; }
    // Raises an oxa::Exception naming the class when no object exists.
    static T& GetInstance()
    {
        if (!ms_instance)
            detail::ThrowNoInstance(T::kInstanceName);
        return static_cast<T&>(*ms_instance);
    }

protected:
    // A newer object takes over while it lives (a bench or a node may make
    // one beside the global context's); the objects it displaced wait under
    // it, newest first, and the newest of those still alive is the instance
    // again once it goes.
    LogicSingleton() : m_displaced(ms_instance) { ms_instance = this; }
    // A copy is another object of the service: the newest one is the instance.
    LogicSingleton(const LogicSingleton&) : LogicSingleton() {}
    // An assignment copies the service's state, not its place among the
    // objects waiting to be the instance.
    LogicSingleton& operator=(const LogicSingleton&) { return *this; }
    ~LogicSingleton()
    {
        if (ms_instance == this) {
            ms_instance = m_displaced;
            return;
        }
        for (LogicSingleton* above = ms_instance; above; above = above->m_displaced) {
            if (above->m_displaced == this) {
                above->m_displaced = m_displaced;
                return;
            }
        }
    }

private:
    // Kept as the base so that nothing treats a half-built object as a T.
    static inline LogicSingleton* ms_instance = nullptr;
    // The instance this object displaced, itself still alive: an object
    // leaving the chain links its neighbours.
    LogicSingleton* m_displaced;
};

} // namespace ai
