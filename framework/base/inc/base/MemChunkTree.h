#pragma once

#include <base/IntrusiveTree.h>

#include <cstdint>

namespace oxa {

// An index of free chunks inside the page range: best fit by size, and a
// freed chunk merges with the free chunks that touch it. The index lives in
// the chunks themselves: the first 40 bytes of a free chunk hold its node in
// the by-address tree and its node in the by-size tree, so a chunk is never
// smaller than 40 bytes. Sizes count units of `GetChunkUnit()` bytes (4096 in
// a metapage, whose sizes count pages; 1 in a packed run).
class MemChunkTree {
public:
    struct Chunk {
        RangeTreeNode byAddress; // key: the chunk's offset in the page range
        RangeTreeNode bySize;    // key: the chunk's size in units
    };

    // Walks the free chunks in address order.
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(RangeTreeNode* node) : m_Node(node) {}
        void* GetAddress() const { return m_Node; }
        uint32_t GetSize() const { return reinterpret_cast<Chunk*>(m_Node)->bySize.key; }
        Iterator& operator++()
        {
            m_Node = IntrusiveTree<RangeTreeLinks>::Next(m_Node);
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_Node == other.m_Node; }
        bool operator!=(const Iterator& other) const { return m_Node != other.m_Node; }

    private:
        RangeTreeNode* m_Node = nullptr;
    };

    explicit MemChunkTree(uint32_t unit) : m_Unit(unit) {}
    // The chunks live in memory that the owner releases: nothing to do.
    ~MemChunkTree() = default;
    void Clear() {}
    MemChunkTree& operator=(const MemChunkTree&) = default;

    // Frees a chunk, merging it with its free neighbours. The tag (252 from
    // metapages, 254 from packed runs) is accepted and not used.
    // Returns the size of the free chunk the freed one became part of.
    uint32_t InsertChunk(void* address, uint32_t size, uint8_t tag) { return InsertChunkInTree(address, size, tag, false); }

    // Best fit: the smallest chunk of at least `size` units; its front part
    // is handed out and the rest stays free, unless less than 40 bytes would
    // remain, in which case the whole chunk goes and `size` grows to it. Null
    // (nothing changed) when no chunk is large enough.
    void* GetChunk(uint32_t& size, uint8_t tag)
    {
        if (m_BySize.IsEmpty() || m_BySize.GetLast()->key < size)
            return nullptr;
        return GetChunkDoWork(size, tag);
    }

    // GetChunk for a request that the biggest chunk is known to fit.
    void* GetChunkThatFits(uint32_t& size, uint8_t tag) { return GetChunkDoWork(size, tag); }

    // GetChunk for an owner that keeps the size of the biggest chunk itself
    // and asks only for what fits in it: `biggest` comes in as that size and
    // goes out as the size of the biggest chunk afterwards. The biggest
    // chunk's node lies elsewhere in memory, and this reads it only when the
    // chunk taken was the biggest and its rest no longer is.
    void* GetFittingChunk(uint32_t& size, uint32_t& biggest) { return TakeChunk(size, biggest, true); }

    uint32_t GetChunkUnit() const { return m_Unit; }
    static constexpr uint32_t GetNodeSize() { return sizeof(Chunk); }
    uint32_t GetCount() const { return m_ByAddress.GetCount(); }
    uint32_t GetBiggestChunkSize() const { return m_BySize.IsEmpty() ? 0 : m_BySize.GetLast()->key; }
    uint32_t GetSmallestChunkSize() const { return m_BySize.IsEmpty() ? 0 : m_BySize.GetFirst()->key; }
    uint32_t GetSecondBiggestChunkSize() const
    {
        if (m_BySize.GetCount() < 2)
            return 0;
        return IntrusiveTree<RangeTreeLinks>::Previous(m_BySize.GetLast())->key;
    }

    // The biggest chunk, null when there is none: the chunk that a request
    // sized for it is served from, for an owner that fetches it ahead.
    void* GetBiggestChunk() const { return m_BySize.IsEmpty() ? nullptr : FromSizeNode(m_BySize.GetLast()); }

    Iterator Begin() const { return Iterator(m_ByAddress.GetFirst()); }
    Iterator End() const { return Iterator(); }

private:
    void* GetChunkDoWork(uint32_t& size, uint8_t tag);
    // Best fit as above; with `reportBiggest`, `biggest` becomes the size of
    // the biggest chunk afterwards when the chunk taken was the biggest.
    void* TakeChunk(uint32_t& size, uint32_t& biggest, bool reportBiggest);
    // The same for the chunk found, `previous` being the chunk before it in
    // size order (null for none).
    [[gnu::always_inline]] inline void* TakeChunkAt(Chunk* chunk, RangeTreeNode* previous, uint32_t& size,
                                                    uint32_t& biggest, bool reportBiggest);
    uint32_t InsertChunkInTree(void* address, uint32_t size, uint8_t tag, bool flag);
    // Gives the by-size node `node` the key `size`, `target` (`node` itself,
    // or a node that takes its place) ending up in the tree.
    void Resize(RangeTreeNode* node, RangeTreeNode* target, uint32_t size);

    static Chunk* FromSizeNode(RangeTreeNode* node)
    {
        return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(node) - sizeof(RangeTreeNode));
    }

    uint32_t m_Unit;
    IntrusiveTree<RangeTreeLinks> m_ByAddress;
    IntrusiveTree<RangeTreeLinks> m_BySize;
};

static_assert(MemChunkTree::GetNodeSize() == 40, "free chunks hold two 20-byte nodes");

} // namespace oxa
