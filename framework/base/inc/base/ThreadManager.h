#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>
#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/NativeStorage.h>

#include <cstdint>
#include <memory>

namespace oxa {

// The root of the thread manager: it only fixes the virtual destructor.
class ThreadManagerBase {
public:
    ThreadManagerBase() = default;
    virtual ~ThreadManagerBase() = default;
    ThreadManagerBase(const ThreadManagerBase&) = delete;
    ThreadManagerBase& operator=(const ThreadManagerBase&) = delete;
};

// Starts and tracks the system's own threads. Every thread it starts has a
// 32-bit id and stays in the registry from its creation until its function
// returns, so Resume and Wait find it by that id.
//
// Threads are POSIX threads, created detached behind a start gate: a thread
// created suspended does not run its function before Resume opens the gate.
// A shared module whose code starts a thread stays loaded from then on, so
// that unloading it never pulls a start routine away from a running thread.
// Priorities are accepted and not applied: an unprivileged Linux thread cannot
// raise its scheduling priority, and applying only the lower levels would put
// the highest level on a par with normal threads.
class ThreadManager : public ThreadManagerBase {
    OXA_NATIVE_ALLOCATION_OPERATORS

public:
    using ThreadFunction = void (*)(void*);

    // The id Create returns when the thread cannot be created.
    static constexpr uint32_t kInvalidThreadId = 0xFFFFFFFFu;

    // The priorities Create understands; any other value means normal.
    enum Priority : int32_t {
        PriorityLowest = -2,
        PriorityBelowNormal = -1,
        PriorityNormal = 0,
        PriorityAboveNormal = 1,
        PriorityHighest = 2
    };

    static ThreadManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ThreadManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Starts function(argument) on a new thread with the given stack size in
    // bytes (0 or less: the platform default; a small size is raised to the
    // platform minimum). A suspended thread waits for Resume before it calls
    // the function. Returns the thread's id, or kInvalidThreadId.
    static uint32_t Create(ThreadFunction function, void* argument, int32_t stackSize, int32_t priority,
                           bool suspended);
    // Blocks the calling thread until another thread resumes it. A Resume that
    // came first is kept, so the call then returns at once. A thread this
    // manager did not start cannot be resumed and returns at once.
    static void Suspend();
    // Starts a thread created suspended, or wakes a thread from Suspend.
    // Returns false when no registered thread has the id.
    static bool Resume(uint32_t id);
    // Returns when the thread has finished; at once when the id is not
    // registered or is the calling thread's own.
    static void Wait(int32_t id);
    // Gives up the rest of the calling thread's time slice.
    static void Sleep();
    // The calling thread's id. Threads this manager did not start get an id of
    // their own on their first call.
    static uint32_t GetThreadID();

    ~ThreadManager() override;

private:
    friend class SingletonCreator;
    class Handle;
    struct StartRecord;
    struct Entry {
        uint32_t m_ThreadId;
        NativeThreadStorage m_Thread;
        std::shared_ptr<Handle> m_Handle;
    };

    ThreadManager();

    static ThreadManager* CreateSingletonInstance()
    {
        return SingletonCreator::CreateHeap<ThreadManager, &Mem::GetNativeAlloc>();
    }

    uint32_t CreateImp(ThreadFunction function, void* argument, int32_t stackSize, int32_t priority,
                       bool suspended);
    void SuspendImp();
    bool ResumeImp(uint32_t id);
    // True when the thread was known and has ended.
    bool WaitImp(uint32_t id);
    void SleepImp();
    static uint32_t GetThreadIDImp();

    // The registry operations; the lock is taken inside, except for
    // FindThreadIndex, whose caller holds it.
    bool RegisterThreadId(uint32_t id, const NativeThreadStorage& thread, std::shared_ptr<Handle> handle);
    void UnRegisterThreadId(uint32_t id);
    bool IsThreadIdRegistered(uint32_t id);
    uint32_t FindThreadIndex(uint32_t id) const;

    static void* StartRoutine(void* record);

    static ThreadManager* ms_SingletonInstance;
    // The calling thread's id (0 until it has one) and, on the threads this
    // manager started, their registry handle.
    static thread_local uint32_t t_ThreadId;
    static thread_local Handle* t_Handle;

    Vector<Entry> m_Threads;
    CriticalSection m_Lock;
};

} // namespace oxa
