/*
 * Vertices whose attributes lie together in one record, laid out as a list of vertex elements
 * tells. Create returns the back end's subclass, the constructor here keeps a private copy of the
 * element list, and Compile wraps the primitive in a container draw object.
 */
#include <orvo/InterleavedPrimitive.h>

#include <orvo_api/InterleavedPrimitive.h>

#include <algorithm>

namespace orvo {

uint16_t InterleavedPrimitive::VertexElement::SizeOf(Type type)
{
    // Indexed by the enum's value, so the order of the sizes and the bound in the next line must
    // change together with the enum. Value 2 gives 12 bytes; a type past the last gives 0.
    static constexpr uint16_t kSizes[] = {4, 8, 12, 16, 4, 4};
    return type <= TYPE_UBYTE4 ? kSizes[type] : 0;
}

InterleavedPrimitive* InterleavedPrimitive::Create(uint16_t elementCount, const VertexElement* elements,
                                                   uint32_t indexCount, uint32_t vertexCount,
                                                   uint16_t vertexSizeInBytes, TransparentType transparent,
                                                   InterleavedPrimitiveType type)
{
    return new orvo_api::InterleavedPrimitive(elementCount, elements, indexCount, vertexCount, vertexSizeInBytes,
                                              transparent, type);
}

// The element array is sized from m_nbrVertexElement, which must therefore be declared before it
// in the class. A null list counts as zero elements, whatever elementCount says.
InterleavedPrimitive::InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                                           uint32_t vertexCount, uint16_t vertexSizeInBytes,
                                           TransparentType transparent, InterleavedPrimitiveType type)
    : m_interleavedType(type),
      m_nbrVertexElement(elements ? elementCount : 0),
      m_vertexElements(m_nbrVertexElement ? new VertexElement[m_nbrVertexElement] : nullptr),
      m_nbrIndex(indexCount),
      m_vertexSizeInBytes(vertexSizeInBytes),
      m_vertexCount(vertexCount),
      m_transparentType(transparent)
{
    if (m_vertexElements)
        std::copy(elements, elements + m_nbrVertexElement, m_vertexElements.get());
    else
        m_nbrVertexElement = 0;
}

void InterleavedPrimitive::SetOrientedBox3D(const oxa::OrientedBox3D* box)
{
    // The box is copied and must not be null.
    m_orientedBox = *box;
    // The depth calculation in Primitive starts from this centre, so it has to follow the box.
    m_boundingCenter = m_orientedBox.Center();
}

bool InterleavedPrimitive::GetIndexForTexCoordById(uint32_t id, uint32_t& index)
{
    // The first match wins. The result is the element's usageIndex, not its place in the list, and
    // `index` is left untouched when nothing matches.
    for (uint16_t i = 0; i < m_nbrVertexElement; ++i) {
        const VertexElement& element = m_vertexElements[i];
        if (element.usage == VertexElement::USAGE_TEXCOORD && element.identifier == id) {
            index = element.usageIndex;
            return true;
        }
    }
    return false;
}

void InterleavedPrimitive::Compile(CompileInfo&)
{
    if (!NeedsCompile())
        return;
    ReleaseImplementation();
    SetImplementation(new orvo_api::InterleavedPrimitiveContainer(this));
}

} // namespace orvo
