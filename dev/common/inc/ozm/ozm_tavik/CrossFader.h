#pragma once

#include <base/AllocationOperators.h>

namespace tavik {

// A captured picture laid over the screen whose opacity falls from 1 to 0
// over a set time; drawn by the render module over the finished frame while
// it fades. It is not part of the after-effect chain.
class CrossFader {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    CrossFader() = default;
    CrossFader(const CrossFader&) = delete;
    CrossFader& operator=(const CrossFader&) = delete;
    ~CrossFader() = default;

    // Prepares the fade's drawing once the device exists.
    void Init();
    // Releases what Init prepared.
    void Shutdown();
    bool IsFading() const { return m_Fading; }
    void Render();

private:
    bool m_Fading = false;
};

} // namespace tavik
