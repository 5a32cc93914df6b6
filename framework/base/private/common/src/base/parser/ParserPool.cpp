/*
 * Caches parsed trees by path in a singleton pool that owns them. GetFile parses a path on its
 * first request and then hands back the same pointer until a release call deletes the tree, so
 * callers must neither delete it nor use it past a release. Trees whose path starts with the kept
 * prefix survive ReleaseCachedFile and ReleaseCachedFiles, but not ReleaseCachedPath or the
 * destruction of the pool.
 */
#include <base/InstanceManager.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/ParserPool.h>
#include <base/String.h>

#include "common/src/base/file/NativePath.h"

#include <cstring>
#include <iterator>

namespace oxa {

ParserPool* ParserPool::ms_SingletonInstance = nullptr;

ParserPool* ParserPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParserPool>(); }

bool ParserPool::PathLess::operator()(const ParsedString& a, const ParsedString& b) const { return a < b; }

// The mixed overloads let a look-up compare a plain C string with the stored keys. They must give
// the same order as the overload for two ParsedStrings, or find would miss entries that are
// present.
bool ParserPool::PathLess::operator()(const ParsedString& a, const char* b) const
{
    return StringCompare(a.Get(), b) < 0;
}

bool ParserPool::PathLess::operator()(const char* a, const ParsedString& b) const
{
    return StringCompare(a, b.Get()) < 0;
}

ParserPool::~ParserPool()
{
    // Trees still cached at exit are destroyed with the cache; if the string
    // pool has gone first, their texts no longer touch it.
    for (auto& [path, file] : m_Files)
        delete file;
}

ParsedFile* ParserPool::GetFile(const char* path)
{
    ParserPool* pool = GetSingletonInstance();
    if (!pool || !path)
        return nullptr;
    auto found = pool->m_Files.find(path);
    if (found != pool->m_Files.end())
        return found->second;
    // A failed parse is not remembered, so the next request for the same path parses again.
    ParsedFile* file = Parser::ParseFile(path);
    if (!file)
        return nullptr;
    // Until the map holds the pointer nothing else owns the tree, so a throwing insertion has to
    // delete it here.
    try {
        pool->m_Files.emplace(ParsedString(file->GetIdentifier()), file);
    } catch (...) {
        delete file;
        throw;
    }
    return file;
}

void ParserPool::ReleaseCachedFile(ParsedFile* file)
{
    ParserPool* pool = GetSingletonInstanceFast();
    if (!pool || !file || !file->GetIdentifier())
        return;
    // A cached tree is keyed by its own path: one that is kept stays
    // without a look-up, which the loaders ask for after every file they
    // read.
    if (pool->Keeps(file->GetIdentifier()))
        return;
    // The entry must hold this very tree: another tree with the same path is left alone, and so is
    // the cached one.
    auto found = pool->m_Files.find(file->GetIdentifier());
    if (found == pool->m_Files.end() || found->second != file)
        return;
    pool->m_Files.erase(found);
    delete file;
}

void ParserPool::ReleaseCachedPath(const char* path)
{
    ParserPool* pool = GetSingletonInstanceFast();
    if (!pool || !path)
        return;
    // The trees leave the cache before any is destroyed, so that a
    // destructor that reaches the cache finds it consistent.
    Files released;
    for (auto it = pool->m_Files.begin(); it != pool->m_Files.end();) {
        // The post-increment moves the iterator on before its node is extracted, so the loop never
        // steps from a node that has left the map.
        if (native::EqualNoCase(it->first.Get(), path))
            released.insert(pool->m_Files.extract(it++));
        else
            ++it;
    }
    for (auto& [name, file] : released)
        delete file;
}

// Compares bytes from the start of the path, case included: the prefix "data/" keeps "data/a" but
// not "Data/a". An empty prefix keeps nothing.
bool ParserPool::Keeps(const char* path) const
{
    return !m_KeptPrefix.empty() && path && std::strncmp(path, m_KeptPrefix.c_str(), m_KeptPrefix.size()) == 0;
}

bool ParserPool::IsKept(const char* path)
{
    const ParserPool* pool = GetSingletonInstanceFast();
    return pool && pool->Keeps(path);
}

void ParserPool::ReleaseCachedFiles()
{
    ParserPool* pool = GetSingletonInstanceFast();
    if (!pool)
        return;
    Files released;
    if (pool->m_KeptPrefix.empty()) {
        released = std::move(pool->m_Files);
        // A moved-from container is only guaranteed to be valid, not empty, hence the explicit
        // clear.
        pool->m_Files.clear();
    } else {
        for (auto it = pool->m_Files.begin(); it != pool->m_Files.end();) {
            if (pool->Keeps(it->first.Get()))
                ++it;
            else
                released.insert(pool->m_Files.extract(it++));
        }
    }
    for (auto& [path, file] : released)
        delete file;
}

// Affects later releases only; trees already cached under the new prefix are kept from now on, and
// those under the former one lose that protection.
void ParserPool::KeepFilesUnder(const char* prefix)
{
    ParserPool* pool = GetSingletonInstance();
    if (pool)
        pool->m_KeptPrefix = prefix ? prefix : "";
}

uint32_t ParserPool::GetCachedFileCount()
{
    const ParserPool* pool = GetSingletonInstance();
    return pool ? static_cast<uint32_t>(pool->m_Files.size()) : 0;
}

ParsedRoot* ParserPool::GetCachedFile(uint32_t index)
{
    const ParserPool* pool = GetSingletonInstance();
    if (!pool || index >= pool->m_Files.size())
        return nullptr;
    // Walks index steps from the first entry, in key order. Adding or releasing a file can shift
    // the indices, so they hold only while the cache is unchanged.
    return std::next(pool->m_Files.begin(), index)->second;
}

ParserPool::Iterator ParserPool::GetBegin() { return GetSingletonInstance()->m_Files.begin(); }

ParserPool::Iterator ParserPool::GetEnd() { return GetSingletonInstance()->m_Files.end(); }

} // namespace oxa
