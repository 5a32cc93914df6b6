#pragma once

#include <cstdint>

namespace oxa::test {

// Lowers this process's file-size limit for one test, so that the system
// refuses a write past it as a full disk does, with the signal such a write
// raises ignored. The previous limit and signal handling come back on Lift()
// or when the object goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (nothing is changed then).
    bool IsActive() const { return m_Active; }
    void Lift();

private:
    bool m_Active = false;
    uint64_t m_Saved = 0;
    void (*m_SavedHandler)(int) = nullptr;
};

} // namespace oxa::test
