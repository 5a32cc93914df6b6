/*
 * Hands out value and scale slots from float blocks preset to 0 and 1. Reserve opens a block that
 * the following Take calls fill in order, and Take opens a default block once the last one is
 * full.
 */
#include "ControlStore.h"

#include <new>

namespace input {

namespace {

// Blocks for controls taken without a reservation: a keyboard's worth.
constexpr uint32_t kDefaultBlockSize = 128;

} // namespace

bool ControlStore::Add(uint32_t size)
{
    try {
        std::unique_ptr<Storage> storage(new Storage);
        if (!storage)
            return false;
        storage->values.assign(size, 0.0f);
        storage->scales.assign(size, 1.0f);
        m_blocks.push_back(std::move(storage));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

ControlStore::Block ControlStore::Reserve(uint32_t count)
{
    if (count == 0 || !Add(count))
        return {};
    Storage& storage = *m_blocks.back();
    return {storage.values.data(), storage.scales.data(), count};
}

ControlStore::Slot ControlStore::Take()
{
    // Only the last block is considered: if a reservation follows 100 takes from a block of 128,
    // the other 28 slots stay unused.
    if ((m_blocks.empty() || m_blocks.back()->used == m_blocks.back()->values.size()) && !Add(kDefaultBlockSize))
        return {};
    Storage& storage = *m_blocks.back();
    const uint32_t index = storage.used++;
    ++m_taken;
    return {&storage.values[index], &storage.scales[index]};
}

void ControlStore::RestartIfUnused()
{
    if (m_taken == 0)
        m_blocks.clear();
}

} // namespace input
