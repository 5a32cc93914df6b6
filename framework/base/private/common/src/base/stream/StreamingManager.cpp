#include <base/StreamingManager.h>

#include <base/Exception.h>
#include <base/StreamingRequest.h>
#include <base/ThreadManager.h>

#include <algorithm>

namespace oxa {

StreamingManager* StreamingManager::ms_SingletonInstance = nullptr;

StreamingManager* StreamingManager::CreateSingletonInstance()
{
    return SingletonCreator::CreateHeap<StreamingManager, &Mem::GetGeneralAlloc>();
}

StreamingManager::StreamingManager()
{
    m_Worker = ThreadManager::Create(&ThreadFunc, this, 0, ThreadManager::PriorityHighest, false);
}

StreamingManager::~StreamingManager()
{
    m_Stop = true;
    m_Semaphore.Post(1); // one last pass, then the worker leaves its loop
    if (m_Worker != ThreadManager::kInvalidThreadId)
        ThreadManager::Wait(static_cast<int32_t>(m_Worker));
    for (StreamingRequest* request : m_Requests) {
        // A request added twice is deleted once.
        if (request) {
            std::replace(m_Requests.begin(), m_Requests.end(), request, static_cast<StreamingRequest*>(nullptr));
            delete request;
        }
    }
}

void StreamingManager::ThreadFunc(void* argument)
{
    StreamingManager* self = static_cast<StreamingManager*>(argument);
    // Nothing may leave the thread's start routine. The passes deal with what
    // the reads raise; a pass that fails otherwise (no memory) is dropped and
    // the worker waits for the next one.
    while (!self->m_Stop) {
        self->m_Semaphore.Wait();
        try {
            self->ExecuteRequest(self->m_Budget);
        } catch (...) {
        }
    }
}

void StreamingManager::ExecuteRequest(uint32_t budget)
{
    ScopedLock lock(m_Lock);
    if (m_Requests.empty() || m_ExitPending != NoExit)
        return;
    const uint32_t share = budget / static_cast<uint32_t>(m_Requests.size());
    for (StreamingRequest* request : m_Requests) {
        if (request->Paused() || request->IsDone())
            continue;
        try {
            request->Execute(share);
        } catch (const ExitNowException&) {
            m_ExitPending = ExitNow;
            return;
        } catch (const ApplicationException&) {
            // A read-error callback declined: the exit belongs to the main
            // thread, which meets it at its next Execute. No more reads meanwhile.
            m_ExitPending = Exit;
            return;
        } catch (...) {
            // The file failed (a file exception, or whatever another
            // library's file raises): this request stops, the others go on,
            // and the worker keeps serving them.
            request->Fail();
        }
    }
}

void StreamingManager::Add(StreamingRequest* request)
{
    ScopedLock lock(m_Lock);
    m_Requests.push_back(request);
}

void StreamingManager::Remove(StreamingRequest* request)
{
    ScopedLock lock(m_Lock);
    m_Requests.remove(request);
}

uint32_t StreamingManager::Count()
{
    ScopedLock lock(m_Lock);
    return static_cast<uint32_t>(m_Requests.size());
}

void StreamingManager::Execute(uint32_t milliseconds)
{
    switch (m_ExitPending.exchange(NoExit)) {
    case Exit:
        throw ExitException();
    case ExitNow:
        throw ExitNowException();
    default:
        break;
    }
    ScopedLock lock(m_Lock);
    m_Budget = milliseconds;
    m_Semaphore.Post(1);
}

uint32_t StreamingManager::HighestDataRate()
{
    ScopedLock lock(m_Lock);
    uint32_t highest = 0;
    for (const StreamingRequest* request : m_Requests)
        highest = std::max(highest, request->Datarate());
    return highest;
}

uint32_t StreamingManager::TotalBytesAvailable()
{
    ScopedLock lock(m_Lock);
    uint32_t total = 0;
    for (StreamingRequest* request : m_Requests)
        total += request->DataAvailable();
    return total;
}

StreamingManager::RequestList::const_iterator StreamingManager::Begin()
{
    ScopedLock lock(m_Lock);
    return m_Requests.begin();
}

StreamingManager::RequestList::const_iterator StreamingManager::End()
{
    ScopedLock lock(m_Lock);
    return m_Requests.end();
}

} // namespace oxa
