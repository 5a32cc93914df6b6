#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/ParsedStringPool.h>

#include <cstring>

namespace oxa {

ParsedStringPool* ParsedStringPool::ms_SingletonInstance = nullptr;

ParsedStringPool* ParsedStringPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParsedStringPool>(); }

bool ParsedStringPool::TextLess::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

ParsedStringPool::~ParsedStringPool()
{
    // Texts still referenced at exit belong to trees that outlive the pool;
    // their strings stop touching the pool once it is gone (see Release).
    for (const auto& [text, entry] : m_Texts)
        FreeText(text, entry);
}

void ParsedStringPool::FreeText(const char* text, const Entry& entry)
{
    // A text the pool copied came from the general allocator. A caller's text
    // is freed only when an allocator of ours owns its block: a literal or a
    // static name handed in without copying must never reach an allocator.
    if (Allocator* owner = Allocator::GetOwner(text))
        owner->Free(text);
    else if (entry.m_Copied) {
        if (Allocator* general = Mem::GetGeneralAlloc())
            general->Free(text);
    }
}

const char* ParsedStringPool::Create(const char* text, bool copy)
{
    if (!text)
        return nullptr;
    ParsedStringPool* pool = GetSingletonInstance();
    if (!pool)
        return nullptr;
    auto found = pool->m_Texts.find(text);
    if (found != pool->m_Texts.end()) {
        ++found->second.m_Count;
        return found->first;
    }
    const char* stored = text;
    if (copy) {
        const std::size_t size = std::strlen(text) + 1;
        Allocator* general = Mem::GetGeneralAlloc();
        char* block = general && size <= 0xFFFFFFFFu ? static_cast<char*>(general->Malloc(static_cast<uint32_t>(size)))
                                                    : nullptr;
        if (!block)
            return nullptr;
        std::memcpy(block, text, size);
        stored = block;
    }
    try {
        pool->m_Texts.emplace(stored, Entry{1, copy});
    } catch (...) {
        if (copy)
            FreeText(stored, Entry{0, true});
        throw;
    }
    return stored;
}

const char* ParsedStringPool::Search(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return nullptr;
    auto found = pool->m_Texts.find(text);
    return found != pool->m_Texts.end() ? found->first : nullptr;
}

void ParsedStringPool::Release(const char* text)
{
    // After exit the pool is gone and has freed its texts already.
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return;
    auto found = pool->m_Texts.find(text);
    // Only the pooled copy itself is released: an equal text elsewhere is not
    // a reference of the pool.
    if (found == pool->m_Texts.end() || found->first != text)
        return;
    if (--found->second.m_Count == 0) {
        const Entry entry = found->second;
        pool->m_Texts.erase(found);
        FreeText(text, entry);
    }
}

uint32_t ParsedStringPool::GetReferenceCount(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return 0;
    auto found = pool->m_Texts.find(text);
    return found != pool->m_Texts.end() ? found->second.m_Count : 0;
}

} // namespace oxa
