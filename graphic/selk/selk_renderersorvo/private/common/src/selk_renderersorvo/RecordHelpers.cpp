/*
 * Reads and writes the stream records of particle system external data and of node bindings. For
 * writing, a helper is filled from the live object and then serialized; for reading, an empty
 * helper is serialized first and a new object is built from what it holds. Both records begin with
 * the instance name, which is a length followed by its characters. Malformed input, a class
 * without a descriptor and lack of memory are reported by exceptions.
 */
#include <selk_renderersorvo/RecordHelpers.h>

#include <selk/ParticleSystem.h>

#include <nevra/Node.h>
#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace selk_renderer {

void RecordName::TakeFrom(const char* name)
{
    // The pointer is borrowed, not copied, so the source string must outlive the writing of this
    // record.
    m_text = name;
    m_length = name ? static_cast<uint32_t>(std::strlen(name)) : 0;
}

void RecordName::Serialize(oxa::Serializer& serializer)
{
    orvo_loader::Field(serializer, "InstanceName Length", m_length);
    // A null name and an empty one both write a length of 0 and no characters, so a reader cannot
    // tell them apart.
    if (m_length == 0)
        return;
    if (serializer.IsWriting()) {
        orvo_loader::CharArray(serializer, "InstanceName", const_cast<char*>(m_text), m_length);
        return;
    }
    // The terminator is one more than the length: the largest word has no
    // room for it.
    if (m_length == UINT32_MAX || m_length > serializer.GetTextCapacity())
        orvo_loader::ThrowRowError("The name length exceeds what the stream can hold", "InstanceName");
    serializer.Identify("InstanceName");
    serializer.Begin();
    orvo_loader::ReadElements(serializer, m_length, 1, "InstanceName", m_read, [&](char* first, uint32_t count) {
        orvo_loader::ReadArray(serializer, first, count, "InstanceName");
    });
    // The length leaves out the terminator: a name of 3 characters takes 4 bytes here.
    m_read.push_back('\0');
    serializer.End();
    // Taken after the last push_back, which may move the storage. The text belongs to this record
    // and goes with it.
    m_text = m_read.data();
}

void ParticleSystemExternalDataHelper::Fill(ParticleSystemExternalData& source, oxa::Serializer&)
{
    name.TakeFrom(source.GetInstanceName());
    system = source.GetParticleSystem();
}

namespace {

// The descriptor of an effects-engine object's class, found before anything
// is written so that a refused object leaves nothing half-written.
oxa::ClassDescriptor& DescriptorOf(const selk::Resource& object)
{
    const char* className = object.GetClassName();
    oxa::ClassDescriptor* descriptor = className ? oxa::ClassDescriptor::Find(className) : nullptr;
    if (!descriptor) {
        // A longer message is cut to 319 characters and its terminator.
        char text[320];
        std::snprintf(text, sizeof(text), "No descriptor is registered for the class \"%s\".",
                      className ? className : "(none)");
        throw oxa::Exception(text);
    }
    return *descriptor;
}

void WriteSystem(oxa::Serializer& serializer, selk::ParticleSystem* system)
{
    oxa::ClassDescriptor* descriptor = system ? &DescriptorOf(*system) : nullptr;
    bool valid = system != nullptr;
    serializer.Begin();
    // A null system is written as this flag alone, set to false, with no object after it.
    orvo_loader::Field(serializer, "Valid?", valid);
    if (valid)
        serializer.Save(*descriptor, ToObject(system));
    serializer.End();
}

selk::ParticleSystem* ReadSystem(oxa::Serializer& serializer)
{
    bool valid = false;
    serializer.Begin();
    orvo_loader::Field(serializer, "Valid?", valid);
    selk::ParticleSystem* system = nullptr;
    if (valid) {
        // The archive re-creates whatever class the record names, an
        // effects-engine object or a scene one; both are counted resources,
        // so the object is told apart by its dynamic type from that base.
        void* object = serializer.Load();
        auto* counted = static_cast<oxa::RefCounted*>(object);
        system = dynamic_cast<selk::ParticleSystem*>(counted);
        // A load that gives null passes as no system; an object of another class is refused.
        if (counted && !system) {
            // Nothing holds the object read: it goes with the refusal.
            const oxa::RefPtr<oxa::RefCounted> refused(counted);
            orvo_loader::ThrowRowError("The object read is not a particle system", "ParticleSystem");
        }
    }
    serializer.End();
    return system;
}

} // namespace

void ParticleSystemExternalDataHelper::Serialize(oxa::Serializer& serializer)
{
    name.Serialize(serializer);
    serializer.Identify("ParticleSystem");
    if (serializer.IsWriting())
        WriteSystem(serializer, system);
    else
        system = ReadSystem(serializer);
}

orvo_loader::CreatedResource ParticleSystemExternalDataHelper::Create(oxa::Serializer&)
{
    ParticleSystemExternalData* data = ParticleSystemExternalData::Create();
    if (!data)
        throw oxa::MemoryException();
    if (name.GetText())
        data->SetInstanceName(name.GetText());
    data->SetParticleSystem(system);
    return {data, true};
}

void RendererNodeOrvoHelper::Fill(RendererNodeOrvo& source)
{
    name.TakeFrom(source.GetInstanceName());
    node = source.GetNevraNode();
}

void RendererNodeOrvoHelper::Serialize(oxa::Serializer& serializer)
{
    name.Serialize(serializer);
    orvo_loader::Reference(serializer, "nevranode", node);
}

void RendererNodeOrvoDescriptor::SerializeInstance(oxa::Serializer& serializer, void*& object)
{
    RendererNodeOrvoHelper record;
    if (serializer.IsWriting()) {
        // A null object and one of another class both end up as null here, and are refused before
        // anything is written.
        auto* binding = dynamic_cast<RendererNodeOrvo*>(object ? ToSelkResource(object) : nullptr);
        if (!binding)
            throw oxa::Exception("The resource does not belong to the class of its descriptor.");
        record.Fill(*binding);
        serializer.Identify("Resource");
        serializer.Begin();
        record.Serialize(serializer);
        serializer.End();
        return;
    }
    // The record is read completely before the binding is made, and the caller's pointer is set
    // last, so a failure on the way leaves that pointer as it was. Running out of memory while the
    // name grows is reported as the engine's own memory exception.
    try {
        serializer.Identify("Resource");
        serializer.Begin();
        record.Serialize(serializer);
        serializer.End();
        orvo_loader::NewResource<RendererNodeOrvo> binding(RendererNodeOrvo::Create());
        if (!binding)
            throw oxa::MemoryException();
        binding->SetNevraNode(record.node.Get());
        if (record.name.GetText())
            binding->SetInstanceName(record.name.GetText());
        object = ToObject(binding.Take());
    } catch (const std::bad_alloc&) {
        throw oxa::MemoryException();
    }
}

} // namespace selk_renderer
