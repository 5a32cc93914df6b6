/*
 * Places objects one after another in byte blocks. Allocate advances the last block's used count
 * and has Add open a new block when the rest is too small. It gives raw room only, so the caller
 * constructs each object and runs its destructor, and Holds tells which objects those are. Adopt
 * moves block ownership between stores and leaves the objects' addresses as they are.
 */
#include "EvaluatorStore.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

namespace input {

namespace {

constexpr std::size_t kFirstBlockSize = 4096;
constexpr std::size_t kLargestBlockSize = 64 * 1024;
// Blocks start on a cache line.
constexpr std::size_t kLine = 64;

std::size_t RoundUp(std::size_t size, std::size_t alignment)
{
    // With an alignment of 8, 20 becomes 27 / 8 * 8 = 24, and 24 stays 24.
    return (size + alignment - 1) / alignment * alignment;
}

} // namespace

bool EvaluatorStore::Add(std::size_t size)
{
    const std::size_t capacity = std::max({size, m_nextBlockSize, kFirstBlockSize});
    try {
        std::unique_ptr<Block> block(new Block);
        if (!block)
            return false;
        // The extra line pays for begin, which is at most 63, so the full capacity remains behind
        // the aligned start.
        block->bytes.assign(capacity + kLine, std::byte{0});
        const auto address = reinterpret_cast<std::uintptr_t>(block->bytes.data());
        block->begin = RoundUp(address, kLine) - address;
        m_blocks.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_nextBlockSize = std::min(capacity * 2, kLargestBlockSize);
    return true;
}

void* EvaluatorStore::Allocate(std::size_t size)
{
    size = RoundUp(size, kAlignment);
    const auto fits = [&] {
        const Block& last = *m_blocks.back();
        return last.bytes.size() - last.begin - last.used >= size;
    };
    if ((m_blocks.empty() || !fits()) && !Add(size))
        return nullptr;
    Block& last = *m_blocks.back();
    std::byte* const place = last.bytes.data() + last.begin + last.used;
    last.used += size;
    return place;
}

bool EvaluatorStore::Holds(const void* object) const
{
    // By address: the object need not lie in any of the blocks.
    const auto at = reinterpret_cast<std::uintptr_t>(object);
    return std::any_of(m_blocks.begin(), m_blocks.end(), [at](const std::unique_ptr<Block>& block) {
        const auto begin = reinterpret_cast<std::uintptr_t>(block->bytes.data());
        // The first test keeps the unsigned subtraction from wrapping for addresses below the
        // block.
        return at >= begin && at - begin < block->bytes.size();
    });
}

bool EvaluatorStore::Adopt(EvaluatorStore& other)
{
    if (&other == this)
        return true;
    try {
        // Reserving comes first because the insertion then needs no allocation, so a failure
        // leaves both stores untouched.
        m_blocks.reserve(m_blocks.size() + other.m_blocks.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The adopted blocks go first: new evaluators keep following the ones
    // created in this store's last block.
    m_blocks.insert(m_blocks.begin(), std::make_move_iterator(other.m_blocks.begin()),
                    std::make_move_iterator(other.m_blocks.end()));
    other.m_blocks.clear();
    return true;
}

} // namespace input
