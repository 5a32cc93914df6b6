#include <base/Exception.h>
#include <base/ThreadManager.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

#include <cxxabi.h>

#include "NativeThread.h"

namespace oxa {

ThreadManager* ThreadManager::ms_SingletonInstance = nullptr;
thread_local uint32_t ThreadManager::t_ThreadId = 0;
thread_local ThreadManager::Handle* ThreadManager::t_Handle = nullptr;

// The shared state of one thread: its start gate, its wake-up permit and
// whether it has finished. The registry, the thread itself and any waiter each
// hold it, so a waiter keeps it alive after the thread has unregistered. It
// lives on the system heap, not in the library's allocators: a thread that
// nobody waited for may still drop it while the process exits.
class ThreadManager::Handle {
public:
    explicit Handle(uint32_t id) : m_ThreadId(id) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    uint32_t GetThreadId() const { return m_ThreadId; }

    // Opens the start gate on the first call; later calls wake the thread from
    // Suspend, or leave a permit that its next Suspend consumes.
    void Resume()
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        if (!m_Started)
            m_Started = true;
        else
            m_WakeUp = true;
        m_Condition.notify_all();
    }

    void WaitForStart()
    {
        std::unique_lock<std::mutex> guard(m_Mutex);
        m_Condition.wait(guard, [this] { return m_Started; });
    }

    void Park()
    {
        std::unique_lock<std::mutex> guard(m_Mutex);
        m_Condition.wait(guard, [this] { return m_WakeUp; });
        m_WakeUp = false;
    }

    void Finish()
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Finished = true;
        m_Condition.notify_all();
    }

    void WaitForFinish()
    {
        std::unique_lock<std::mutex> guard(m_Mutex);
        m_Condition.wait(guard, [this] { return m_Finished; });
    }

private:
    const uint32_t m_ThreadId;
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Started = false;
    bool m_WakeUp = false;
    bool m_Finished = false;
};

// Built in a block of the general allocator and handed to the new thread, which
// takes the handle out and frees the block before it calls the function.
struct ThreadManager::StartRecord {
    ThreadFunction m_Function;
    void* m_Argument;
    std::shared_ptr<Handle> m_Handle; // the thread's own reference
};

namespace {

std::atomic<uint32_t> g_NextThreadId{1};

// The next id that is neither 0 (no id yet) nor the invalid id.
uint32_t NextThreadId()
{
    for (;;) {
        const uint32_t id = g_NextThreadId.fetch_add(1, std::memory_order_relaxed);
        if (id != 0 && id != ThreadManager::kInvalidThreadId)
            return id;
    }
}

// Nothing may leave a thread's start routine; an error is reported here since
// nobody else could see it. Leaving the application is not an error.
void ReportEscapedException(uint32_t id) noexcept
{
    try {
        throw;
    } catch (const ApplicationException&) {
    } catch (const Exception& exception) {
        std::fprintf(stderr, "Thread %u ended by an exception: %s\n", id, exception.GetReason());
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "Thread %u ended by an exception: %s\n", id, exception.what());
    } catch (...) {
        std::fprintf(stderr, "Thread %u ended by an unknown exception\n", id);
    }
}

// Keeps the module that holds the thread start routine loaded for good. A
// module unloaded while one of its threads runs would pull the code away from
// under it; so a module that has started a thread stays loaded. Nothing to do
// when the routine is part of the program itself.
void KeepStartRoutineLoaded(const void* routine)
{
    static const bool pinned = native::KeepModuleLoaded(routine);
    (void)pinned;
}

} // namespace

ThreadManager::ThreadManager()
{
    // Room for the usual few threads, so that the general allocator exists
    // before this singleton and is destroyed after it.
    m_Threads.reserve(8);
}

ThreadManager::~ThreadManager()
{
    // Threads still running keep their own reference to their handle and run
    // on; only the registry's references go.
    ScopedLock guard(m_Lock);
    m_Threads.clear();
}

uint32_t ThreadManager::Create(ThreadFunction function, void* argument, int32_t stackSize, int32_t priority,
                               bool suspended)
{
    ThreadManager* instance = GetSingletonInstance();
    return instance ? instance->CreateImp(function, argument, stackSize, priority, suspended) : kInvalidThreadId;
}

void ThreadManager::Suspend()
{
    if (ThreadManager* instance = GetSingletonInstance())
        instance->SuspendImp();
}

bool ThreadManager::Resume(uint32_t id)
{
    ThreadManager* instance = GetSingletonInstance();
    return instance && instance->ResumeImp(id);
}

void ThreadManager::Wait(int32_t id)
{
    if (ThreadManager* instance = GetSingletonInstance())
        instance->WaitImp(static_cast<uint32_t>(id));
}

void ThreadManager::Sleep()
{
    if (ThreadManager* instance = GetSingletonInstance())
        instance->SleepImp();
    else
        native::YieldThread();
}

uint32_t ThreadManager::GetThreadID()
{
    // The id lives with the thread, so it is answered even after exit.
    GetSingletonInstance();
    return GetThreadIDImp();
}

uint32_t ThreadManager::CreateImp(ThreadFunction function, void* argument, int32_t stackSize, int32_t,
                                  bool suspended)
{
    if (!function)
        return kInvalidThreadId;
    KeepStartRoutineLoaded(reinterpret_cast<const void*>(&StartRoutine));

    Allocator* general = Mem::GetGeneralAlloc();
    void* recordBlock = general ? general->Malloc(sizeof(StartRecord)) : nullptr;
    if (!recordBlock)
        return kInvalidThreadId;

    uint32_t id = kInvalidThreadId;
    try {
        // The registry lock is held from the choice of the id to the
        // registration, so the id is unique among the registered threads. The
        // new thread waits at its gate meanwhile and touches nothing.
        ScopedLock guard(m_Lock);
        do {
            id = NextThreadId();
        } while (IsThreadIdRegistered(id));

        auto handle = std::make_shared<Handle>(id);
        m_Threads.reserve(m_Threads.size() + 1);
        auto* record = new (recordBlock) StartRecord{function, argument, handle};

        NativeThreadStorage thread;
        const bool started = native::StartDetachedThread(&StartRoutine, record, stackSize, thread);
        if (!started) {
            record->~StartRecord();
            general->Free(recordBlock);
            return kInvalidThreadId;
        }

        RegisterThreadId(id, thread, std::move(handle)); // cannot throw: room was reserved
    } catch (const std::bad_alloc&) {
        // Nothing was started: the handle or the registry's room was missing.
        general->Free(recordBlock);
        return kInvalidThreadId;
    }

    if (!suspended)
        ResumeImp(id);
    return id;
}

void ThreadManager::SuspendImp()
{
    if (t_Handle)
        t_Handle->Park();
}

bool ThreadManager::ResumeImp(uint32_t id)
{
    ScopedLock guard(m_Lock);
    const uint32_t index = FindThreadIndex(id);
    if (index == m_Threads.size())
        return false;
    m_Threads[index].m_Handle->Resume();
    return true;
}

bool ThreadManager::WaitImp(uint32_t id)
{
    // A thread waiting for its own end would never return.
    if (t_Handle && t_Handle->GetThreadId() == id)
        return false;
    std::shared_ptr<Handle> handle;
    {
        ScopedLock guard(m_Lock);
        const uint32_t index = FindThreadIndex(id);
        if (index == m_Threads.size())
            return false;
        handle = m_Threads[index].m_Handle;
    }
    handle->WaitForFinish();
    return true;
}

void ThreadManager::SleepImp() { native::YieldThread(); }

uint32_t ThreadManager::GetThreadIDImp()
{
    if (t_ThreadId == 0)
        t_ThreadId = NextThreadId();
    return t_ThreadId;
}

bool ThreadManager::RegisterThreadId(uint32_t id, const NativeThreadStorage& thread, std::shared_ptr<Handle> handle)
{
    ScopedLock guard(m_Lock);
    if (FindThreadIndex(id) != m_Threads.size())
        return false;
    m_Threads.push_back(Entry{id, thread, std::move(handle)});
    return true;
}

void ThreadManager::UnRegisterThreadId(uint32_t id)
{
    ScopedLock guard(m_Lock);
    const uint32_t index = FindThreadIndex(id);
    if (index == m_Threads.size())
        return;
    // The order of the entries does not matter: the last one fills the gap.
    if (index + 1 != m_Threads.size())
        m_Threads[index] = std::move(m_Threads.back());
    m_Threads.pop_back();
}

bool ThreadManager::IsThreadIdRegistered(uint32_t id)
{
    ScopedLock guard(m_Lock);
    return FindThreadIndex(id) != m_Threads.size();
}

uint32_t ThreadManager::FindThreadIndex(uint32_t id) const
{
    const uint32_t count = static_cast<uint32_t>(m_Threads.size());
    for (uint32_t index = 0; index < count; ++index) {
        if (m_Threads[index].m_ThreadId == id)
            return index;
    }
    return count;
}

void* ThreadManager::StartRoutine(void* startRecord)
{
    auto* record = static_cast<StartRecord*>(startRecord);
    const ThreadFunction function = record->m_Function;
    void* const argument = record->m_Argument;
    const std::shared_ptr<Handle> handle = std::move(record->m_Handle);
    record->~StartRecord();
    ClassAllocation::GeneralDelete(record);

    handle->WaitForStart();
    t_ThreadId = handle->GetThreadId();
    t_Handle = handle.get();

    // Runs however the function ends, also when the thread is unwound by
    // pthread_exit.
    struct Finisher {
        Handle& m_Handle;
        ~Finisher()
        {
            if (ThreadManager* instance = GetSingletonInstanceFast())
                instance->UnRegisterThreadId(m_Handle.GetThreadId());
            t_Handle = nullptr;
            m_Handle.Finish();
        }
    } finisher{*handle};

    try {
        function(argument);
    } catch (const abi::__forced_unwind&) {
        throw; // thread cancellation must run to its end
    } catch (...) {
        ReportEscapedException(handle->GetThreadId());
    }
    return nullptr;
}

} // namespace oxa
