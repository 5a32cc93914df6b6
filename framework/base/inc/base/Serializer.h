#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {

class Archive;
class ClassDescriptor;

// The one interface through which persistent objects are written and read.
// An object's serialisation routine is a sequence of calls (label a field,
// open a block, pass each value by reference, close the block); on a writer
// each call emits the value, on a reader each call fills it, so one routine
// both saves and loads.
//
// The twelve scalar types are those of every file format of the system:
// char, bool, double, float, 64-, 32- and 16-bit signed and unsigned
// integers, signed char and unsigned char.
class Serializer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Serializer() = default;
    Serializer(const Serializer&) = default;
    Serializer& operator=(const Serializer&) = default;
    virtual ~Serializer() = default;

    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;

    // Arrays: `count` elements starting at `first`, `stride` bytes apart. The
    // default passes each element to the scalar operation of its type and
    // returns count (0 when count or stride is 0).
    virtual uint32_t Serialize(char* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(bool* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(double* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(float* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(int64_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(uint64_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(int32_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(uint32_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(int16_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(uint16_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(signed char* first, uint32_t count, uint32_t stride);
    virtual uint32_t Serialize(unsigned char* first, uint32_t count, uint32_t stride);

    virtual void Serialize(char& value) = 0;
    virtual void Serialize(bool& value) = 0;
    virtual void Serialize(double& value) = 0;
    virtual void Serialize(float& value) = 0;
    virtual void Serialize(int64_t& value) = 0;
    virtual void Serialize(uint64_t& value) = 0;
    virtual void Serialize(int32_t& value) = 0;
    virtual void Serialize(uint32_t& value) = 0;
    virtual void Serialize(int16_t& value) = 0;
    virtual void Serialize(uint16_t& value) = 0;
    virtual void Serialize(signed char& value) = 0;
    virtual void Serialize(unsigned char& value) = 0;

    // Names the value or block that follows.
    virtual void Identify(const char* label) = 0;
    // Opens a block (a nested group of values).
    virtual void Begin() = 0;
    // Closes the block opened last.
    virtual void End() = 0;

    // The most characters a text read through this serializer can have: a
    // reader whose data is all in memory answers its size, so that a corrupt
    // length is refused before it sizes an allocation.
    virtual uint32_t GetTextCapacity() const { return 0xFFFFFFFFu; }

    Archive* GetArchive() const { return m_Archive; }
    void SetArchive(Archive* archive) { m_Archive = archive; }
    uint32_t GetVersion() const { return m_Version; }
    void SetVersion(uint32_t version) { m_Version = version; }
    void SetContext(uint32_t version, Archive* archive)
    {
        m_Version = version;
        m_Archive = archive;
    }

    // Reads a reference to another object through the archive and returns
    // that object. Throws when no archive is set.
    void* Load();
    // Writes a reference to `object` through the archive, which stores the
    // object on its own. Throws when no archive is set.
    void Save(ClassDescriptor& descriptor, void* object);

    void EnableScriptOutput(bool enable) { m_ScriptOutput = enable; }
    bool IsScriptOutputEnabled() const { return m_ScriptOutput; }

private:
    uint32_t m_Version = 0;
    Archive* m_Archive = nullptr;
    bool m_ScriptOutput = false;
};

class Reader : public Serializer {
public:
    bool IsReading() const override { return true; }
    bool IsWriting() const override { return false; }
};

class Writer : public Serializer {
public:
    bool IsReading() const override { return false; }
    bool IsWriting() const override { return true; }
};

// How every text is serialised: the label "Size" and the length as a 32-bit
// unsigned value, then, unless the text is empty, the label "String" and the
// characters (no terminator) inside a block. Reading replaces the text.
// Throws when a reader delivers fewer characters than the length it read.
void SerializeString(BasicString& text, Serializer& serializer);

} // namespace oxa
