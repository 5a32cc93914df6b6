/*
 * Carries an interleaved primitive to and from the stream through an intermediate record. On
 * writing, Fill copies the vertex layout, counts, bounding box and buffers out of the primitive
 * and Serialize sends them; on reading, Serialize fills the same record and Create builds a
 * primitive from it. One Serialize serves both directions, so the order of its calls is the stream
 * format. The counts must precede the buffers, whose lengths are derived from them.
 */
#include <orvo_loader/InterleavedPrimitiveHelper.h>

#include <orvo_loader/StreamFields.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <cstring>

namespace orvo_loader {

namespace {

// Enumerations and offsets cross the stream as 16-bit values, the usage
// index as 8 bits.
void Serialize16(oxa::Serializer& serializer, const char* label, uint32_t& value)
{
    // On reading, this first value is only a placeholder: the stream value replaces it, and the
    // assignment back widens it into the 32-bit member.
    uint16_t narrow = static_cast<uint16_t>(value);
    Field(serializer, label, narrow);
    value = narrow;
}

void Serialize8(oxa::Serializer& serializer, const char* label, uint32_t& value)
{
    uint8_t narrow = static_cast<uint8_t>(value);
    Field(serializer, label, narrow);
    value = narrow;
}

// One buffer as a labelled array in its own block, both directions.
template <class T>
void Buffer(oxa::Serializer& serializer, const char* label, oxa::Vector<T>& values, uint32_t count)
{
    serializer.Identify(label);
    serializer.Begin();
    // Writing sends count elements straight from values.data(), so the vector must already hold
    // that many; Fill sizes both vectors from the same counts that Serialize passes. Reading
    // leaves the growth of the vector to ReadElements.
    if (serializer.IsWriting())
        serializer.Serialize(values.data(), count, sizeof(T));
    else
        ReadElements(serializer, count, sizeof(T), label, values,
                     [&](T* first, uint32_t number) { ReadArray(serializer, first, number, label); });
    serializer.End();
}

} // namespace

// The product is formed in 64 bits because it can pass 32: 70000 vertices of 65535 bytes are
// 4587450000 bytes, yet only 1146862500 words. The division rounds down, so 3 vertices of 6 bytes
// (18 bytes) give 4 words.
uint32_t InterleavedPrimitiveHelper::VertexWordCount(uint32_t vertexCount, uint16_t vertexSize)
{
    return static_cast<uint32_t>((uint64_t{vertexCount} * vertexSize) / 4);
}

void InterleavedPrimitiveHelper::Fill(orvo::InterleavedPrimitive& source, oxa::Serializer&)
{
    const VertexElement* first = source.GetVertexElement();
    elements.assign(first, first + source.GetNbrVertexElement());
    indexCount = source.GetNbrIndex();
    vertexSizeInBytes = source.GetVertexSizeInBytes();
    vertexCount = source.GetVertexCount();
    // Kept as a plain 16-bit number for the stream; Create casts it back to the enumeration.
    transparentType = static_cast<uint16_t>(source.IsTransparent());
    const oxa::OrientedBox3D& box = *source.GetOrientedBox3D();
    center = box.Center();
    for (int i = 0; i < 3; ++i)
        axes[i] = box.Axis(i);
    extent = box.Extents();

    // The buffers are copied out: the back end's storage need not be
    // aligned for 32-bit words.
    indices.assign(indexCount, uint16_t{0});
    // With no indices the buffer is not locked at all. If the lock yields null, the vector keeps
    // its zeros and its full length, so the count and the data written stay in step.
    if (indexCount) {
        if (const uint16_t* locked = source.LockIndexBuffer())
            std::memcpy(indices.data(), locked, indices.size() * sizeof(uint16_t));
        source.UnlockIndexBuffer();
    }
    vertexWords.assign(VertexWordCount(vertexCount, vertexSizeInBytes), uint32_t{0});
    if (!vertexWords.empty()) {
        if (const uint8_t* locked = source.LockVertexBuffer())
            std::memcpy(vertexWords.data(), locked, vertexWords.size() * sizeof(uint32_t));
        source.UnlockVertexBuffer();
    }
}

void InterleavedPrimitiveHelper::Serialize(oxa::Serializer& serializer)
{
    // On reading, the current size is overwritten by the count from the stream, and the resize
    // below makes the elements that the loop then fills. On writing, the resize leaves a list of
    // up to 65535 elements as it is.
    uint16_t elementCount = static_cast<uint16_t>(elements.size());
    Field(serializer, "nbrVertexElement", elementCount);
    // At most 65535 elements of 20 bytes: no count check needed.
    elements.resize(elementCount);
    for (VertexElement& element : elements) {
        Serialize16(serializer, "offset", element.offset);
        Serialize16(serializer, "type", element.type);
        Serialize16(serializer, "usage", element.usage);
        Serialize8(serializer, "usageIndex", element.usageIndex);
        Field(serializer, "usageID", element.identifier);
    }
    Field(serializer, "nbrIndex", indexCount);
    Field(serializer, "vertexSizeInBytes", vertexSizeInBytes);
    Field(serializer, "nbrVertex", vertexCount);
    Field(serializer, "transparentType", transparentType);
    serializer.Identify("Center");
    Vector3Value(serializer, center);
    serializer.Identify("Axis0");
    Vector3Value(serializer, axes[0]);
    serializer.Identify("Axis1");
    Vector3Value(serializer, axes[1]);
    serializer.Identify("Axis2");
    Vector3Value(serializer, axes[2]);
    serializer.Identify("Extent");
    Vector3Value(serializer, extent);

    // Reading fills both buffers before the primitive exists, slice by slice:
    // counts from a corrupt file must not size the primitive's buffers
    // beyond what the file holds. The vertex buffer's size is checked whole,
    // so that no word count cut to 32 bits stands for it.
    if (uint64_t{vertexCount} * vertexSizeInBytes / 4 > UINT32_MAX)
        ThrowRowError("The vertex count and size exceed what a stream can hold", "VertexBuffer");
    // Vertices cross the stream as 32-bit words whatever their elements contain, indices as 16-bit
    // values. The cast inside VertexWordCount loses nothing here, because the check above has
    // already refused larger results.
    const uint32_t wordCount = VertexWordCount(vertexCount, vertexSizeInBytes);
    Buffer(serializer, "IndexBuffer", indices, indexCount);
    Buffer(serializer, "VertexBuffer", vertexWords, wordCount);
}

CreatedResource InterleavedPrimitiveHelper::Create(oxa::Serializer&)
{
    // An empty layout is passed as null explicitly, since data() of an empty vector need not be
    // null.
    NewResource<orvo::InterleavedPrimitive> primitive(orvo::InterleavedPrimitive::Create(
        static_cast<uint16_t>(elements.size()), elements.empty() ? nullptr : elements.data(), indexCount,
        vertexCount, vertexSizeInBytes, static_cast<orvo::Primitive::TransparentType>(transparentType),
        orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
    if (!primitive)
        throw oxa::MemoryException();
    const oxa::OrientedBox3D box(center, axes[0], axes[1], axes[2], extent);
    primitive->SetOrientedBox3D(&box);
    // The copy lengths come from the vectors, which Serialize filled to the same counts the
    // primitive was created with. An empty vector skips the lock, as in Fill.
    if (!indices.empty()) {
        if (uint16_t* locked = primitive->LockIndexBuffer())
            std::memcpy(locked, indices.data(), indices.size() * sizeof(uint16_t));
        primitive->UnlockIndexBuffer();
    }
    if (!vertexWords.empty()) {
        if (uint8_t* locked = primitive->LockVertexBuffer())
            std::memcpy(locked, vertexWords.data(), vertexWords.size() * sizeof(uint32_t));
        primitive->UnlockVertexBuffer();
    }
    return CreatedResource{primitive.Take(), true};
}

} // namespace orvo_loader
