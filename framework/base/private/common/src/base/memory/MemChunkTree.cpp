#include <base/MemChunkTree.h>

namespace oxa {

void* MemChunkTree::GetChunkDoWork(uint32_t& size, uint8_t tag)
{
    Chunk* chunk = FromSizeNode(m_BySize.LowerBound(size));
    const uint32_t chunkSize = chunk->bySize.key;
    m_ByAddress.Remove(&chunk->byAddress);
    m_BySize.Remove(&chunk->bySize);
    const uint64_t rest = uint64_t(chunkSize - size) * m_Unit;
    if (rest < GetNodeSize())
        size = chunkSize;
    else
        InsertChunkInTree(reinterpret_cast<char*>(chunk) + uint64_t(size) * m_Unit, chunkSize - size, tag, true);
    return chunk;
}

void MemChunkTree::InsertChunkInTree(void* address, uint32_t size, uint8_t, bool)
{
    Chunk* chunk = static_cast<Chunk*>(address);
    const uint32_t offset = PageRange::ToOffset(address);
    if (m_ByAddress.IsEmpty()) {
        m_ByAddress.Insert(&chunk->byAddress, offset);
        m_BySize.Insert(&chunk->bySize, size);
        return;
    }
    // The neighbours in address order: the first chunk at or after the new
    // one, and the one before it.
    RangeTreeNode* upperNode = m_ByAddress.LowerBound(offset);
    RangeTreeNode* lowerNode = upperNode ? IntrusiveTree<RangeTreeLinks>::Previous(upperNode) : m_ByAddress.GetLast();
    Chunk* lower = reinterpret_cast<Chunk*>(lowerNode);
    Chunk* upper = reinterpret_cast<Chunk*>(upperNode);
    if (lower && uint64_t(lower->byAddress.key) + uint64_t(lower->bySize.key) * m_Unit != offset)
        lower = nullptr;
    if (upper && uint64_t(offset) + uint64_t(size) * m_Unit != upper->byAddress.key)
        upper = nullptr;

    if (lower && upper) {
        const uint32_t total = lower->bySize.key + size + upper->bySize.key;
        m_ByAddress.Remove(&upper->byAddress);
        m_BySize.Remove(&upper->bySize);
        m_BySize.Remove(&lower->bySize);
        m_BySize.Insert(&lower->bySize, total);
    } else if (lower) {
        const uint32_t total = lower->bySize.key + size;
        m_BySize.Remove(&lower->bySize);
        m_BySize.Insert(&lower->bySize, total);
    } else if (upper) {
        const uint32_t total = size + upper->bySize.key;
        m_ByAddress.Replace(&upper->byAddress, &chunk->byAddress, offset);
        m_BySize.Remove(&upper->bySize);
        m_BySize.Insert(&chunk->bySize, total);
    } else {
        m_ByAddress.Insert(&chunk->byAddress, offset);
        m_BySize.Insert(&chunk->bySize, size);
    }
}

} // namespace oxa
