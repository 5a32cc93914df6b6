#pragma once

#include <cstddef>
#include <cstdint>

// A recursive lock over the system's mutex: the holder may enter again and
// exits as often as it entered. Every operation answers whether the system
// call succeeded; the caller reports failures.
class SndCriticalRegion {
public:
    enum class TryResult { Entered, Busy, Failed };

    SndCriticalRegion() = default;
    ~SndCriticalRegion();
    SndCriticalRegion(const SndCriticalRegion&) = delete;
    SndCriticalRegion& operator=(const SndCriticalRegion&) = delete;

    bool Create();
    // Deletes a created region; true when there is nothing to delete.
    bool Delete();
    bool IsCreated() const { return m_bCreated; }

    // Waits without limit.
    bool Enter();
    // Enters only when nobody else holds the region now.
    TryResult TryEnter();
    // Fails when the calling thread does not hold the region.
    bool Exit();

private:
    // The system mutex, kept opaque so that this header names no system type.
    alignas(std::max_align_t) unsigned char m_aMutex[64];
    bool m_bCreated = false;
};
