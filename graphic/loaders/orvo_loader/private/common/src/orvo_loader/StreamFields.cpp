/*
 * Supplies the building blocks with which helpers move arrays, floats and resource references
 * through a serializer, and the errors they raise. The array functions serve both directions by
 * asking the serializer whether it reads. Counts taken from a stream can be tested against the
 * data left in it, and a reference travels as a flag, followed by the object when the flag is set.
 */
#include <orvo_loader/StreamFields.h>

#include <orvo_loader/ResourceDescriptor.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>

#include <cstdio>

namespace orvo_loader {

void ThrowLoaderError(const char* text) { throw oxa::Exception(text); }

void ThrowRowError(const char* what, const char* row)
{
    char text[512];
    std::snprintf(text, sizeof(text), "%s (row \"%s\").", what, row ? row : "");
    throw oxa::Exception(text);
}

void CharArray(oxa::Serializer& serializer, const char* label, char* characters, uint32_t count)
{
    serializer.Identify(label);
    serializer.Begin();
    if (serializer.IsReading())
        ReadArray(serializer, characters, count, label);
    else
        serializer.Serialize(characters, count, 1);
    serializer.End();
}

void ByteArray(oxa::Serializer& serializer, const char* label, uint8_t* bytes, uint32_t count)
{
    serializer.Identify(label);
    serializer.Begin();
    if (serializer.IsReading())
        ReadArray(serializer, bytes, count, label);
    else
        serializer.Serialize(bytes, count, 1);
    serializer.End();
}

void Floats(oxa::Serializer& serializer, float* values, uint32_t count)
{
    serializer.Begin();
    for (uint32_t i = 0; i < count; ++i)
        serializer.Serialize(values[i]);
    serializer.End();
}

// Callers that get true may move a whole array in one transfer without labelling each element, so
// a serializer producing a listing must answer false or its rows would be missing.
bool IsPlainBinary(const oxa::Serializer& serializer)
{
    if (serializer.IsScriptOutputEnabled())
        return false;
    return dynamic_cast<const oxa::BinaryWriter*>(&serializer) || dynamic_cast<const oxa::BinaryReader*>(&serializer);
}

// Gives the lower of two limits: the serializer's text capacity and the bytes between the stream's
// position and its end. UINT64_MAX means neither is known. With no known capacity, a file of 1000
// bytes at position 400 gives 600, and a position at or beyond the end gives 0.
uint64_t GetReadableBytes(const oxa::Serializer& serializer)
{
    uint64_t readable = serializer.GetTextCapacity();
    if (readable == 0xFFFFFFFFu)
        readable = UINT64_MAX; // the serializer cannot tell
    const auto* reader = dynamic_cast<const oxa::GenericReader*>(&serializer);
    if (!reader || !reader->GetStream())
        return readable;
    const oxa::InputStream* stream = reader->GetStream();
    uint64_t size = UINT64_MAX;
    if (const auto* memory = dynamic_cast<const oxa::InputMemoryStream*>(stream))
        size = memory->GetSize();
    else if (const auto* file = dynamic_cast<const oxa::InputFileStream*>(stream))
        size = file->GetSize();
    if (size == UINT64_MAX)
        return readable;
    const uint64_t position = stream->GetPosition();
    return std::min(readable, size > position ? size - position : 0);
}

void CheckCount(const oxa::Serializer& serializer, uint64_t count, uint32_t bytesEach, const char* row)
{
    const uint64_t readable = GetReadableBytes(serializer);
    if (readable == UINT64_MAX || bytesEach == 0)
        return;
    // Dividing avoids the overflow that count * bytesEach could have. With 100 bytes left and 12
    // per element, 100 / 12 is 8, so a count of 8 passes and 9 throws.
    if (count > readable / bytesEach)
        ThrowRowError("The count read exceeds the data left in the stream", row);
}

void WriteReference(oxa::Serializer& serializer, const orvo::Resource* resource)
{
    // Find the descriptor before anything is written, so a refused reference
    // leaves nothing half-written behind.
    oxa::ClassDescriptor* descriptor = nullptr;
    if (resource) {
        const char* className = resource->GetClassName();
        descriptor = className ? oxa::ClassDescriptor::Find(className) : nullptr;
        if (!descriptor) {
            char text[320];
            std::snprintf(text, sizeof(text), "No descriptor is registered for the class \"%s\".",
                          className ? className : "(none)");
            throw oxa::Exception(text);
        }
    }
    // A null resource is written as a false flag and nothing more, which ReadReference turns back
    // into null.
    bool valid = resource != nullptr;
    serializer.Begin();
    Field(serializer, "Valid?", valid);
    if (valid)
        serializer.Save(*descriptor, static_cast<void*>(const_cast<orvo::Resource*>(resource)));
    serializer.End();
}

oxa::RefPtr<orvo::Resource> ReadReference(oxa::Serializer& serializer)
{
    bool valid = false;
    serializer.Begin();
    Field(serializer, "Valid?", valid);
    oxa::RefPtr<orvo::Resource> resource;
    if (valid) {
        try {
            // The archive re-creates whatever class the record names, which
            // may be a counted object of another library: the object is told
            // apart by its dynamic type from the counted base they share.
            auto* counted = static_cast<oxa::RefCounted*>(serializer.Load());
            // Holds the object while its type is tested, so that the throw below does not leave it
            // without an owner.
            const oxa::RefPtr<oxa::RefCounted> held(counted);
            resource = dynamic_cast<orvo::Resource*>(counted);
            if (counted && !resource)
                ThrowRowError("The object read is not a scene resource", "reference");
        } catch (const UnknownClassException&) {
            // Its record was read to its end: the stream goes on after it.
        }
    }
    // Also reached after an unknown class, with resource still null, so Begin and End stay paired;
    // the caller cannot tell this case from an unset reference.
    serializer.End();
    return resource;
}

} // namespace orvo_loader
