/*
 * Produces uniform random numbers with Knuth's subtractive generator: each step subtracts one
 * table entry from another, modulo kModulus, stores the result back and returns it. Randomize
 * fills the table and sets two indices a fixed distance apart. Single draws and the bulk Random
 * advance them in the same way, so the two can be mixed without changing the sequence. Slot 0
 * takes no part in the steps.
 */
#include <base/Clock.h>
#include <base/RandomUniform.h>

#include <atomic>

namespace oxa {

namespace {

constexpr int32_t kSeedConstant = 161803398;
constexpr int32_t kStep = 21;
constexpr int32_t kOffset = 31;

// The seed that stands for the clock's, 0 while the clock counts.
std::atomic<int32_t> g_FixedClockSeed{0};

int32_t LowBits(int64_t seed)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seed)));
}

} // namespace

RandomUniform::RandomUniform(int64_t seed) { Randomize(seed); }

void RandomUniform::FixClockSeed(int64_t seed)
{
    // A seed whose low 32 bits are 0 hands the choice back to the clock. Generators already seeded
    // are not affected.
    g_FixedClockSeed.store(LowBits(seed), std::memory_order_relaxed);
}

void RandomUniform::Randomize(int64_t seed)
{
    int32_t s = LowBits(seed);
    if (s == 0)
        s = g_FixedClockSeed.load(std::memory_order_relaxed);
    if (s == 0)
        s = static_cast<int32_t>(static_cast<uint32_t>(Clock::Read()));
    // Seeds n and -n give the same sequence. The negative form is the one kept because -2147483648
    // has no positive int32_t counterpart.
    if (s > 0)
        s = -s;
    m_Seed = s;

    // In 64 bits, the most negative seed has an absolute value too.
    const int64_t magnitude = -static_cast<int64_t>(s);
    int64_t difference = kSeedConstant - magnitude;
    if (difference < 0)
        difference = -difference;
    int32_t mj = static_cast<int32_t>(difference % kModulus);
    m_Table[kTableSize - 1] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < kTableSize - 1; ++i) {
        const int32_t ii = (kStep * i) % (kTableSize - 1);
        // mj and mk both lie in [0, kModulus), so the difference cannot overflow and a single
        // addition brings it back into range.
        int32_t t = mj - mk;
        if (t < 0)
            t += kModulus;
        m_Table[ii] = mk;
        mj = mk;
        mk = t;
    }
    for (int32_t pass = 0; pass < 4; ++pass) {
        for (int32_t i = 1; i < kTableSize; ++i) {
            m_Table[i] -= m_Table[1 + (i + kOffset - 1) % (kTableSize - 1)];
            if (m_Table[i] < 0)
                m_Table[i] += kModulus;
        }
    }
    m_Table[0] = 0;
    m_NextIndex = 0;
    m_SecondIndex = kOffset;
}

int32_t RandomUniform::RandomInteger()
{
    if (++m_NextIndex == kTableSize)
        m_NextIndex = 1;
    if (++m_SecondIndex == kTableSize)
        m_SecondIndex = 1;
    int32_t mj = m_Table[m_NextIndex] - m_Table[m_SecondIndex];
    if (mj < 0)
        mj += kModulus;
    m_Table[m_NextIndex] = mj;
    return mj;
}

float RandomUniform::Random() { return static_cast<float>(RandomInteger()) * kOutputFactor; }

void RandomUniform::Random(float* out, uint32_t count)
{
    // In runs over which neither index wraps, so that the loop carries no
    // test; the indices stay in registers and the steps keep their order.
    int32_t next = m_NextIndex;
    int32_t second = m_SecondIndex;
    while (count > 0) {
        if (next == kTableSize - 1)
            next = 0;
        if (second == kTableSize - 1)
            second = 0;
        // Both indices are below kTableSize - 1 here, so room is at least 1 and each pass makes
        // progress.
        const int32_t room = kTableSize - 1 - (next > second ? next : second);
        const uint32_t run = count < static_cast<uint32_t>(room) ? count : static_cast<uint32_t>(room);
        int32_t* const written = m_Table + next + 1;
        const int32_t* const subtracted = m_Table + second + 1;
        // subtracted may reach slots that this same run has written, so the steps depend on each
        // other and must go in ascending order.
        for (uint32_t i = 0; i < run; ++i) {
            int32_t mj = written[i] - subtracted[i];
            if (mj < 0)
                mj += kModulus;
            written[i] = mj;
            out[i] = static_cast<float>(mj) * kOutputFactor;
        }
        next += static_cast<int32_t>(run);
        second += static_cast<int32_t>(run);
        out += run;
        count -= run;
    }
    m_NextIndex = next;
    m_SecondIndex = second;
}

float RandomUniform::Random(float min, float max) { return min + Random() * (max - min); }

} // namespace oxa
