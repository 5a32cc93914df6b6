/*
 * Wraps one font as a resource, loading it by the name and directory found in a parsed entry and
 * giving it a default character.
 */
#include <ozm_tavik/FontResource.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>

#include <base/Exception.h>
#include <base/ParsedEntry.h>

namespace tavik {

const ozm_base::Class FontResource::ms_class("FontResource", &Resource::ms_class, 0, nullptr);

FontResource::FontResource() = default;

FontResource::~FontResource() = default;

Resource* FontResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* FontResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<FontResource>(serializer);
}

bool FontResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* name = entry ? entry->GetParameter(1) : nullptr;
    const char* directory = entry ? entry->GetParameter(2) : nullptr;
    // The former font goes first, so a failed reload does not leave it in use.
    m_Font.Reset();
    try {
        m_Font = orvo_tools::LoadFontFromFile(name, directory ? directory : "", gfx_tools::FormatHint{0});
    } catch (const oxa::Exception&) {
        m_Font.Reset();
    }
    if (!m_Font) {
        TAVIK_WARNING("Font \"%s\": no font \"%s\" in \"%s\"", GetName(), name ? name : "", directory ? directory : "");
        // A missing font is reported but does not fail the load: the resource exists with an empty
        // m_Font, which its users have to expect.
        return true;
    }
    m_Font->SetDefaultChar(kDefaultChar);
    return true;
}

} // namespace tavik
