/*
 * Creates offset providers by type name. The constructor registers a creator function for each
 * built-in type, and Create looks one up. CreateResource takes the type from a description file
 * instead: the file's first node must be a section, its identifier selects the creator, and the
 * new provider loads itself from that same section. An unknown type or an unreadable description
 * yields null.
 */
#include <ozm_tavik/OffsetProviderFactory.h>

#include "../core/Warning.h"
#include "WaterSingletons.h"

#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/ResourceLoader.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>

namespace tavik {

OffsetProviderFactory* OffsetProviderFactory::ms_SingletonInstance = nullptr;

OffsetProviderFactory* OffsetProviderFactory::GetSingletonInstance()
{
    return water::CreateUnderLock(ms_SingletonInstance, [] { return new OffsetProviderFactory(); });
}

void OffsetProviderFactory::DestroySingletonInstance()
{
    water::DestroyUnderLock(ms_SingletonInstance);
}

OffsetProviderFactory::OffsetProviderFactory()
{
    Register(TextureAlignedOffsetProvider::ResourceName(), &TextureAlignedOffsetProvider::CreateProvider);
    Register(InteractiveOffsetProvider::ResourceName(), &InteractiveOffsetProvider::CreateProvider);
}

void OffsetProviderFactory::Register(const char* type, Creator creator)
{
    // A null name or creator is ignored, and registering a type again replaces its earlier
    // creator.
    if (type && creator)
        m_Creators[type] = creator;
}

bool OffsetProviderFactory::IsRegistered(const char* type) const
{
    return type && m_Creators.count(type) != 0;
}

OffsetProvider* OffsetProviderFactory::Create(const char* type) const
{
    if (!type)
        return nullptr;
    const auto found = m_Creators.find(type);
    return found == m_Creators.end() ? nullptr : found->second();
}

Resource* OffsetProviderFactory::CreateResource(oxa::ParsedEntry* entry)
{
    // Parameter 2 holds the path of the description file; a missing entry is treated like a
    // missing path.
    const char* path = entry ? entry->GetParameter(2) : nullptr;
    if (!path) {
        TAVIK_WARNING("OffsetProviderFactory: the provider entry names no description file.");
        return nullptr;
    }
    oxa::ParsedFile* file = ResourceLoader::GetFile(path);
    if (!file) {
        TAVIK_WARNING("OffsetProviderFactory: the description \"%s\" cannot be read.", path);
        return nullptr;
    }
    OffsetProvider* provider = nullptr;
    oxa::ParsedNode* node = file->GetChild(0);
    if (node && node->GetType() == oxa::ParsedNode::kSection) {
        auto* section = static_cast<oxa::ParsedSection*>(node);
        // The section is named after the provider type.
        const char* type = section->GetIdentifier();
        provider = GetSingletonInstance()->Create(type);
        if (provider)
            provider->Load(section);
        else
            TAVIK_WARNING("OffsetProviderFactory: \"%s\" names no offset provider type (\"%s\").", path,
                          type ? type : "");
    } else {
        TAVIK_WARNING("OffsetProviderFactory: the description \"%s\" does not begin with a provider section.", path);
    }
    // Released last: node, section and type all come from the file and are used up to this point,
    // including in the warnings above. Failures after the file was opened pass through here too.
    ResourceLoader::ReleaseCachedFiles();
    return provider;
}

} // namespace tavik
