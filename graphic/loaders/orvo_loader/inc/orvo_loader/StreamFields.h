#pragma once

#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Serializer.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cstdint>

// The encodings every descriptor shares. In the binary streams only values
// take bytes; labels and blocks feed the text listing a writer may keep
// beside a file.
namespace orvo_loader {

// Raises oxa::Exception with the text.
[[noreturn]] void ThrowLoaderError(const char* text);
// Raises oxa::Exception naming the row of a record: "<what> (row "<row>")".
[[noreturn]] void ThrowRowError(const char* what, const char* row);

// A labelled value: the label, then the value.
template <class T>
void Field(oxa::Serializer& serializer, const char* label, T& value)
{
    serializer.Identify(label);
    serializer.Serialize(value);
}

// A labelled array of characters (stride 1) in its own block.
void CharArray(oxa::Serializer& serializer, const char* label, char* characters, uint32_t count);
// A labelled array of bytes in its own block; the bytes are never converted.
void ByteArray(oxa::Serializer& serializer, const char* label, uint8_t* bytes, uint32_t count);

// Composite values: a block holding the floats in memory order, no labels inside.
void Floats(oxa::Serializer& serializer, float* values, uint32_t count);
inline void Vector2Value(oxa::Serializer& serializer, oxa::Vector2& value) { Floats(serializer, &value.x, 2); }
inline void Vector3Value(oxa::Serializer& serializer, oxa::Vector3& value) { Floats(serializer, &value.x, 3); }
inline void Matrix44Value(oxa::Serializer& serializer, oxa::Matrix44& value) { Floats(serializer, value.m, 16); }

// True for the binary serializers while they mirror nothing into a listing:
// their streams hold the values of an array transfer exactly as they hold the
// same values passed one by one, so element lists may move in bulk.
bool IsPlainBinary(const oxa::Serializer& serializer);

// What a reader can still deliver, in bytes, when it can tell (its data is in
// memory or in a file of known size); 0xFFFFFFFFFFFFFFFF otherwise.
uint64_t GetReadableBytes(const oxa::Serializer& serializer);
// Refuses a count read from a stream when `count` × `bytesEach` exceeds what
// the reader can still deliver, before anything is allocated for it.
void CheckCount(const oxa::Serializer& serializer, uint64_t count, uint32_t bytesEach, const char* row);

// Reads `count` elements that take at least `bytesEach` stream bytes each
// into `elements`, through `read(first, number)`, which reads `number`
// elements in place. A count beyond what the reader can deliver is refused
// first; a reader that cannot tell gets the elements in pieces, so a corrupt
// count ends at the end of the data instead of sizing one allocation.
template <class T, class Read>
void ReadElements(oxa::Serializer& serializer, uint64_t count, uint32_t bytesEach, const char* row,
                  oxa::Vector<T>& elements, Read read)
{
    CheckCount(serializer, count, bytesEach, row);
    elements.clear();
    if (count == 0)
        return;
    uint64_t piece = count;
    if (GetReadableBytes(serializer) == UINT64_MAX)
        piece = std::max<uint64_t>(1, (uint64_t{1} << 20) / std::max<uint32_t>(bytesEach, 1));
    else
        elements.reserve(static_cast<std::size_t>(count));
    for (uint64_t done = 0; done < count;) {
        const uint32_t number = static_cast<uint32_t>(std::min<uint64_t>({piece, count - done, 0x10000000u}));
        elements.resize(static_cast<std::size_t>(done + number));
        read(elements.data() + done, number);
        done += number;
    }
}

// Reads exactly `count` values of an array transfer, or raises an error
// naming the row when the stream ends first.
template <class T>
void ReadArray(oxa::Serializer& serializer, T* first, uint32_t count, const char* row)
{
    if (serializer.Serialize(first, count, sizeof(T)) != count)
        ThrowRowError("The data end before the values", row);
}

// A resource reference: a block holding the bool "Valid?" and, when it is
// true, the resource as the archive stores it (inline or in a file of its
// own), through the descriptor registered under the resource's class name.
// Writing a resource whose class has no descriptor raises an error naming
// the class.
void WriteReference(oxa::Serializer& serializer, const orvo::Resource* resource);
// Reading: null for an unset reference or a resource this program cannot
// make (UnknownClassException), otherwise the resource, counted.
oxa::RefPtr<orvo::Resource> ReadReference(oxa::Serializer& serializer);

// Both directions for a reference to a resource of class T: the label
// (when not null), then the reference. A resource read that is not a T is
// refused with an error naming the row.
template <class T>
void Reference(oxa::Serializer& serializer, const char* label, oxa::RefPtr<T>& reference)
{
    if (label)
        serializer.Identify(label);
    if (serializer.IsWriting()) {
        WriteReference(serializer, reference.Get());
        return;
    }
    oxa::RefPtr<orvo::Resource> read = ReadReference(serializer);
    T* typed = dynamic_cast<T*>(read.Get());
    if (read && !typed)
        ThrowRowError("The resource read is not of the class the reference needs", label ? label : "reference");
    reference = typed;
}

} // namespace orvo_loader
