#include <base/MemChunkTree.h>

namespace oxa {

void* MemChunkTree::GetChunkDoWork(uint32_t& size, uint8_t)
{
    uint32_t biggest = 0;
    // When the smallest chunk is large enough it is the best fit, with
    // nothing before it in size order: no search. A page manager's requests
    // are mostly of one page, which every chunk fits.
    RangeTreeNode* const smallest = m_BySize.GetFirst();
    if (smallest->key >= size)
        return TakeChunkAt(FromSizeNode(smallest), nullptr, size, biggest, false);
    return TakeChunk(size, biggest, false);
}

void* MemChunkTree::TakeChunk(uint32_t& size, uint32_t& biggest, bool reportBiggest)
{
    RangeTreeNode* previous;
    Chunk* chunk = FromSizeNode(m_BySize.LowerBound(size, previous));
    return TakeChunkAt(chunk, previous, size, biggest, reportBiggest);
}

void* MemChunkTree::TakeChunkAt(Chunk* chunk, RangeTreeNode* previous, uint32_t& size, uint32_t& biggest,
                                bool reportBiggest)
{
    const bool wasBiggest = m_BySize.GetLast() == &chunk->bySize;
    const uint32_t chunkSize = chunk->bySize.key;
    const uint64_t rest = uint64_t(chunkSize - size) * m_Unit;
    if (rest < GetNodeSize()) {
        m_ByAddress.Remove(&chunk->byAddress);
        m_BySize.Remove(&chunk->bySize);
        size = chunkSize;
        if (reportBiggest && wasBiggest)
            biggest = GetBiggestChunkSize();
        return chunk;
    }
    // The rest keeps the chunk's place in address order, and it has no free
    // neighbour to merge with: the front part is handed out, and the chunk
    // after it was not free, or the two would have been merged already.
    Chunk* restChunk = reinterpret_cast<Chunk*>(reinterpret_cast<char*>(chunk) + uint64_t(size) * m_Unit);
    m_ByAddress.Replace(&chunk->byAddress, &restChunk->byAddress, PageRange::ToOffset(restChunk));
    // The search also found the chunk's predecessor by size: the rest keeps
    // the chunk's place when it is still bigger than that predecessor, and
    // is re-filed otherwise (as Resize would decide, without its walk).
    const uint32_t restSize = chunkSize - size;
    if (!previous || previous->key < restSize) {
        m_BySize.Replace(&chunk->bySize, &restChunk->bySize, restSize);
    } else {
        m_BySize.Remove(&chunk->bySize);
        m_BySize.Insert(&restChunk->bySize, restSize);
    }
    if (reportBiggest && wasBiggest)
        biggest = m_BySize.GetLast() == &restChunk->bySize ? chunkSize - size : GetBiggestChunkSize();
    return chunk;
}

void MemChunkTree::Resize(RangeTreeNode* node, RangeTreeNode* target, uint32_t size)
{
    // A node re-filed with another key lands just before the first node whose
    // key is at least the new one. Where its neighbours already put it there,
    // the key changes in place and the order is the one re-filing would give.
    using Tree = IntrusiveTree<RangeTreeLinks>;
    const uint32_t key = node->key;
    bool inPlace;
    // The first and last nodes have no neighbour on that side: no walk.
    if (size < key) {
        const RangeTreeNode* previous = node == m_BySize.GetFirst() ? nullptr : Tree::Previous(node);
        inPlace = !previous || previous->key < size;
    } else {
        const RangeTreeNode* next = node == m_BySize.GetLast() ? nullptr : Tree::Next(node);
        inPlace = !next || next->key >= size;
    }
    if (inPlace) {
        if (target == node)
            node->key = size;
        else
            m_BySize.Replace(node, target, size);
        return;
    }
    m_BySize.Remove(node);
    m_BySize.Insert(target, size);
}

uint32_t MemChunkTree::InsertChunkInTree(void* address, uint32_t size, uint8_t, bool)
{
    Chunk* chunk = static_cast<Chunk*>(address);
    const uint32_t offset = PageRange::ToOffset(address);
    if (m_ByAddress.IsEmpty()) {
        m_ByAddress.Insert(&chunk->byAddress, offset);
        m_BySize.Insert(&chunk->bySize, size);
        return size;
    }
    // The neighbours in address order: the first chunk at or after the new
    // one, and the one before it.
    RangeTreeNode* lowerNode;
    RangeTreeNode* upperNode = m_ByAddress.LowerBound(offset, lowerNode);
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
        Resize(&lower->bySize, &lower->bySize, total);
        return total;
    }
    if (lower) {
        const uint32_t total = lower->bySize.key + size;
        Resize(&lower->bySize, &lower->bySize, total);
        return total;
    }
    if (upper) {
        const uint32_t total = size + upper->bySize.key;
        m_ByAddress.Replace(&upper->byAddress, &chunk->byAddress, offset);
        Resize(&upper->bySize, &chunk->bySize, total);
        return total;
    }
    // The search above found where the chunk goes in address order.
    m_ByAddress.InsertBetween(&chunk->byAddress, offset, lowerNode, upperNode);
    m_BySize.Insert(&chunk->bySize, size);
    return size;
}

} // namespace oxa
