/*
 * Reverses the bit order within each byte of a string, an operation that undoes itself when
 * applied twice.
 */
#include <ozm_base/EncryptedString.h>

#include <base/Serializer.h>

namespace ozm_base {

uint8_t EncryptedString::SwizzleByte(uint8_t byte)
{
    // Swapping halves, then pairs, then neighbouring bits reverses all eight: 0x01 becomes 0x10,
    // then 0x40, then 0x80.
    byte = static_cast<uint8_t>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
    byte = static_cast<uint8_t>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
    byte = static_cast<uint8_t>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
    return byte;
}

void EncryptedString::Swizzle(oxa::BasicString& text)
{
    for (char& c : text)
        c = static_cast<char>(SwizzleByte(static_cast<uint8_t>(c)));
}

void EncryptedString::Set(const oxa::BasicString& text)
{
    m_String = text;
    Swizzle();
}

void EncryptedString::Set(const char* text)
{
    // Null is stored as an empty string.
    m_String = text ? text : "";
    Swizzle();
}

void EncryptedString::Serialize(oxa::Serializer& serializer)
{
    serializer.Begin();
    oxa::SerializeString(m_String, serializer);
    serializer.End();
    if (serializer.IsReading())
        Swizzle();
}

} // namespace ozm_base
