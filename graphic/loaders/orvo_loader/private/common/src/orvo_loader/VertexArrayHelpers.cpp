/*
 * Writes and reads the vertex array classes through one template, whose variations lie mainly in
 * how an element breaks down into scalars. When writing, Fill notes the array's elements and
 * Serialize sends them; when reading, Serialize collects them in m_read and Create makes the
 * array. A plain binary stream gets runs of scalars in bulk, other serializers get labelled
 * elements one by one, and a change to one path needs its counterpart in the other. Colours are
 * the special case: packed in memory, four floats in the stream.
 */
#include <orvo_loader/StreamFields.h>
#include <orvo_loader/VertexArrayHelpers.h>

#include <base/ColorPacked.h>

#include <array>
#include <type_traits>

namespace orvo_loader {

float ColorChannelToFloat(uint8_t channel) { return static_cast<float>(channel) * oxa::ColorPacked::kByteToFloat; }

// The product is truncated and its low byte kept, so values outside 0 to 1 wrap instead of being
// clamped: 1.0 gives 255, 0.5 gives 127, 2.0 gives 510 and so 254, -1.0 gives -255 and so 1.
uint8_t ColorChannelFromFloat(float value)
{
    const float scaled = value * 255.0f;
    // Beyond the 64-bit range every product is a whole multiple of 256, as
    // are infinities and not-a-number by convention.
    if (!(scaled > -9.2e18f && scaled < 9.2e18f))
        return 0;
    // Going through int64_t first gives negative products a defined result; casting a float of -1
    // or less straight to an unsigned type is undefined.
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(scaled)) & 0xFFu);
}

namespace {

// How each element kind crosses a stream: as `kScalars` values of `Scalar`
// (a composite block for vectors), and how many stream bytes that takes.
template <class Element>
struct ElementCoding;

template <>
struct ElementCoding<uint16_t> {
    using Scalar = uint16_t;
    static constexpr uint32_t kScalars = 1;
    static void Transfer(oxa::Serializer& serializer, uint16_t& element) { serializer.Serialize(element); }
};

template <>
struct ElementCoding<uint32_t> {
    using Scalar = uint32_t;
    static constexpr uint32_t kScalars = 1;
    static void Transfer(oxa::Serializer& serializer, uint32_t& element) { serializer.Serialize(element); }
};

template <>
struct ElementCoding<float> {
    using Scalar = float;
    static constexpr uint32_t kScalars = 1;
    static void Transfer(oxa::Serializer& serializer, float& element) { serializer.Serialize(element); }
};

template <>
struct ElementCoding<oxa::Vector2> {
    using Scalar = float;
    static constexpr uint32_t kScalars = 2;
    static void Transfer(oxa::Serializer& serializer, oxa::Vector2& element) { Vector2Value(serializer, element); }
};

template <>
struct ElementCoding<oxa::Vector3> {
    using Scalar = float;
    static constexpr uint32_t kScalars = 3;
    static void Transfer(oxa::Serializer& serializer, oxa::Vector3& element) { Vector3Value(serializer, element); }
};

// Four labelled floats, no block; the element is converted, never moved.
template <>
struct ElementCoding<oxa::ColorPacked> {
    using Scalar = float;
    static constexpr uint32_t kScalars = 4;

    static void ToFloats(const oxa::ColorPacked& color, float* channels)
    {
        channels[0] = ColorChannelToFloat(color.GetRed());
        channels[1] = ColorChannelToFloat(color.GetGreen());
        channels[2] = ColorChannelToFloat(color.GetBlue());
        channels[3] = ColorChannelToFloat(color.GetAlpha());
    }
    static oxa::ColorPacked FromFloats(const float* channels)
    {
        return oxa::ColorPacked(ColorChannelFromFloat(channels[0]), ColorChannelFromFloat(channels[1]),
                                ColorChannelFromFloat(channels[2]), ColorChannelFromFloat(channels[3]));
    }
    // Serves both directions: the fields emit the channels when writing and replace them when
    // reading. The element is rebuilt from the floats either way, which is why the writing loop in
    // ArrayVertexHelper passes a copy and not the array's own element.
    static void Transfer(oxa::Serializer& serializer, oxa::ColorPacked& element)
    {
        static const char* const kLabels[4] = {"R", "G", "B", "A"};
        float channels[4];
        ToFloats(element, channels);
        for (uint32_t i = 0; i < 4; ++i)
            Field(serializer, kLabels[i], channels[i]);
        element = FromFloats(channels);
    }
};

// False for colours alone, whose form in memory differs from that in the stream; the other
// elements are transferred directly as their scalars.
template <class Element>
constexpr bool kMovesInPlace = !std::is_same_v<Element, oxa::ColorPacked>;

// The elements of a plain binary stream in one array transfer per piece.
template <class Element>
void WriteBulk(oxa::Serializer& serializer, const Element* elements, uint32_t count)
{
    using Coding = ElementCoding<Element>;
    if constexpr (kMovesInPlace<Element>) {
        // The elements are viewed as one flat run of scalars: 10 Vector3 go out as 30 floats.
        auto* scalars = reinterpret_cast<typename Coding::Scalar*>(const_cast<Element*>(elements));
        serializer.Serialize(scalars, count * Coding::kScalars, sizeof(typename Coding::Scalar));
    } else {
        // Colours are converted through a fixed stack buffer, so its size does not grow with the
        // array: 10000 colours go in pieces of 4096, 4096 and 1808, at 4 floats each.
        constexpr uint32_t kPiece = 4096;
        std::array<float, kPiece * 4> channels;
        for (uint32_t done = 0; done < count;) {
            const uint32_t number = std::min(kPiece, count - done);
            for (uint32_t i = 0; i < number; ++i)
                Coding::ToFloats(elements[done + i], &channels[i * 4]);
            serializer.Serialize(channels.data(), number * 4, sizeof(float));
            done += number;
        }
    }
}

template <class Element>
void ReadBulk(oxa::Serializer& serializer, Element* elements, uint32_t count)
{
    using Coding = ElementCoding<Element>;
    if constexpr (kMovesInPlace<Element>) {
        auto* scalars = reinterpret_cast<typename Coding::Scalar*>(elements);
        ReadArray(serializer, scalars, count * Coding::kScalars, "Element");
    } else {
        constexpr uint32_t kPiece = 4096;
        std::array<float, kPiece * 4> channels;
        for (uint32_t done = 0; done < count;) {
            const uint32_t number = std::min(kPiece, count - done);
            ReadArray(serializer, channels.data(), number * 4, "Element");
            // The four floats from channels[i * 4] on are one colour in the order R, G, B, A, as
            // ToFloats lays them out.
            for (uint32_t i = 0; i < number; ++i)
                elements[done + i] = Coding::FromFloats(&channels[i * 4]);
            done += number;
        }
    }
}

} // namespace

template <class ArrayType>
void ArrayVertexHelper<ArrayType>::Fill(ArrayType& array, oxa::Serializer&)
{
    // No elements are copied here: Serialize later reads through the pointer from GetArray, which
    // has to stay valid until then.
    m_count = array.GetNumberOfElements();
    m_elements = array.GetArray();
}

template <class ArrayType>
void ArrayVertexHelper<ArrayType>::Serialize(oxa::Serializer& serializer)
{
    using Coding = ElementCoding<Element>;
    // The bulk path reinterprets elements as scalars, so padding or an extra member would shift
    // the data; this stops the build instead. A Vector3 must be exactly 3 floats in size.
    static_assert(!kMovesInPlace<Element> || sizeof(Element) == Coding::kScalars * sizeof(typename Coding::Scalar));
    Field(serializer, "Count", m_count);
    const bool bulk = IsPlainBinary(serializer);
    if (serializer.IsWriting()) {
        if (bulk) {
            WriteBulk(serializer, m_elements, m_count);
            return;
        }
        for (uint32_t i = 0; i < m_count; ++i) {
            Element element = m_elements[i];
            serializer.Identify("Element");
            Coding::Transfer(serializer, element);
        }
        return;
    }
    // The size of an element in the stream, not in memory: 2 for uint16_t, 12 for a Vector3, and
    // 16 for a colour, which travels as four floats.
    constexpr uint32_t kStreamBytes = Coding::kScalars * sizeof(typename Coding::Scalar);
    ReadElements(serializer, m_count, kStreamBytes, "Count", m_read, [&](Element* first, uint32_t count) {
        if (bulk) {
            ReadBulk(serializer, first, count);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) {
            serializer.Identify("Element");
            Coding::Transfer(serializer, first[i]);
        }
    });
}

template <class ArrayType>
CreatedResource ArrayVertexHelper<ArrayType>::Create(oxa::Serializer&)
{
    // With a count of 0 nothing was read, and null is passed for the elements.
    ArrayType* array = ArrayType::Create(m_count, m_read.empty() ? nullptr : m_read.data());
    // An array may come back with a different count than asked for. It is released before the
    // throw because nothing else owns it yet.
    if (array && array->GetNumberOfElements() != m_count) {
        array->Release();
        throw oxa::MemoryException();
    }
    if constexpr (std::is_same_v<ArrayType, orvo::ArrayVertexColor>) {
        // Creation does not look at the colours: ending an empty modification
        // has the array work out whether its alphas need blending.
        if (array) {
            oxa::ColorPacked* colors = nullptr;
            array->ModifyBegin(colors);
            array->ModifyEnd();
        }
    }
    return {array, true};
}

// The member functions are defined in this source, so an array class gets its code through a line
// here. A new one also needs an ElementCoding if its element type has none, and a descriptor in
// RegisterVertexArrays.
template struct ArrayVertexHelper<orvo::ArrayVertexIndex>;
template struct ArrayVertexHelper<orvo::ArrayVertexPos>;
template struct ArrayVertexHelper<orvo::ArrayVertexNormal>;
template struct ArrayVertexHelper<orvo::ArrayVertexColor>;
template struct ArrayVertexHelper<orvo::ArrayVertexTexCoord>;
template struct ArrayVertexHelper<orvo::ArrayVertexBlendingIndex>;
template struct ArrayVertexHelper<orvo::ArrayVertexBlendingWeight>;

void RegisterVertexArrays()
{
    static ResourceDescriptor<ArrayVertexIndexHelper> index("orvo::ArrayVertexIndex");
    static ResourceDescriptor<ArrayVertexPosHelper> positions("orvo::ArrayVertexPos");
    static ResourceDescriptor<ArrayVertexNormalHelper> normals("orvo::ArrayVertexNormal");
    static ResourceDescriptor<ArrayVertexColorHelper> colors("orvo::ArrayVertexColor");
    static ResourceDescriptor<ArrayVertexTexCoordHelper> texCoords("orvo::ArrayVertexTexCoord");
    static ResourceDescriptor<ArrayVertexBlendingIndexHelper> blendingIndices("orvo::ArrayVertexBlendingIndex");
    static ResourceDescriptor<ArrayVertexBlendingWeightHelper> blendingWeights("orvo::ArrayVertexBlendingWeight");
}

} // namespace orvo_loader
