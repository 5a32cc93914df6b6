#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>
#include <base/Semaphore.h>
#include <base/InstanceManager.h>
#include <base/Mem.h>

#include <atomic>
#include <cstdint>

namespace oxa {

class StreamingRequest;

// Owns the streaming worker thread and the list of active requests. Once per
// frame the main thread calls Execute with the frame's time step; the worker
// wakes, divides the time among the requests and fills each ring with what its
// data rate makes due.
class StreamingManager {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class SingletonCreator;

public:
    using RequestList = List<StreamingRequest*>;

    static StreamingManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static StreamingManager& Instance() { return *GetSingletonInstance(); }
    static StreamingManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Registers a request (one added twice is served twice per pass).
    void Add(StreamingRequest* request);
    // Removes every entry of the request; the caller then deletes it.
    void Remove(StreamingRequest* request);
    uint32_t Count();
    // Grants the time step of a frame and wakes the worker for one pass. When
    // a read on the worker ended the application's work (a read-error callback
    // declined), that exit is raised here, on the calling thread, once.
    void Execute(uint32_t milliseconds);
    uint32_t HighestDataRate();
    uint32_t TotalBytesAvailable();
    // Taken under the lock; the caller iterates without it.
    RequestList::const_iterator Begin();
    RequestList::const_iterator End();

private:
    StreamingManager();
    ~StreamingManager();
    StreamingManager(const StreamingManager&) = delete;
    StreamingManager& operator=(const StreamingManager&) = delete;

    static StreamingManager* CreateSingletonInstance();

    void ExecuteRequest(uint32_t budget);
    static void ThreadFunc(void* manager);

    RequestList m_Requests;
    Semaphore m_Semaphore{0};
    uint32_t m_Worker;
    std::atomic<bool> m_Stop{false};
    std::atomic<uint32_t> m_Budget{0};
    CriticalSection m_Lock;
    // Set by the worker when a read raised one of the exits; taken by Execute,
    // which raises the same one.
    enum PendingExit : uint32_t { NoExit, Exit, ExitNow };
    std::atomic<PendingExit> m_ExitPending{NoExit};

    static StreamingManager* ms_SingletonInstance;
};

} // namespace oxa
