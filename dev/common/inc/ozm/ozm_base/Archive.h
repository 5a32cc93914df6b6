#pragma once

#include <base/Archive.h>

namespace ozm_base {

// An archive that serialises an object in place, through its class
// descriptor, instead of into resource files; it creates no objects.
class Archive : public oxa::Archive {
public:
    void TakeOwnership(uint32_t) override {}
    void GiveOwnership(uint32_t) override {}
    void* Load(oxa::Serializer&) override { return nullptr; }
    void Save(oxa::Serializer& serializer, oxa::ClassDescriptor& descriptor, void* object) override;
};

} // namespace ozm_base
