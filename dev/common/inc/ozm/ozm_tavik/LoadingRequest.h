#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <string>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace tavik {

class ContainerResource;
class Context;
class Resource;

// One file (or one entry) of a context's list: Load reads it into the
// context, after which the request knows the resource it made.
class LoadingRequest {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    explicit LoadingRequest(const char* path) : m_Path(path ? path : "") {}
    virtual ~LoadingRequest() = default;
    LoadingRequest(const LoadingRequest&) = delete;
    LoadingRequest& operator=(const LoadingRequest&) = delete;

    // Reads the file into the context. Exceptions of the resource's own
    // reading pass to the caller, which reports and drops it.
    virtual void Load(Context* context) = 0;
    void Activate();
    void Deactivate();
    // Takes the resource out of the context and destroys it.
    void Unload(Context* context);

    Resource* GetResource() const { return m_Resource; }
    const char* GetPath() const { return m_Path.c_str(); }

protected:
    // Hands the resource to the context; false (and the resource destroyed)
    // when the context refuses it.
    bool AddToContext(Context* context, Resource* resource);

private:
    oxa::BasicString m_Path;
    Resource* m_Resource = nullptr;
};

// A binary resource file: stream header, u32 class identifier, then the
// class's fields. Class 1 is skipped, 13 gives the hotspots container, 35
// loads only while the sound loader loads automatically.
class LoadingRequestBinary : public LoadingRequest {
public:
    using HotspotSerializer = void (*)(oxa::Serializer& serializer, Context* context, ContainerResource* container);

    explicit LoadingRequestBinary(const char* path) : LoadingRequest(path) {}
    void Load(Context* context) override;

    // The reader of class 13's hotspots; without one such files are skipped.
    static void RegisterHotspotSerializer(HotspotSerializer serializer) { ms_hotspotSerializer = serializer; }
    // Binary files read so far.
    static uint32_t GetLoadedCount() { return ms_loadedCount; }

private:
    static HotspotSerializer ms_hotspotSerializer;
    static uint32_t ms_loadedCount;
};

// A description file: each top-level "resource(type, name, ...)" entry
// through the resource loader. One entry that fails is reported and
// dropped; the others load.
class LoadingRequestDescription : public LoadingRequest {
public:
    explicit LoadingRequestDescription(const char* path) : LoadingRequest(path) {}
    void Load(Context* context) override;
};

// One description entry given as text, such as a logic resource's
// "resource(ai, name, Class)".
class LoadingRequestEntry : public LoadingRequest {
public:
    LoadingRequestEntry(const char* origin, std::string text) : LoadingRequest(origin), m_Text(std::move(text)) {}
    void Load(Context* context) override;

private:
    std::string m_Text;
};

// Creates the resource of a description entry,
// reporting (with `file`) and dropping it when its creation raises. The
// resource loader hands it the context being loaded.
Resource* LoadDescriptionEntry(oxa::ParsedEntry* entry, const char* file);

} // namespace tavik
