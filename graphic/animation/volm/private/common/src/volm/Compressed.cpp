/*
 * Packs times, angles and rotations into small integer codes. Times and angles are clamped to a
 * symmetric range, shifted to start at 0 and scaled to 16 bits, and decoding reverses this.
 * Rotations use either three 10-bit fields with a 2-bit index in one word or three 16-bit words;
 * both leave out one component and fix its sign, so that it follows from unit length.
 */
#include <volm/CompressedQuaternion.h>
#include <volm/CompressedType.h>

#include <algorithm>
#include <cmath>

namespace VOLM {

namespace {

// The constants that the stored codes are defined with, as single-precision
// values; the products that encode are formed in double precision from them.
constexpr float kTimeRange = 600.0f;
constexpr float kTimeHalfRange = 300.0f;
constexpr float kInverseTimeRange = 0.0016666667f;
constexpr float kAngleRange = 62.8318f;
constexpr float kAngleHalfRange = 31.4159f;
constexpr double kInverseAngleRange = 0.015915507752443825;
constexpr float kCodeSteps = 65534.0f;
constexpr float kInverseCodeSteps = 1.5259255e-5f; // the float nearest 1/65534

// Clamps a value to [-half, +half]; a non-finite value becomes 0.
double ClampToRange(float value, float half)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(static_cast<double>(value), -static_cast<double>(half), static_cast<double>(half));
}

} // namespace

// Maps -300 to 300 seconds onto codes 0 to 65534, about 0.009 seconds apart. For 0 seconds,
// shifted is 300, the scaled value is just above 32767 and truncation gives 32767, which decodes
// to about 0.
uint16_t CompressedTypeConverter_TimeF16::Encode(float seconds)
{
    const double shifted = ClampToRange(seconds, kTimeHalfRange) + kTimeHalfRange;
    const double code = shifted * static_cast<double>(kInverseTimeRange) * static_cast<double>(kCodeSteps);
    return static_cast<uint16_t>(static_cast<int32_t>(code));
}

float CompressedTypeConverter_TimeF16::Decode(uint16_t code)
{
    return static_cast<float>(code) * kInverseCodeSteps * kTimeRange - kTimeHalfRange;
}

// Works like the time code over -31.4159 to 31.4159, with steps of about 0.00096 radians. Angles
// beyond several turns are clamped, not wrapped.
uint16_t CompressedTypeConverter_EulerAngleRad::Encode(float value)
{
    const double shifted = ClampToRange(value, kAngleHalfRange) + static_cast<double>(kAngleHalfRange);
    const double code = shifted * kInverseAngleRange * static_cast<double>(kCodeSteps);
    return static_cast<uint16_t>(static_cast<int32_t>(code));
}

float CompressedTypeConverter_EulerAngleRad::Decode(uint16_t code)
{
    return static_cast<float>(code) * kInverseCodeSteps * kAngleRange - kAngleHalfRange;
}

} // namespace VOLM

namespace oxa {

namespace {

constexpr float kHalfSqrt2 = CompressedQuaternionU32::kHalfSqrt2;
constexpr float kFieldScale = 724.07733f; // 1024/sqrt(2)
constexpr float kFieldBias = 0.000025f;   // keeps -1/sqrt(2) less a rounding step at 0
constexpr uint32_t kFieldMax = CompressedQuaternionU32::kFieldMax;
constexpr double kWordScale = 32767.0;

// Rejects zero, infinite and NaN lengths, which cannot be normalized; both encoders then store the
// identity.
bool IsPackable(const Quaternion& q)
{
    const float length2 = q.GetSquareLength();
    return std::isfinite(length2) && length2 > 0.0f;
}

// Shifts a component from about -0.7071 to 0.7071 onto 0 to 1024, so 0 lands near 512. The upper
// limit keeps the top value from spilling into the neighbouring field.
uint32_t EncodeField(float component)
{
    const double n = (static_cast<double>(component) + static_cast<double>(kHalfSqrt2)) * static_cast<double>(kFieldScale) +
                     static_cast<double>(kFieldBias);
    if (!(n > 0.0))
        return 0;
    return n >= static_cast<double>(kFieldMax) ? kFieldMax : static_cast<uint32_t>(n);
}

uint16_t EncodeWord(double shifted)
{
    return static_cast<uint16_t>(static_cast<int32_t>(std::clamp(shifted, 0.0, 2.0) * kWordScale));
}

} // namespace

uint32_t CompressedQuaternionU32::Encode(const Quaternion& input)
{
    Quaternion q = IsPackable(input) ? input : Quaternion::Identity;
    const float k = 1.0f / std::sqrt(q.GetSquareLength());
    q.Set(q.x * k, q.y * k, q.z * k, q.w * k);

    const float ax = std::fabs(q.x), ay = std::fabs(q.y), az = std::fabs(q.z), aw = std::fabs(q.w);
    // The strict comparisons leave index at 3 when the largest magnitude is shared. Two equal
    // largest components of a unit quaternion are at most 1/sqrt(2) each, so they still fit their
    // fields.
    uint32_t index = 3;
    if (ax > ay && ax > az && ax > aw)
        index = 0;
    else if (ay > ax && ay > az && ay > aw)
        index = 1;
    else if (az > ax && az > ay && az > aw)
        index = 2;

    // A quaternion and its negative are the same rotation. Flipping all signs to make the omitted
    // component non-negative means its sign need not be stored.
    const float sign = q[static_cast<int>(index)] < 0.0f ? -1.0f : 1.0f;
    uint32_t packed = index << 30;
    int shift = 20;
    for (int component = 0; component < 4; ++component) {
        if (component == static_cast<int>(index))
            continue;
        packed |= EncodeField(q[component] * sign) << shift;
        shift -= 10;
    }
    return packed;
}

// Stores x, y and z and omits w, which is made non-negative by negating the rest when needed. The
// input is not normalized here, so it should have unit length. A component of 0 becomes 1.0 *
// 32767, the middle code.
void CompressedQuaternion3U16::Encode(const Quaternion& input, uint16_t (&words)[3])
{
    const Quaternion& q = IsPackable(input) ? input : Quaternion::Identity;
    const bool negate = q.w < 0.0f;
    for (int i = 0; i < 3; ++i) {
        const double component = static_cast<double>(q[i]);
        words[i] = EncodeWord(negate ? 1.0 - component : component + 1.0);
    }
}

} // namespace oxa
