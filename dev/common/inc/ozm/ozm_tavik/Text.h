#pragma once

#include <ozm_tavik/Resource.h>

#include <base/ContainerAllocator.h>

#include <string>

namespace tavik {

// Text in 16-bit units (UTF-16).
using WideString = std::basic_string<char16_t, std::char_traits<char16_t>, oxa::ContainerAllocatorGeneralAlloc<char16_t>>;

// A localised text resource. Its description is `resource(type, name,
// "UTF-8 text")`; its binary form, after the base fields, a u32 count of
// UTF-16 units and the units.
class Text : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 38;
    static const uint32_t ms_version = 1;

    Text() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 2 is the text in UTF-8; false when it is missing or not UTF-8.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }

    const char16_t* GetText() const { return m_Text.c_str(); }
    void GetText(WideString& out) const { out = m_Text; }
    void SetText(const WideString& text) { m_Text = text; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "text_data"; }
    // An empty text; the entry is not read.
    static Resource* CreateResource(oxa::ParsedEntry* entry);

    // UTF-8 to UTF-16; false (and `out` unspecified) on a malformed sequence.
    static bool DecodeUtf8(const char* text, WideString& out);

private:
    WideString m_Text;
};

} // namespace tavik
