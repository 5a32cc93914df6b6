#pragma once

#include <ozm_tavik/ScratchBufferRequester.h>

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>

#include <orvo/Texture.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace tavik {

// A full-screen pass of the after-effect chain. The manager hands an enabled
// effect an input texture and an output texture (null: the back buffer) at
// each buffer assignment; the buffers are valid until the next one.
class AfterEffect : public ScratchBufferRequester {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    AfterEffect() = default;
    // Releases both buffers and leaves the manager's chain, so that the
    // manager never runs an effect that is gone.
    ~AfterEffect() override;

    // Draws `bufferIn` through the effect into `bufferOut` (null: the back
    // buffer) with `camera`.
    virtual void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) = 0;
    // True while Render would only copy its input to its output unchanged.
    // When every enabled effect says so, the render module draws the scene
    // straight to the back buffer and skips the chain's full-screen copies.
    virtual bool PassesPictureThrough() const { return false; }

    // Init runs on the step from disabled to enabled and DeInit on the step
    // back, while the flag still reads true; any other call only stores it.
    void Enable(bool enable);
    bool IsEnabled() const { return m_Enabled; }
    // Counts the steps of any effect between enabled and disabled, each
    // taken once its flag reads the new value: while it reads the same, the
    // effects enabled are those enabled when it was read.
    static uint64_t GetEnableChanges() { return ms_EnableChanges; }

    orvo::Texture* GetBufferIn() const { return m_BufferIn.Get(); }
    orvo::Texture* GetBufferOut() const { return m_BufferOut.Get(); }
    void SetBufferIn(orvo::Texture* texture) { m_BufferIn = texture; }
    void SetBufferOut(orvo::Texture* texture) { m_BufferOut = texture; }
    // When set, the manager gives the effect its input as its output: the
    // effect draws over its input.
    bool ReusesInBufferAsOutBuffer() const { return m_ReusesInBufferAsOutBuffer; }
    void ReusesInBufferAsOutBuffer(bool reuse) { m_ReusesInBufferAsOutBuffer = reuse; }

private:
    oxa::RefPtr<orvo::Texture> m_BufferIn;
    oxa::RefPtr<orvo::Texture> m_BufferOut;
    bool m_ReusesInBufferAsOutBuffer = false;
    bool m_Enabled = false;

    static inline uint64_t ms_EnableChanges = 0;
};

} // namespace tavik
