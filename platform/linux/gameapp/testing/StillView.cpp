/*
 * Measures how far two pictures differ and how dark one is, and builds timed waits on top.
 * WaitStill() runs on Poll(), which checks that the program is alive before each try, and uses
 * Changed() to compare the latest picture with the one it last kept.
 */
#include "StillView.h"

#include "GameProcess.h"

#include <algorithm>
#include <cstdlib>

namespace play_test {

double Changed(const Picture& a, const Picture& b, Region region)
{
    // An empty first picture counts as wholly changed, so WaitStill() takes its first grab as new.
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 1.0;
    region.right = std::min(region.right, a.width);
    region.bottom = std::min(region.bottom, a.height);
    uint64_t changed = 0, total = 0;
    for (uint32_t y = region.top; y < region.bottom; ++y)
        for (uint32_t x = region.left; x < region.right; ++x) {
            const uint32_t p = a.At(x, y), q = b.At(x, y);
            int difference = 0;
            for (int shift = 0; shift < 24; shift += 8)
                difference += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            // The three channel differences are summed: 16 in each gives 48 and is not counted, 17
            // in each gives 51 and is.
            changed += difference > 48;
            ++total;
        }
    return total ? double(changed) / double(total) : 0.0;
}

double Changed(const Picture& a, const Picture& b)
{
    return Changed(a, b, Region{0, 0, a.width, a.height});
}

double Dark(const Picture& picture)
{
    // Channels of 8, 8 and 7 sum to 23 and count as dark; 8, 8 and 8 do not.
    uint64_t dark = 0;
    for (const uint32_t p : picture.pixels)
        dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 24;
    return picture.pixels.empty() ? 1.0 : double(dark) / double(picture.pixels.size());
}

bool Poll(double seconds, const std::function<bool()>& alive, const std::function<bool()>& condition)
{
    const double end = WallSeconds() + seconds;
    while (WallSeconds() < end) {
        if (!alive())
            return false;
        if (condition())
            return true;
        SleepSeconds(0.1);
    }
    return false;
}

bool WaitStill(const std::function<bool()>& grab, const Picture& now, double still, double seconds,
               const std::function<bool()>& alive)
{
    // Still over several pictures as well as over time: on a loaded machine
    // the game may draw nothing new for a while because it is not given the
    // processor, which is no stillness.
    constexpr int kStillPictures = 5;
    Picture last;
    double since = WallSeconds();
    int same = 0;
    return Poll(seconds, alive, [&] {
        if (!grab())
            return false;
        // Compared with the kept picture, not the previous grab, so a slow drift adds up until it
        // restarts the wait.
        if (Changed(last, now) > 0.002) {
            last = now;
            since = WallSeconds();
            same = 0;
            return false;
        }
        return ++same >= kStillPictures && WallSeconds() - since >= still;
    });
}

} // namespace play_test
