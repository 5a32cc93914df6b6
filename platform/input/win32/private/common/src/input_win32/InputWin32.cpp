/*
 * Provides the Windows input root and the thread that polls its devices. `Initialize` chooses a
 * factory and then starts the worker, which sleeps until `Resume` signals the run event. From then
 * on each pass reads the factory through `CInput::Instance`, and `Pause` stops further passes by
 * resetting that event. `Close` ends the thread before it deletes the factory.
 */
#include <input_win32/InputWin32.h>

#include <input/InputFactory.h>
#include <input/InputPlatform.h>
#include <input_win32/InputDI3.h>
#include <input_win32/InputDI5.h>

#include "platform/win32/WorkerCalls.h"

namespace input {

CInput* CreatePlatformInput(void* window)
{
    return new CInputWin32(window);
}

uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey)
{
    return win32::MapVirtualKey(virtualKey);
}

namespace {

constexpr uint32_t kPassMilliseconds = 16;

template <class Factory>
CInputFactory* CreateFactory(void* window)
{
    // A factory that fails to initialise is deleted and null returned, so the caller can simply
    // try the next kind.
    auto* factory = new Factory(window);
    if (factory->Initialize())
        return factory;
    delete factory;
    return nullptr;
}

} // namespace

CInputWin32Worker::CInputWin32Worker()
    : m_thread(nullptr), m_runEvent(win32::CreateManualEvent()), m_stopEvent(win32::CreateManualEvent())
{
    m_thread = win32::StartThread(ThreadMain, this);
    if (m_thread)
        win32::RaisePriority(m_thread);
}

CInputWin32Worker::~CInputWin32Worker()
{
    win32::SignalEvent(m_runEvent);
    win32::SignalEvent(m_stopEvent);
    // The thread waits on both events, so they may be closed only after it has ended.
    if (m_thread)
        win32::Wait(m_thread, win32::kWaitForever);
    win32::CloseObject(m_thread);
    win32::CloseObject(m_runEvent);
    win32::CloseObject(m_stopEvent);
}

void CInputWin32Worker::Run()
{
    win32::SignalEvent(m_runEvent);
}

void CInputWin32Worker::Hold()
{
    // Does not wait for the thread: a pass already under way still finishes after this returns.
    win32::ResetEvent(m_runEvent);
}

uint32_t CInputWin32Worker::ThreadMain(void* worker)
{
    return static_cast<CInputWin32Worker*>(worker)->Loop();
}

uint32_t CInputWin32Worker::Loop()
{
    if (win32::Wait(m_runEvent, win32::kWaitForever) == win32::WaitResult::Failed)
        return 1;
    uint32_t waitTime = 0;
    for (;;) {
        // This wait is also the delay between passes, so a stop request cuts the delay short.
        switch (win32::Wait(m_stopEvent, waitTime)) {
        case win32::WaitResult::Signalled: return 0;
        case win32::WaitResult::Failed: return 1;
        case win32::WaitResult::TimedOut: break;
        }
        const uint32_t t0 = win32::GetMilliseconds();
        if (CInput::Instance && CInput::Instance->m_factory)
            CInput::Instance->m_factory->Read();
        const uint32_t t1 = win32::GetMilliseconds();
        // If the millisecond clock wrapped during the pass, the difference is huge and the next
        // pass follows without delay.
        const uint32_t took = t1 >= t0 ? t1 - t0 : t0 - t1;
        // A paused worker rests here.
        if (win32::Wait(m_runEvent, win32::kWaitForever) == win32::WaitResult::Failed)
            return 1;
        // A pass of 5 ms leaves 11 ms to wait; one of 20 ms leaves none. Time spent paused is not
        // counted.
        waitTime = took < kPassMilliseconds ? kPassMilliseconds - took : 0;
    }
}

CInputWin32::CInputWin32(void* window) : m_window(window), m_worker(nullptr) {}

CInputWin32::~CInputWin32()
{
    // Close is virtual: the base destructor no longer reaches this class.
    Close();
}

void CInputWin32::Resume()
{
    m_paused = false;
    if (m_worker)
        m_worker->Run();
}

void CInputWin32::Pause()
{
    m_paused = true;
    if (m_worker)
        m_worker->Hold();
}

bool CInputWin32::Initialize()
{
    if (!CInput::Initialize())
        return false;
    m_factory = CreateFactory<CInputDI5Factory>(m_window);
    // Both attempts may fail. The root still initialises, and the worker skips its read while the
    // factory is null.
    if (!m_factory)
        m_factory = CreateFactory<CInputDI3Factory>(m_window);
    m_worker = new CInputWin32Worker;
    // Paused until the game's bindings are applied and it resumes.
    m_paused = true;
    return true;
}

void CInputWin32::Close()
{
    CInput::Close();
    // The worker ends before the factory it reads goes.
    delete m_worker;
    // Cleared pointers let the destructor call `Close` again after an explicit one.
    m_worker = nullptr;
    delete m_factory;
    m_factory = nullptr;
}

} // namespace input
