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
    LogicSingleton() { ms_instance = this; }
    // A copy is another object of the service: the newest one is the instance.
    LogicSingleton(const LogicSingleton&) { ms_instance = this; }
    LogicSingleton& operator=(const LogicSingleton&) = default;
    // A second object may have taken over since; only the one named lets go.
    ~LogicSingleton()
    {
        if (ms_instance == this)
            ms_instance = nullptr;
    }
    // For a service that finds its object on first use instead.
    static void SetInstance(LogicSingleton* instance) { ms_instance = instance; }

private:
    // Kept as the base so that nothing treats a half-built object as a T.
    static inline LogicSingleton* ms_instance = nullptr;
};

} // namespace ai
