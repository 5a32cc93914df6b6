#include <base/Archive.h>
#include <base/Exception.h>
#include <base/Serializer.h>

#include <algorithm>

namespace oxa {

namespace {

// The default array form: each element through the scalar operation of its
// type, walking from first up to first + count * stride in steps of stride.
template <class T>
uint32_t SerializeEach(Serializer& serializer, T* first, uint32_t count, uint32_t stride)
{
    if (count == 0 || stride == 0)
        return 0;
    char* element = reinterpret_cast<char*>(first);
    for (uint32_t i = 0; i < count; ++i, element += stride)
        serializer.Serialize(*reinterpret_cast<T*>(element));
    return count;
}

} // namespace

#define OXA_DEFAULT_ARRAY(T)                                                      \
    uint32_t Serializer::SerializeValues(T* first, uint32_t count, uint32_t stride)    \
    {                                                                             \
        return SerializeEach(*this, first, count, stride);                        \
    }
OXA_DEFAULT_ARRAY(char)
OXA_DEFAULT_ARRAY(bool)
OXA_DEFAULT_ARRAY(double)
OXA_DEFAULT_ARRAY(float)
OXA_DEFAULT_ARRAY(int64_t)
OXA_DEFAULT_ARRAY(uint64_t)
OXA_DEFAULT_ARRAY(int32_t)
OXA_DEFAULT_ARRAY(uint32_t)
OXA_DEFAULT_ARRAY(int16_t)
OXA_DEFAULT_ARRAY(uint16_t)
OXA_DEFAULT_ARRAY(signed char)
OXA_DEFAULT_ARRAY(unsigned char)
#undef OXA_DEFAULT_ARRAY

void* Serializer::Load()
{
    if (!m_Archive)
        throw Exception("This serializer has no archive.");
    return m_Archive->Load(*this);
}

void Serializer::Save(ClassDescriptor& descriptor, void* object)
{
    if (!m_Archive)
        throw Exception("This serializer has no archive.");
    m_Archive->Save(*this, descriptor, object);
}

void SerializeString(BasicString& text, Serializer& serializer)
{
    const bool reading = serializer.IsReading();
    uint32_t length = reading ? 0 : static_cast<uint32_t>(text.size());
    if (reading)
        text.clear();
    serializer.Identify("Size");
    serializer.Serialize(length);
    if (length == 0)
        return;
    serializer.Identify("String");
    serializer.Begin();
    if (reading && serializer.ReadsStreamInOrder()) {
        // A binary reader consumes its stream in order, so the text can be
        // read in chunks: a corrupt length then fails where the data ends
        // instead of sizing one huge allocation first.
        constexpr uint32_t kPiece = 1u << 16;
        uint32_t done = 0;
        while (done < length) {
            const uint32_t piece = std::min(kPiece, length - done);
            text.resize(done + piece);
            if (serializer.Serialize(text.data() + done, piece, 1) != piece)
                throw Exception("The text is cut short by the end of the data.");
            done += piece;
        }
    } else {
        if (reading && length > serializer.GetTextCapacity())
            throw Exception("The text is longer than the data that holds it.");
        if (reading)
            text.resize(length);
        serializer.Serialize(text.data(), length, 1);
    }
    serializer.End();
}

} // namespace oxa
