#pragma once

#include <input/Input.h>

#include <cstdint>

namespace input {

// Samples every active, attached device of the root's factory about every
// 16 ms of the millisecond clock on a thread of its own, one step above
// normal priority, while the root runs.
class CInputWin32Worker {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    // Starts the thread, which waits for the run event.
    CInputWin32Worker();
    // Wakes the thread even when paused, stops it and waits for its end.
    virtual ~CInputWin32Worker();
    CInputWin32Worker(const CInputWin32Worker&) = delete;
    CInputWin32Worker& operator=(const CInputWin32Worker&) = delete;

    void Run();
    void Hold();
    bool HasThread() const { return m_thread != nullptr; }

private:
    static uint32_t ThreadMain(void* worker);
    uint32_t Loop();

    void* m_thread;
    void* m_runEvent;
    void* m_stopEvent;
};

// The Windows root: DirectInput 5 when it can be had, else DirectInput 3 with
// WinMM joysticks, and the polling worker.
class CInputWin32 : public CInput {
public:
    explicit CInputWin32(void* window);
    ~CInputWin32() override;

    void Resume() override;
    void Pause() override;
    bool Initialize() override;
    void Close() override;

    void* m_window;
    CInputWin32Worker* m_worker;
};

} // namespace input
