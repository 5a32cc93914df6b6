/*
 * Carries out the single steps of a context load: a binary record, a description file or one entry
 * given as text. Each Load turns its input into resources, through ResourceLoader or
 * ContainerResource, and hands them to AddToContext, which gives them to the context or deletes
 * them. Unusable input is mostly reported and skipped, while an exception from opening or reading
 * a binary file leaves Load and is caught by the caller.
 */
#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Guarded.h"
#include "core/Warning.h"

#include <base/Exception.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Parser.h>
#include <base/ParserPool.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <memory>
#include <string_view>

namespace tavik {

// Null until ResourceLoader registers its classes, which happens when its instance is first built.
LoadingRequestBinary::HotspotSerializer LoadingRequestBinary::ms_hotspotSerializer = nullptr;
// Counts binary files whose class number could be read, including those that are then skipped.
uint32_t LoadingRequestBinary::ms_loadedCount = 0;

void LoadingRequest::Activate()
{
    if (m_Resource)
        m_Resource->Activate();
}

void LoadingRequest::Deactivate()
{
    if (m_Resource)
        m_Resource->Deactivate();
}

void LoadingRequest::Unload(Context* context)
{
    if (!m_Resource)
        return;
    // The order matters: the resource unloads while still listed, leaves the context, and only
    // then is freed. With a null context nothing is removed, so no live context may still list it.
    m_Resource->Unload();
    if (context)
        context->RemoveResource(m_Resource);
    delete m_Resource;
    // Makes a second Unload, or a later Activate or Deactivate, do nothing.
    m_Resource = nullptr;
}

// Takes ownership of the resource in every case. Null returns false without a warning, because
// whoever failed to make the resource has already had the chance to report it.
bool LoadingRequest::AddToContext(Context* context, Resource* resource)
{
    if (!resource)
        return false;
    if (!context || !context->AddResource(resource)) {
        TAVIK_WARNING("Context \"%s\": the resource \"%s\" of \"%s\" could not be added (is the name used twice?).",
                      context ? context->GetName() : "", resource->GetName(), GetPath());
        // Comes after the warning, which still reads the resource's name.
        delete resource;
        return false;
    }
    context->SetSourceFile(resource, GetPath());
    m_Resource = resource;
    return true;
}

void LoadingRequestBinary::Load(Context* context)
{
    oxa::InputFileStream stream(GetPath());
    std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
    // The leading class number decides who reads the rest of the record from the same reader.
    uint32_t classId = 0;
    reader->Serialize(classId);
    ++ms_loadedCount;
    // Logic resources come from the "ai" lines of the list, never from a
    // binary file.
    if (classId == Autoloader::kAiClass)
        return;
    if (classId == Autoloader::kHotspotsClass) {
        if (!ms_hotspotSerializer) {
            TAVIK_WARNING("\"%s\": hotspots cannot be read here; the file is skipped.", GetPath());
            return;
        }
        // Held by a smart pointer so that it is freed if the serializer throws; release() then
        // passes it to AddToContext, which owns it from there.
        std::unique_ptr<ContainerResource> container(ContainerResource::Create());
        container->SetName("hotspots_container");
        ms_hotspotSerializer(*reader, context, container.get());
        AddToContext(context, container.release());
        return;
    }
    // The switch is tested before the resource is created, so a disabled class costs no more than
    // reading its number.
    if (classId == Autoloader::kSoundLoaderClass &&
        !Autoloader::GetSingletonInstance()->IsEnabled(Autoloader::kSoundLoaderClass))
        return;
    Resource* resource = ResourceLoader::Create(classId, *reader);
    if (!resource) {
        TAVIK_WARNING("\"%s\": no resource of class %" PRIu32 " was read; the file is skipped.", GetPath(), classId);
        return;
    }
    AddToContext(context, resource);
}

Resource* LoadDescriptionEntry(oxa::ParsedEntry* entry, const char* file)
{
    Resource* resource = nullptr;
    std::string failure;
    // Guarded per entry, so that one failing resource does not stop the walk over the others in
    // the same description file.
    if (!RunGuarded([&] { resource = ResourceLoader::Create(entry); }, failure)) {
        TAVIK_WARNING("\"%s\": the resource \"%s\" failed to load (%s); it is dropped.", file,
                      entry->GetParameter(1) ? entry->GetParameter(1) : "", failure.c_str());
        return nullptr;
    }
    return resource;
}

namespace {

// Callers cast the node to ParsedEntry once this returns true, so the type test must stay.
bool IsResourceEntry(const oxa::ParsedNode* node)
{
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return false;
    const char* identifier = node->GetIdentifier();
    return identifier && std::string_view(identifier) == "resource";
}

} // namespace

void LoadingRequestDescription::Load(Context* context)
{
    // Parsed for this load alone, so that a loader below that empties the
    // parser's cache cannot free it under the walk; unless the cache keeps
    // the file across loads (see oxa::ParserPool::KeepFilesUnder), whose
    // tree no load frees.
    std::unique_ptr<oxa::ParsedFile> parsed;
    // Points either into the cache or at the tree owned by "parsed" above; only the latter is
    // freed when Load ends.
    oxa::ParsedFile* file = nullptr;
    if (oxa::ParserPool::IsKept(GetPath())) {
        file = oxa::ParserPool::GetFile(GetPath());
    } else {
        parsed.reset(oxa::Parser::ParseFile(GetPath()));
        file = parsed.get();
    }
    if (!file) {
        TAVIK_WARNING("\"%s\" could not be read; it is skipped.", GetPath());
        return;
    }
    for (uint32_t i = 0; i < file->GetChildCount(); ++i) {
        oxa::ParsedNode* node = file->GetChild(i);
        // A "resource_holder" section gives the context a tree of
        // resources, the game's state among them.
        if (node && node->GetType() == oxa::ParsedNode::kSection) {
            // Any section is passed on, whatever its identifier. If FromSection throws, tree stays
            // null and AddToContext ignores it.
            Resource* tree = nullptr;
            std::string failure;
            if (!RunGuarded([&] { tree = ContainerResource::FromSection(static_cast<oxa::ParsedSection*>(node)); },
                            failure))
                TAVIK_WARNING("\"%s\": the resources of the section \"%s\" failed to load (%s); they are dropped.",
                              GetPath(), node->GetIdentifier() ? node->GetIdentifier() : "", failure.c_str());
            AddToContext(context, tree);
            continue;
        }
        if (!IsResourceEntry(node))
            continue;
        AddToContext(context, LoadDescriptionEntry(static_cast<oxa::ParsedEntry*>(node), GetPath()));
    }
}

void LoadingRequestEntry::Load(Context* context)
{
    // Only the first node of the text is used, so an entry string should hold one "resource(...)"
    // and no more. The parsed tree lives until Load returns, which covers the creation of the
    // resource.
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(m_Text.data(), m_Text.size(), GetPath()));
    oxa::ParsedNode* node = file ? file->GetChild(0) : nullptr;
    if (!IsResourceEntry(node)) {
        TAVIK_WARNING("\"%s\": \"%s\" is no resource entry.", GetPath(), m_Text.c_str());
        return;
    }
    AddToContext(context, LoadDescriptionEntry(static_cast<oxa::ParsedEntry*>(node), GetPath()));
}

} // namespace tavik
