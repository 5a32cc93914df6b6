#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <functional>

namespace oxa {
class ParsedEntry;
class ParsedFile;
class Serializer;
} // namespace oxa

namespace tavik {

class Context;
class Resource;

// The registry that makes resources: class identifier to a binary factory
// (it creates the resource and reads it from a serialiser), and text type
// name to a description factory (it creates an empty resource that the
// loader then names and lets read its entry). The framework's classes are
// registered when the registry is first used; a later registration under
// the same key replaces the earlier one.
//
// An unknown identifier or type name, or a description that does not load,
// gives no resource and a warning under "Tavik Engine": the caller skips it.
class ResourceLoader {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using BinaryFactory = Resource* (*)(oxa::Serializer&);
    using TextFactory = Resource* (*)(oxa::ParsedEntry*);

    static ResourceLoader& Instance();

    void Register(uint32_t classId, BinaryFactory factory);
    void Register(const char* typeName, TextFactory factory);
    BinaryFactory FindBinaryFactory(uint32_t classId) const;
    TextFactory FindTextFactory(const char* typeName) const;
    // A type whose library is missing, which the engine has reported once
    // as the cause: its entries give no resource and no warning of their
    // own. Registering a factory for it later takes over.
    void RegisterAbsent(const char* typeName);

    // Text form: the factory of the entry's parameter 0 makes the resource,
    // parameter 1 names it, then Load(entry, loading context) must accept it.
    Resource* CreateResource(oxa::ParsedEntry* entry);
    // Binary form: the resource of that class read from the stream.
    Resource* CreateResource(uint32_t classId, oxa::Serializer& serializer);

    // The same through the one registry.
    static Resource* Create(oxa::ParsedEntry* entry) { return Instance().CreateResource(entry); }
    // The identifier takes no part: the entry's type name decides.
    static Resource* Create(uint32_t classId, oxa::ParsedEntry* entry);
    static Resource* Create(uint32_t classId, oxa::Serializer& serializer)
    {
        return Instance().CreateResource(classId, serializer);
    }

    // The context being loaded, handed to every description's Load; null
    // while no context loads.
    static void SetLoadingContext(Context* context) { ms_loadingContext = context; }
    static Context* GetLoadingContext() { return ms_loadingContext; }

    // The parsed description file of that virtual path, from the cache
    // (parsed on first use); null when it cannot be read.
    static oxa::ParsedFile* GetFile(const char* path);
    static void ReleaseCachedFiles();

private:
    ResourceLoader();
    ~ResourceLoader() = default;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    void RegisterFrameworkClasses();
    bool IsAbsent(const char* typeName) const;

    oxa::Map<uint32_t, BinaryFactory> m_BinaryFactories;
    oxa::Map<oxa::BasicString, TextFactory, std::less<>> m_TextFactories;
    oxa::Vector<oxa::BasicString> m_AbsentTypes;

    static ResourceLoader* ms_loader;
    static Context* ms_loadingContext;
};

} // namespace tavik
