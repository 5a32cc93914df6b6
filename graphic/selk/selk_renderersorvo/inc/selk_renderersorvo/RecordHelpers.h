#pragma once

#include <selk_renderersorvo/ParticleSystemExternalData.h>
#include <selk_renderersorvo/RendererNodeOrvo.h>

#include <orvo_loader/ResourceDescriptor.h>

#include <base/ClassDescriptor.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace oxa {
class Serializer;
}
namespace nevra {
class Node;
}
namespace selk {
class ParticleSystem;
class Resource;
} // namespace selk

namespace selk_renderer {

// How the effects engine's objects cross the archive's untyped object
// pointers: as the address of their selk::Resource part.
inline void* ToObject(selk::Resource* resource) { return static_cast<void*>(resource); }
inline selk::Resource* ToSelkResource(void* object) { return static_cast<selk::Resource*>(object); }

// The instance name at the head of both records, whatever the stream
// version: the 32-bit length ("InstanceName Length") and, when it is not 0,
// that many characters without terminator ("InstanceName", in a block). A
// length the reader cannot deliver, or the largest word, is refused before
// anything is allocated for it.
class RecordName {
public:
    // Writing: the name (not copied); null for none.
    void TakeFrom(const char* name);
    void Serialize(oxa::Serializer& serializer);
    // Reading: the name read, null when there was none.
    const char* GetText() const { return m_length ? m_text : nullptr; }

private:
    uint32_t m_length = 0;
    const char* m_text = nullptr;
    oxa::Vector<char> m_read;
};

// The particle-system external data: its name and the system it stands for
// ("ParticleSystem": "Valid?" and the system under the descriptor of its
// class name).
struct ParticleSystemExternalDataHelper : orvo_loader::ResourceRecord {
    using ResourceType = ParticleSystemExternalData;

    // The record carries its own name in every version.
    static bool HasInstanceName(uint32_t) { return false; }

    RecordName name;
    selk::ParticleSystem* system = nullptr;

    void Fill(ParticleSystemExternalData& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    orvo_loader::CreatedResource Create(oxa::Serializer& serializer);
};

// The scene-node binding: its name and its scene node ("nevranode": "Valid?"
// and the node under the descriptor of its class name).
struct RendererNodeOrvoHelper {
    using ResourceType = RendererNodeOrvo;

    RecordName name;
    oxa::RefPtr<nevra::Node> node;

    void Fill(RendererNodeOrvo& source);
    void Serialize(oxa::Serializer& serializer);
};

// The binding is an effects-engine resource, not a rendering one, so it has
// a descriptor of its own with the rendering resources' frame: writing wraps
// the record in the label "Resource" and a block, reading reads it bare.
class RendererNodeOrvoDescriptor final : public oxa::ClassDescriptor {
public:
    explicit RendererNodeOrvoDescriptor(const char* className) : oxa::ClassDescriptor(className) {}
    RendererNodeOrvoDescriptor(const RendererNodeOrvoDescriptor&) = delete;
    RendererNodeOrvoDescriptor& operator=(const RendererNodeOrvoDescriptor&) = delete;

    void SerializeInstance(oxa::Serializer& serializer, void*& object) override;
};

using ParticleSystemExternalDataDescriptor = orvo_loader::ResourceDescriptor<ParticleSystemExternalDataHelper>;

} // namespace selk_renderer
