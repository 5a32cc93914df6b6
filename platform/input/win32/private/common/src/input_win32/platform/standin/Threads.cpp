#include "Threads.h"

#include <base/ThreadManager.h>

#include <condition_variable>
#include <mutex>

namespace standin {

namespace {

// One lock and condition for every event, thread and the clock: waits are
// woken by any change and look again at what they wait for.
struct State {
    std::mutex lock;
    std::condition_variable changed;
    DWORD now = 0;
    bool failNextThread = false;
    int lastPriority = THREAD_PRIORITY_NORMAL;
    int running = 0;
    int timedWaiters = 0;
};

State& Shared()
{
    static State state;
    return state;
}

struct Object {
    enum class Kind { Event, Thread } kind;
    bool signalled = false;
    bool manualReset = true;
    LPTHREAD_START_ROUTINE start = nullptr;
    void* parameter = nullptr;
    uint32_t threadId = 0;
};

void ThreadBody(void* argument)
{
    auto* thread = static_cast<Object*>(argument);
    thread->start(thread->parameter);
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    thread->signalled = true;
    --state.running;
    state.changed.notify_all();
}

} // namespace

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, const char*)
{
    auto* event = new Object{Object::Kind::Event};
    event->manualReset = manualReset != 0;
    event->signalled = initialState != 0;
    return event;
}

BOOL SetEvent(HANDLE event)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    static_cast<Object*>(event)->signalled = true;
    state.changed.notify_all();
    return 1;
}

BOOL ResetEvent(HANDLE event)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    static_cast<Object*>(event)->signalled = false;
    return 1;
}

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD*)
{
    State& state = Shared();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.failNextThread) {
            state.failNextThread = false;
            return nullptr;
        }
        ++state.running;
    }
    auto* thread = new Object{Object::Kind::Thread};
    thread->start = start;
    thread->parameter = parameter;
    // Created suspended, so that the id is known before the thread can end.
    thread->threadId = oxa::ThreadManager::Create(ThreadBody, thread, 0, oxa::ThreadManager::PriorityNormal, true);
    if (thread->threadId == oxa::ThreadManager::kInvalidThreadId) {
        std::lock_guard<std::mutex> guard(state.lock);
        --state.running;
        delete thread;
        return nullptr;
    }
    oxa::ThreadManager::Resume(thread->threadId);
    return thread;
}

BOOL SetThreadPriority(HANDLE, int priority)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.lastPriority = priority;
    return 1;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    if (!object)
        return WAIT_FAILED;
    auto* waited = static_cast<Object*>(object);
    State& state = Shared();
    std::unique_lock<std::mutex> guard(state.lock);
    const DWORD start = state.now;
    const bool timed = milliseconds != INFINITE;
    state.timedWaiters += timed ? 1 : 0;
    state.changed.wait(guard, [&] { return waited->signalled || (timed && state.now - start >= milliseconds); });
    state.timedWaiters -= timed ? 1 : 0;
    if (!waited->signalled)
        return WAIT_TIMEOUT;
    if (waited->kind == Object::Kind::Event && !waited->manualReset)
        waited->signalled = false;
    if (waited->kind == Object::Kind::Thread) {
        // The routine returned; the base library's own end of the thread
        // follows, which must be over before the thread counts as ended.
        guard.unlock();
        oxa::ThreadManager::Wait(static_cast<int32_t>(waited->threadId));
    }
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE object)
{
    delete static_cast<Object*>(object);
    return 1;
}

DWORD timeGetTime()
{
    return ThreadScript::Now();
}

void ThreadScript::Reset()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.now = 0;
    state.failNextThread = false;
    state.lastPriority = THREAD_PRIORITY_NORMAL;
}

void ThreadScript::Advance(DWORD milliseconds)
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.now += milliseconds;
    state.changed.notify_all();
}

DWORD ThreadScript::Now()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.now;
}

void ThreadScript::FailNextThread()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.failNextThread = true;
}

int ThreadScript::LastPriority()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.lastPriority;
}

int ThreadScript::TimedWaiters()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.timedWaiters;
}

int ThreadScript::RunningThreads()
{
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.running;
}

} // namespace standin
