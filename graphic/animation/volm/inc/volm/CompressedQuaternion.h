#pragma once

#include <base/Quaternion.h>

#include <cmath>
#include <cstdint>

namespace oxa {

namespace compressed {

// The non-negative component that completes a unit quaternion; 0 when the
// others already exceed unit length.
inline float RebuildComponent(float a, float b, float c)
{
    const float radicand = 1.0f - a * a - b * b - c * c;
    return radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
}

} // namespace compressed

// A rotation in one 32-bit word: the index of the largest component (bits 31
// to 30, x to w) and the three others in 10 bits each (bits 29 to 20, 19 to
// 10, 9 to 0, in x, y, z, w order). The left-out component is rebuilt as the
// non-negative square root, so the encoder negates the quaternion when that
// component is negative. A zero or non-finite quaternion packs as the
// identity.
class CompressedQuaternionU32 {
public:
    CompressedQuaternionU32() = default;
    CompressedQuaternionU32(const Quaternion& q) : m_Packed(Encode(q)) {}
    CompressedQuaternionU32& operator=(const Quaternion& q)
    {
        m_Packed = Encode(q);
        return *this;
    }
    operator Quaternion() const { return Decode(m_Packed); }

    static CompressedQuaternionU32 FromStored(uint32_t packed)
    {
        CompressedQuaternionU32 q;
        q.m_Packed = packed;
        return q;
    }
    uint32_t GetStored() const { return m_Packed; }
    uint32_t& GetStored() { return m_Packed; }

    static uint32_t Encode(const Quaternion& q);
    // Inline: tracks decode the keys they blend on every evaluation.
    static Quaternion Decode(uint32_t packed)
    {
        const float a = DecodeField(packed >> 20);
        const float b = DecodeField(packed >> 10);
        const float c = DecodeField(packed);
        const float m = compressed::RebuildComponent(a, b, c);
        switch (packed >> 30) {
        case 0: return Quaternion(m, a, b, c);
        case 1: return Quaternion(a, m, b, c);
        case 2: return Quaternion(a, b, m, c);
        default: return Quaternion(a, b, c, m);
        }
    }

    static constexpr float kHalfSqrt2 = 0.70710677f;   // 1/sqrt(2): the largest kept component
    static constexpr float kFieldStep = 0.0013810679f; // sqrt(2)/1024
    static constexpr uint32_t kFieldMax = 1023;

private:
    static float DecodeField(uint32_t bits) { return static_cast<float>(bits & kFieldMax) * kFieldStep - kHalfSqrt2; }

    uint32_t m_Packed = 0;
};

// A rotation in three 16-bit words holding x, y and z of the quaternion made
// to have a non-negative w, which is rebuilt on decoding. The quaternion is
// taken as given (not normalised); components are clamped to [-1, 1]. A zero
// or non-finite quaternion packs as the identity.
class CompressedQuaternion3U16 {
public:
    CompressedQuaternion3U16() = default;
    CompressedQuaternion3U16(const Quaternion& q) { Encode(q, m_Words); }
    CompressedQuaternion3U16& operator=(const Quaternion& q)
    {
        Encode(q, m_Words);
        return *this;
    }
    operator Quaternion() const { return Decode(m_Words); }

    static CompressedQuaternion3U16 FromStored(uint16_t x, uint16_t y, uint16_t z)
    {
        CompressedQuaternion3U16 q;
        q.m_Words[0] = x;
        q.m_Words[1] = y;
        q.m_Words[2] = z;
        return q;
    }
    const uint16_t* GetStored() const { return m_Words; }
    uint16_t* GetStored() { return m_Words; }

    static void Encode(const Quaternion& q, uint16_t (&words)[3]);
    static Quaternion Decode(const uint16_t (&words)[3])
    {
        const float x = static_cast<float>(words[0]) * kWordStep - 1.0f;
        const float y = static_cast<float>(words[1]) * kWordStep - 1.0f;
        const float z = static_cast<float>(words[2]) * kWordStep - 1.0f;
        return Quaternion(x, y, z, compressed::RebuildComponent(x, y, z));
    }

    static constexpr float kWordStep = 3.0518509e-5f; // the float nearest 1/32767

private:
    uint16_t m_Words[3] = {0, 0, 0};
};

} // namespace oxa
