#pragma once

#include <ozm_tavik/Resource.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_tools {
class Font;
} // namespace orvo_tools

namespace tavik {

// One font of the rendering tools as a framework resource. A description
// entry names the font (parameter 1, also the resource's name) and the
// folder of its files (parameter 2); the binary form carries only the
// resource fields and loads no font.
class FontResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 11;
    static const uint32_t ms_version = 0;
    // The character drawn for codes the font has no letter for: '?'.
    static constexpr uint16_t kDefaultChar = 63;

    FontResource();
    ~FontResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Loads the font; one that cannot be read leaves the resource without a
    // font (with a warning) rather than without the resource.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    orvo_tools::Font* Get() const { return m_Font.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    // The type name the loader registers the font under.
    static const char* ResourceName() { return "resource"; }
    static Resource* CreateResource() { return new FontResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    oxa::RefPtr<orvo_tools::Font> m_Font;
};

} // namespace tavik
