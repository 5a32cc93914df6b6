#pragma once

#include <cstdint>

namespace oxa {

// An intrusive, signed reference count. A new object starts at 0 and so does a
// copy: the count belongs to the object, never to its value. The count is
// changed by RefPtr (and by the rare holder of a raw reference, by the same
// rule): releasing a reference at count 1 or less destroys the object.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) : m_RefCount(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() = default;

    int32_t GetRefCount() const { return m_RefCount; }

    // Adds one reference.
    void AddRef() { ++m_RefCount; }

    // Drops one reference; destroys the object when it held the last one (or
    // none at all). Returns true when the object was destroyed.
    bool Release()
    {
        if (m_RefCount > 1) {
            --m_RefCount;
            return false;
        }
        delete this;
        return true;
    }

private:
    int32_t m_RefCount = 0;
};

} // namespace oxa
