#pragma once

#include <orvo_base/Resource.h>

namespace orvo {

// A resource that must be turned into a back-end form before it is drawn. It
// starts dirty; the compile step cleans it and every change that alters what
// compiling produces dirties it again.
class ResourceCompilable : public Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    void SetDirty() { m_dirty = true; }
    void SetClean() { m_dirty = false; }
    bool NeedsCompile() const { return m_dirty; }

protected:
    ResourceCompilable() = default;
    explicit ResourceCompilable(Resource* source) : Resource(source) {}
    ~ResourceCompilable() override = default;

private:
    bool m_dirty = true;
};

} // namespace orvo
