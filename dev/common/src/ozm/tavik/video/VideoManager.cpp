/*
 * Keeps the pairing of videos and their streaming requests, and drives the streaming manager from
 * the engine's frame signal. Two maps hold the same pairs in opposite directions, so both must
 * change together. The single instance is built in native memory on first use and torn down by
 * hand.
 */
#include <ozm_tavik/VideoManager.h>

#include "core/ResettableSingleton.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Video.h>

#include <base/Mem.h>
#include <base/StreamingManager.h>

#include <new>

namespace tavik {

VideoManager* VideoManager::ms_Instance = nullptr;

VideoManager* VideoManager::Make()
{
    // The manager outlives the pooled allocators: it lives in native memory.
    void* block = oxa::Mem::GetNativeAlloc()->MallocNoThrow(sizeof(VideoManager));
    return block ? new (block) VideoManager() : nullptr;
}

VideoManager* VideoManager::GetSingletonInstance()
{
    if (ms_Instance)
        return ms_Instance;
    return CreateResettableSingleton(ms_Instance, &VideoManager::DestroySingletonInstance, &VideoManager::Make);
}

// Built by placement new, the manager needs an explicit destructor call and must go back to the
// allocator Make took it from. ms_Instance is cleared first so that it never points at a manager
// being destroyed. Without a critical section the teardown simply runs unlocked.
void VideoManager::DestroySingletonInstance()
{
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (lock)
        lock->Lock();
    VideoManager* instance = ms_Instance;
    ms_Instance = nullptr;
    if (instance) {
        instance->~VideoManager();
        oxa::Mem::GetNativeAlloc()->Free(instance);
    }
    if (lock)
        lock->Unlock();
}

VideoManager::VideoManager() : m_FrameSlot(this, &VideoManager::DoFrameFunc)
{
    if (Engine* engine = Engine::GetSingletonInstanceFast())
        engine->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
}

// Disconnecting keeps the engine's signal from calling into a destroyed manager.
VideoManager::~VideoManager()
{
    m_FrameSlot.Disconnect();
}

// Stores plain pointers and takes no ownership: whoever deletes the request must call Remove
// first, as VideoStreamIO::Close does.
void VideoManager::Add(::tavik::Video* video, oxa::StreamingRequest* request)
{
    if (!video || !request)
        return;
    m_Requests[video] = request;
    m_Videos[request] = video;
}

oxa::StreamingRequest* VideoManager::Request(::tavik::Video* video) const
{
    const auto found = m_Requests.find(video);
    return found == m_Requests.end() ? nullptr : found->second;
}

Video* VideoManager::FindVideo(oxa::StreamingRequest* request) const
{
    const auto found = m_Videos.find(request);
    return found == m_Videos.end() ? nullptr : found->second;
}

void VideoManager::Remove(::tavik::Video* video)
{
    const auto found = m_Requests.find(video);
    if (found == m_Requests.end())
        return;
    // The opposite map goes first, because its key is read through `found`, which the second erase
    // invalidates.
    m_Videos.erase(found->second);
    m_Requests.erase(found);
}

void VideoManager::Remove(oxa::StreamingRequest* request)
{
    const auto found = m_Videos.find(request);
    if (found == m_Videos.end())
        return;
    m_Requests.erase(found->second);
    m_Videos.erase(found);
}

// Asks each registered video's codec, so a video must stay alive while it is registered. Rates of
// 300000 and 500000 give 800000.
uint32_t VideoManager::TotalDatarate() const
{
    uint32_t total = 0;
    for (const auto& [video, request] : m_Requests)
        total += video->Codec().DataRate();
    return total;
}

void VideoManager::DoFrameFunc(uint32_t elapsedMs, uint32_t)
{
    oxa::StreamingManager::Instance().Execute(elapsedMs);
}

} // namespace tavik
