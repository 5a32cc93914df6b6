#include <ozm_aisdk/ErrorCategory.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Engine.h>

#include <base/MathUtil.h>
#include <base/Vector3.h>

#include <cmath>

namespace ai {

oxa::RandomUniform& Util::RandNum()
{
    // A seed of 0 would take the generator's own clock; the engine's count
    // is never 0 once it runs, and |1 keeps it so before.
    static oxa::RandomUniform generator(
        static_cast<int64_t>(tavik::Engine::GetSingletonInstance()->GetCurrentTimer() | 1u));
    return generator;
}

const char* Util::GetErrorCategoryName() { return ai::GetErrorCategoryName(); }

uint32_t Util::GetErrorCategoryId() { return ai::GetErrorCategoryId(); }

namespace {

// Never of length 0: its length is 1 up to rounding.
oxa::Vector3 ViewDirection(float pitch, float yaw)
{
    oxa::Vector3 direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    return direction.Normalize();
}

} // namespace

float Util::GetDeltaAngle(float pitch1, float yaw1, float pitch2, float yaw2)
{
    const oxa::Vector3 a = ViewDirection(pitch1, yaw1);
    const oxa::Vector3 b = ViewDirection(pitch2, yaw2);
    const float d = oxa::Dot(a, b);
    // Rounding takes the product past +-1, where the arc cosine has no value.
    if (d >= 1.0f)
        return 0.0f;
    if (d <= -1.0f)
        return oxa::MATH_PI;
    return std::acos(d);
}

} // namespace ai
