#include <orvo_gl/RadixSort.h>

#include <cstring>
#include <new>
#include <utility>

namespace orvo_api {

namespace {

uint32_t BitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Counts `run` values of the same bits in the four byte histograms.
void CountRun(uint32_t (&histograms)[4][256], uint32_t bits, uint32_t run)
{
    histograms[0][bits & 0xFFu] += run;
    histograms[1][(bits >> 8) & 0xFFu] += run;
    histograms[2][(bits >> 16) & 0xFFu] += run;
    histograms[3][bits >> 24] += run;
}

// One pass: moves the ranks of `source` to `target` by the byte of their
// values at `shift`, each to the next place of its bucket, or for the buckets
// of negative values in the last pass (`fromTheEnd`) the previous place.
// Neighbours often share a bucket (a sprite's four keys, values of one sign
// and exponent), so the place of the current bucket stays in a register
// rather than going through memory from one value to the next.
template <bool kSignPass>
void Distribute(const float* values, const uint32_t* source, uint32_t* target, uint32_t count, uint32_t shift,
                uint32_t (&offsets)[256])
{
    uint32_t bucket = (BitsOf(values[source[0]]) >> shift) & 0xFFu;
    uint32_t place = offsets[bucket];
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = source[i];
        const uint32_t b = (BitsOf(values[r]) >> shift) & 0xFFu;
        if (b != bucket) {
            offsets[bucket] = place;
            bucket = b;
            place = offsets[b];
        }
        if (kSignPass && b >= 128)
            target[--place] = r;
        else
            target[place++] = r;
    }
}

} // namespace

bool RadixSort::Resize(uint32_t count)
{
    if (count > m_capacity || !m_ranks || !m_secondRanks) {
        const uint32_t capacity = count > m_capacity ? count : m_capacity;
        m_ranks.reset();
        m_secondRanks.reset();
        m_ranks.reset(new (std::nothrow) uint32_t[capacity]);
        m_secondRanks.reset(new (std::nothrow) uint32_t[capacity]);
        if (!m_ranks || !m_secondRanks) {
            // No memory: the sorter starts over at the next call.
            m_ranks.reset();
            m_secondRanks.reset();
            m_capacity = 0;
            m_currentSize = 0;
            return false;
        }
        m_capacity = capacity;
    }
    for (uint32_t i = 0; i < m_capacity; ++i)
        m_ranks[i] = i;
    m_currentSize = count;
    return true;
}

RadixSort& RadixSort::Sort(const float* values, uint32_t count)
{
    if (!values || count == 0)
        return *this;
    ++m_totalCalls;
    // A new count starts from the identity: the old order means nothing.
    if ((count != m_currentSize || !m_ranks) && !Resize(count))
        return *this;

    // The four byte histograms, and whether the kept order still sorts.
    uint32_t histograms[4][256] = {};
    uint32_t* ranks = m_ranks.get();
    bool sorted = true;
    float previous = values[ranks[0]];
    // Equal neighbours (a sprite's four keys) are counted as one run.
    uint32_t runBits = BitsOf(values[0]);
    uint32_t run = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t bits = BitsOf(values[i]);
        if (bits != runBits) {
            CountRun(histograms, runBits, run);
            runBits = bits;
            run = 0;
        }
        ++run;
        if (sorted && i > 0) {
            const float current = values[ranks[i]];
            // Written so that a NaN on either side fails the test.
            sorted = current >= previous;
            previous = current;
        }
    }
    CountRun(histograms, runBits, run);
    if (sorted) {
        ++m_coherenceHits;
        return *this;
    }

    uint32_t negatives = 0;
    for (uint32_t b = 128; b < 256; ++b)
        negatives += histograms[3][b];

    uint32_t offsets[256];
    for (uint32_t pass = 0; pass < 4; ++pass) {
        const uint32_t* counts = histograms[pass];
        const uint32_t shift = pass * 8;
        const uint32_t firstByte = (BitsOf(values[0]) >> shift) & 0xFFu;
        uint32_t* source = m_ranks.get();
        uint32_t* target = m_secondRanks.get();
        if (counts[firstByte] == count) {
            // Every value has this byte: the pass would keep the order, except
            // that all-negative values sort in reverse.
            if (pass == 3 && firstByte >= 128) {
                for (uint32_t i = 0; i < count; ++i)
                    target[i] = source[count - 1 - i];
                std::swap(m_ranks, m_secondRanks);
            }
            continue;
        }
        if (pass < 3) {
            offsets[0] = 0;
            for (uint32_t b = 1; b < 256; ++b)
                offsets[b] = offsets[b - 1] + counts[b - 1];
            Distribute<false>(values, source, target, count, shift, offsets);
        } else {
            // Sign and exponent: negative buckets first, most negative first,
            // each filled from its end; then the positive ones.
            offsets[0] = negatives;
            for (uint32_t b = 1; b < 128; ++b)
                offsets[b] = offsets[b - 1] + counts[b - 1];
            uint32_t sum = 0;
            for (uint32_t b = 255; b >= 128; --b) {
                sum += counts[b];
                offsets[b] = sum;
            }
            Distribute<true>(values, source, target, count, shift, offsets);
        }
        std::swap(m_ranks, m_secondRanks);
    }
    return *this;
}

void RadixSort::Release()
{
    m_secondRanks.reset();
    m_ranks.reset();
}

} // namespace orvo_api
