/*
 * Draws values between min and max for integers, floats and vectors, all built on DrawUnit, which
 * yields one number below 1. Integer draws pass through DrawIndex, which scales that number to a
 * position in the span.
 */
#include <ozm_snd/Manager.h>
#include <ozm_snd/Randomize.h>

namespace snd {

float DrawUnit()
{
    Manager* manager = Manager::GetActive();
    static oxa::RandomUniform fallback(0);
    oxa::RandomUniform& generator = manager ? manager->GetRandomGenerator() : fallback;
    const float r = generator.Random();
    // The generator may answer exactly 1: keep draws below it, so that an
    // integer draw never passes its maximum.
    return r < 1.0f ? r : 0.99999994f;
}

uint32_t DrawIndex(uint32_t count)
{
    if (count == 0)
        return 0;
    // A draw of 0.99 with count 4 gives 3.96, hence index 3.
    const uint32_t index = static_cast<uint32_t>(static_cast<double>(DrawUnit()) * count);
    return index < count ? index : count - 1;
}

void Randomize(uint32_t& out, uint32_t min, uint32_t max)
{
    const uint32_t span = max - min + 1u;
    out = min + DrawIndex(span);
}

void Randomize(int32_t& out, int32_t min, int32_t max)
{
    // 64 bits hold the span without overflow: -1 to 2 gives 4, and a reversed range ends at min.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    if (span <= 0) {
        out = min;
        return;
    }
    out = static_cast<int32_t>(min + static_cast<int64_t>(DrawIndex(static_cast<uint32_t>(span))));
}

void Randomize(float& out, float min, float max) { out = min + DrawUnit() * (max - min); }

void Randomize(oxa::Vector3& out, const oxa::Vector3& min, const oxa::Vector3& max)
{
    Randomize(out.x, min.x, max.x);
    Randomize(out.y, min.y, max.y);
    Randomize(out.z, min.z, max.z);
}

} // namespace snd
