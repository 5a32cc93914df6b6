#pragma once

#include <ozm_tavik/AfterEffectManager.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {

// A client of the after-effect manager's scratch buffers: the render-target
// textures it lends to the passes that need an intermediate image. The
// requester keeps the requests the manager granted it (the manager appends
// and removes them) and offers the hooks the manager calls on it.
//
// The grants belong to this requester alone: a copy starts without any and
// an assignment keeps its own, and a requester destroyed while it still holds
// some hands them back to the manager, so that the manager never keeps a
// request whose owner is gone.
class ScratchBufferRequester {
public:
    using RequestList = oxa::List<AfterEffectManager::Request*>;

    ScratchBufferRequester() = default;
    ScratchBufferRequester(const ScratchBufferRequester&) {}
    ScratchBufferRequester& operator=(const ScratchBufferRequester&) { return *this; }
    virtual ~ScratchBufferRequester();

    virtual void Init() {}
    virtual void DeInit() {}
    virtual const char* Name() const = 0;
    // The manager made its textures again (a change of resolution).
    virtual void RecreateTextures() {}

private:
    friend class AfterEffectManager;

    uint32_t GetNbrOfRequests() const { return static_cast<uint32_t>(m_Requests.size()); }

    RequestList m_Requests;
};

} // namespace tavik
