#pragma once

#include <ozm_tavik/Text.h>

namespace tavik {

// The text resource that contexts load by the type name "text".
class TextResource : public Text {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 37;
    static const uint32_t ms_version = 1;

    TextResource() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "text"; }
    static Resource* CreateResource() { return new TextResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);
};

} // namespace tavik
