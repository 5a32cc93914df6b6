#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {

class SingletonCreator;

// The pool of interned configuration texts. Every text of a parsed tree lives
// here once, however often the configuration repeats it, with a count of the
// references held on it. Unguarded: used from the main thread only.
class ParsedStringPool {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Returns the pooled text equal to `text` with one more reference on it.
    // A new text is stored as a copy when `copy` is true; otherwise the caller's
    // text itself is stored and must live as long as its entry.
    static const char* Create(const char* text, bool copy);

    // The pooled text equal to `text`, or null; no count changes.
    static const char* Search(const char* text);

    // Drops one reference on a pooled text; the last one removes the entry and
    // frees the text. Null and texts that are not pooled are ignored.
    static void Release(const char* text);

    // The number of references held on a pooled text (0 when not pooled).
    static uint32_t GetReferenceCount(const char* text);

private:
    friend class SingletonCreator;

    // Bytes compared as unsigned values, the terminating zero included.
    struct TextLess {
        bool operator()(const char* a, const char* b) const;
    };

    struct Entry {
        uint32_t m_Count;
        // True when the pool allocated the stored text itself.
        bool m_Copied;
    };

    ParsedStringPool() = default;
    ~ParsedStringPool();
    ParsedStringPool(const ParsedStringPool&) = delete;
    ParsedStringPool& operator=(const ParsedStringPool&) = delete;

    static ParsedStringPool* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ParsedStringPool* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ParsedStringPool* CreateSingletonInstance();

    static void FreeText(const char* text, const Entry& entry);

    Map<const char*, Entry, TextLess> m_Texts;

    static ParsedStringPool* ms_SingletonInstance;
};

} // namespace oxa
