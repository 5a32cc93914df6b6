#include <ozm_ai_worldkit/Draw.h>

#include <ozm_aisdk/Util.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ai {
namespace {

DrawHook& Hook()
{
    static DrawHook hook;
    return hook;
}

// Whether a hook is set: tested on every draw without reaching the hook.
bool g_Hooked = false;

// The largest float below 1.
constexpr float kBelowOne = 1.0f - std::numeric_limits<float>::epsilon() / 2.0f;

// The generator's own scaling of its raw integer (RandomUniform::Random),
// done here so that a draw makes one call into the generator.
inline double UnitDouble(oxa::RandomUniform& source)
{
    const float raw = g_Hooked ? Hook()(source)
                               : static_cast<float>(source.RandomInteger()) * oxa::RandomUniform::kOutputFactor;
    // NaN fails the first test and ends at 0.
    if (!(raw > 0.0f))
        return 0.0;
    return raw < 1.0f ? raw : kBelowOne;
}

float Bound(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

} // namespace

void SetDrawHook(DrawHook hook)
{
    Hook() = std::move(hook);
    g_Hooked = static_cast<bool>(Hook());
}

void ResetDrawHook()
{
    Hook() = nullptr;
    g_Hooked = false;
}

float DrawUnit(oxa::RandomUniform& source) { return static_cast<float>(UnitDouble(source)); }

float DrawUnit() { return DrawUnit(Util::RandNum()); }

float DrawRange(oxa::RandomUniform& source, float min, float max)
{
    float low = Bound(min);
    float high = Bound(max);
    if (high < low)
        std::swap(low, high);
    const double u = UnitDouble(source);
    if (low == high)
        return low;
    const float value = static_cast<float>(low + u * (static_cast<double>(high) - low));
    // Rounding to float may land on the upper bound, which the range leaves out.
    return value < high ? std::max(value, low) : std::nextafter(high, low);
}

float DrawRange(float min, float max) { return DrawRange(Util::RandNum(), min, max); }

int64_t DrawWhole(oxa::RandomUniform& source, int64_t lowest, int64_t highest)
{
    if (highest < lowest)
        std::swap(lowest, highest);
    const double u = UnitDouble(source);
    const double span = static_cast<double>(highest) - static_cast<double>(lowest) + 1.0;
    const double offset = std::floor(u * span);
    // A span too wide for a double's precision could round past the top.
    const double value = static_cast<double>(lowest) + offset;
    if (value >= static_cast<double>(highest))
        return highest;
    if (value <= static_cast<double>(lowest))
        return lowest;
    return static_cast<int64_t>(value);
}

int64_t DrawWhole(int64_t lowest, int64_t highest) { return DrawWhole(Util::RandNum(), lowest, highest); }

uint32_t DrawIndex(oxa::RandomUniform& source, uint32_t count)
{
    if (count == 0) {
        // A draw is taken all the same, so that the stream moves on as it
        // would with a count.
        UnitDouble(source);
        return 0;
    }
    return static_cast<uint32_t>(DrawWhole(source, 0, static_cast<int64_t>(count) - 1));
}

uint32_t DrawIndex(uint32_t count) { return DrawIndex(Util::RandNum(), count); }

} // namespace ai
