#pragma once

#include <base/NativeStorage.h>

#include <cstdint>

namespace oxa {

// The operations of an event; the base forms do nothing.
struct EventBase {
    void Pulse() {}
    void Wait() {}
};

// A manual-reset event used only through Pulse: a pulse releases the threads
// waiting at that moment and leaves the event unsignalled, so a pulse that
// nobody waits for is lost.
class Event : public EventBase {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Pulse();
    void Wait();

private:
    NativeMutexStorage m_Mutex;
    NativeConditionStorage m_Condition;
    uint64_t m_Generation = 0;
};

} // namespace oxa
