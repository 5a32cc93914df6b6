#pragma once

#include <orvo_base/Resource.h>

#include <cstdint>

namespace orvo {

// Information that a library above the rendering core hangs on a core object
// (a render task, a scene node). The core never reads it: it only stores,
// finds by class identifier and releases it.
class ExternalData : public Resource {
public:
    static const char* ClassName() { return "orvo::ExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    // The data itself whatever the kind: clones of the owner share it.
    Resource* Clone(EnumCloneType) override { return this; }

    // The identifier of the concrete data type; only tested for equality.
    virtual uint32_t GetClassID() const = 0;

protected:
    ExternalData() = default;
    ~ExternalData() override = default;
};

} // namespace orvo
