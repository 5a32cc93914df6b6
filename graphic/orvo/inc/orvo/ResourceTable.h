#pragma once

#include <orvo_base/Resource.h>

#include <vector>

namespace orvo {

// A resource that keeps a table of resources of one class; the device keeps
// one for effects while any device exists.
template <class T>
class ResourceTable : public Resource {
public:
    static const char* ClassName() { return "orvo::ResourceTable"; }
    const char* GetClassName() const override { return ClassName(); }

    static ResourceTable* Create() { return new ResourceTable; }

    std::vector<T*>& GetTable() { return m_table; }

private:
    ResourceTable() = default;

    std::vector<T*> m_table;
};

} // namespace orvo
