#pragma once

#include <cstdint>

namespace oxa {

// A value kept in a smaller stored form: constructing or assigning from the
// value stores the converter's encoding, converting back decodes it. Nothing
// is cached in decoded form.
template <class Converter, class Stored, class Value>
class CompressedType {
public:
    using StoredType = Stored;
    using ValueType = Value;

    CompressedType() = default;
    CompressedType(Value value) : m_Stored(Converter::Encode(value)) {}
    CompressedType& operator=(Value value)
    {
        m_Stored = Converter::Encode(value);
        return *this;
    }
    operator Value() const { return Converter::Decode(m_Stored); }

    static CompressedType FromStored(Stored stored)
    {
        CompressedType packed;
        packed.m_Stored = stored;
        return packed;
    }
    Stored GetStored() const { return m_Stored; }
    Stored& GetStored() { return m_Stored; }

private:
    Stored m_Stored{};
};

} // namespace oxa

namespace VOLM {

// Key times in 16 bits: -300 s to +300 s in steps of 600/65534 s; code 32767
// is time 0. Times outside the range are clamped to it, a non-finite time
// packs as 0.
struct CompressedTypeConverter_TimeF16 {
    static uint16_t Encode(float seconds);
    static float Decode(uint16_t code);
};

// Real values and tangents in 16 bits: -31.4159 to +31.4159 (ten half turns
// each way, in radians) in steps of 62.8318/65534. Values outside the range
// are clamped to it, a non-finite value packs as 0.
struct CompressedTypeConverter_EulerAngleRad {
    static uint16_t Encode(float value);
    static float Decode(uint16_t code);
};

using CompressedTime = oxa::CompressedType<CompressedTypeConverter_TimeF16, uint16_t, float>;
using CompressedReal = oxa::CompressedType<CompressedTypeConverter_EulerAngleRad, uint16_t, float>;

} // namespace VOLM
