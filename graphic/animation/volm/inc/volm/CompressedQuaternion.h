#pragma once

#include <base/Quaternion.h>

#include <cstdint>

namespace oxa {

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
    static Quaternion Decode(uint32_t packed);

private:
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
    static Quaternion Decode(const uint16_t (&words)[3]);

private:
    uint16_t m_Words[3] = {0, 0, 0};
};

} // namespace oxa
