#pragma once

#include <orvo_base/Resource.h>

#include <base/ClassDescriptor.h>
#include <base/ContainerAllocator.h>
#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <new>

namespace orvo_loader {

// How rendering resources cross the archive's untyped object pointers: always
// as the address of their orvo::Resource part, the address under which the
// resource registered itself with the base library's resource manager.
inline void* ToObject(orvo::Resource* resource) { return static_cast<void*>(resource); }
inline orvo::Resource* ToResource(void* object) { return static_cast<orvo::Resource*>(object); }

// The instance name at the head of a stored resource: the 32-bit length
// ("InstanceName Length") and, when it is not 0, that many characters without
// terminator ("InstanceName", an array in its own block).
class InstanceName {
public:
    // Writing: the resource's own name (not copied).
    void TakeFrom(const orvo::Resource& resource);
    // Both directions. A name read is kept by this object until applied.
    void Serialize(oxa::Serializer& serializer);
    // Reading: gives the name read (if any) to the new resource.
    void ApplyTo(orvo::Resource& resource) const;

    bool IsEmpty() const { return m_length == 0; }
    const char* GetText() const { return m_length ? m_text : nullptr; }

private:
    uint32_t m_length = 0;
    const char* m_text = nullptr;
    oxa::Vector<char> m_read; // the characters read and a terminator
};

// The base of every description record: the instance name, present from
// stream version 5 on. A record whose layout gates its name otherwise hides
// HasInstanceName with its own.
struct ResourceRecord {
    static bool HasInstanceName(uint32_t version) { return version >= 5; }

    InstanceName m_name;
};

// A resource just created while reading, held (at reference count 0) until
// it is handed to the caller; a read that stops before destroys it.
template <class T>
class NewResource {
public:
    NewResource() = default;
    explicit NewResource(T* resource) : m_resource(resource) {}
    NewResource(const NewResource&) = delete;
    NewResource& operator=(const NewResource&) = delete;
    ~NewResource() { Reset(nullptr); }

    void Reset(T* resource)
    {
        if (m_resource && m_resource != resource)
            m_resource->Release();
        m_resource = resource;
    }
    T* Get() const { return m_resource; }
    T* operator->() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }
    // Gives the resource up to the caller, still at its count.
    T* Take()
    {
        T* resource = m_resource;
        m_resource = nullptr;
        return resource;
    }

private:
    T* m_resource = nullptr;
};

// Raised by a record's Create, once its fields have been read to their end,
// when the resource it describes cannot be made in this program (a class
// identifier without a creator). A resource reference that meets it reads
// as unset, so the load goes on without that one resource.
class UnknownClassException : public oxa::Exception {
public:
    using oxa::Exception::Exception;
};

// What a record's Create hands the frame: the resource read, and whether it
// is a new one (which takes the instance name read) or an existing resource
// that stands in for one that could not be made.
struct CreatedResource {
    orvo::Resource* resource = nullptr;
    bool isNew = true;
};

// The class descriptor of one rendering-resource class over its description
// record. The record (a type whose name ends in Helper) holds what the stream
// carries for the class and provides:
//   using ResourceType = ...;                  the class written
//   void Fill(ResourceType&, oxa::Serializer&) writing: the record from the resource
//   void Serialize(oxa::Serializer&)           the class's own fields, both directions
//   CreatedResource Create(oxa::Serializer&)   reading: the new resource from the record
// and inherits the instance name and its gate from ResourceRecord.
//
// Writing wraps the body in the label "Resource" and a block; reading reads
// the same values without them (the binary streams hold none of the three).
template <class Helper>
class ResourceDescriptor final : public oxa::ClassDescriptor {
public:
    using ResourceType = typename Helper::ResourceType;

    explicit ResourceDescriptor(const char* className) : oxa::ClassDescriptor(className) {}
    ResourceDescriptor(const ResourceDescriptor&) = delete;
    ResourceDescriptor& operator=(const ResourceDescriptor&) = delete;
    ~ResourceDescriptor() = default;

    void SerializeInstance(oxa::Serializer& serializer, void*& object) override
    {
        Helper record;
        const bool named = Helper::HasInstanceName(serializer.GetVersion());
        if (serializer.IsWriting()) {
            ResourceType* resource = dynamic_cast<ResourceType*>(ToResource(object));
            if (!resource)
                throw oxa::Exception("The resource does not belong to the class of its descriptor.");
            record.m_name.TakeFrom(*resource);
            record.Fill(*resource, serializer);
            serializer.Identify("Resource");
            serializer.Begin();
            if (named)
                record.m_name.Serialize(serializer);
            record.Serialize(serializer);
            serializer.End();
            return;
        }
        try {
            // The record's block, as written (a reader that finds blocks by
            // name needs it; the binary readers pass over it).
            serializer.Identify("Resource");
            serializer.Begin();
            if (named)
                record.m_name.Serialize(serializer);
            record.Serialize(serializer);
            serializer.End();
            const CreatedResource created = record.Create(serializer);
            if (!created.resource)
                throw oxa::MemoryException();
            if (created.isNew)
                record.m_name.ApplyTo(*created.resource);
            object = ToObject(created.resource);
        } catch (const std::bad_alloc&) {
            // The containers of the records report exhausted memory this way;
            // the archive's callers expect the library's exception.
            throw oxa::MemoryException();
        }
    }
};

} // namespace orvo_loader
