/*
 * Replaces trapping floats by 0 by looking at their bit patterns; the vector and colour overloads
 * pass each component to the float one.
 */
#include <selk/ValidateData.h>

#include <base/DebuggerStream.h>

#include <cstdint>
#include <cstring>

namespace selk {

namespace {

constexpr uint32_t kExponentBits = 0x7F800000u;
constexpr uint32_t kMantissaBits = 0x007FFFFFu;
constexpr uint32_t kQuietBit = 0x00400000u;

// What strict floating point would trap on: a subnormal value, or a NaN
// whose quiet bit is clear.
bool WouldTrap(float value)
{
    uint32_t bits;
    // Copying the bytes examines the value without doing floating-point arithmetic on it.
    std::memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = bits & kExponentBits;
    const uint32_t mantissa = bits & kMantissaBits;
    if (exponent == 0)
        return mantissa != 0;
    // 0x7F800001 is caught; 0x7FC00000 has the quiet bit set and infinity, 0x7F800000, has no
    // mantissa bits, so both pass.
    return exponent == kExponentBits && mantissa != 0 && (mantissa & kQuietBit) == 0;
}

} // namespace

void ValidateData(float& value)
{
    if (!WouldTrap(value))
        return;
    if (oxa::DebuggerStream* stream = oxa::DebuggerStream::GetDefaultInstance()) {
        static constexpr char kLine[] = "Changed value\n";
        // The size less 1 leaves out the terminating null.
        stream->Write(kLine, sizeof(kLine) - 1);
        stream->Flush();
    }
    // Outside the stream test, so the value is replaced even with no debugger stream.
    value = 0.0f;
}

void ValidateData(oxa::Vector3& value)
{
    ValidateData(value.x);
    ValidateData(value.y);
    ValidateData(value.z);
}

void ValidateData(ColorRGBAF& value)
{
    ValidateData(value.r);
    ValidateData(value.g);
    ValidateData(value.b);
    ValidateData(value.a);
}

} // namespace selk
