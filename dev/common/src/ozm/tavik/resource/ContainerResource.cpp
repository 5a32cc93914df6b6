/*
 * Builds a container resource, and the resources nested in it, from a parsed section. FromSection
 * checks the section's identifier, names a new container after the section's header and lets
 * LoadChildren fill it; LoadChildren calls FromSection again for an inner section, so containers
 * can nest. FromEntry and SerializeResource are the other ways in: a fresh container, and one read
 * from a binary stream.
 */
#include <ozm_tavik/ContainerResource.h>

#include "core/Guarded.h"
#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/ResourceLoader.h>

#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>

#include <cstring>
#include <memory>
#include <string>

namespace tavik {

const ozm_base::Class ContainerResource::ms_class("ContainerResource", &Resource::ms_class, 0, nullptr);

Resource* ContainerResource::FromEntry(oxa::ParsedEntry*)
{
    return Create();
}

Resource* ContainerResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ContainerResource>(serializer);
}

namespace {

bool IsHolderSection(const oxa::ParsedSection* section)
{
    const char* identifier = section ? section->GetIdentifier() : nullptr;
    return identifier && std::strcmp(identifier, ContainerResource::ResourceName()) == 0;
}

} // namespace

// Null for a section of another kind, which LoadChildren skips without a warning; otherwise the
// caller owns the result.
ContainerResource* ContainerResource::FromSection(const oxa::ParsedSection* section)
{
    if (!IsHolderSection(section))
        return nullptr;
    const oxa::ParsedEntry* header = section->GetName();
    const char* name = header ? header->GetIdentifier() : nullptr;
    // Held by a unique_ptr so that an exception while naming or filling destroys the half-built
    // container.
    std::unique_ptr<ContainerResource> container(Create());
    container->SetName(name ? name : "");
    container->LoadChildren(section);
    return container.release();
}

void ContainerResource::LoadChildren(const oxa::ParsedSection* section)
{
    if (!section)
        return;
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        std::unique_ptr<Resource> child;
        std::string failure;
        // Each child is made under its own guard, so one that fails costs only itself and the loop
        // goes on with the next.
        const bool made = RunGuarded(
            [&] {
                if ((*it)->GetType() == oxa::ParsedNode::kEntry)
                    child.reset(ResourceLoader::Create(static_cast<oxa::ParsedEntry*>(*it)));
                else if ((*it)->GetType() == oxa::ParsedNode::kSection)
                    child.reset(FromSection(static_cast<const oxa::ParsedSection*>(*it)));
            },
            failure);
        if (!made) {
            TAVIK_WARNING("\"%s\": a resource of the section failed to load (%s); it is dropped.", GetName(),
                          failure.c_str());
            continue;
        }
        if (!child)
            continue;
        if (!AddChild(child.get())) {
            TAVIK_WARNING("\"%s\" already holds a resource \"%s\"; the second is dropped.", GetName(),
                          child->GetName());
            continue;
        }
        // The container has taken the child over; up to here the unique_ptr destroys one that was
        // refused.
        child.release();
    }
}

} // namespace tavik
