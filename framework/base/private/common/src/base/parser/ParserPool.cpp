#include <base/InstanceManager.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/ParserPool.h>
#include <base/String.h>

#include <iterator>

namespace oxa {

ParserPool* ParserPool::ms_SingletonInstance = nullptr;

ParserPool* ParserPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParserPool>(); }

bool ParserPool::PathLess::operator()(const ParsedString& a, const ParsedString& b) const { return a < b; }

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
    ParsedFile* file = Parser::ParseFile(path);
    if (!file)
        return nullptr;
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
    auto found = pool->m_Files.find(file->GetIdentifier());
    if (found == pool->m_Files.end() || found->second != file)
        return;
    pool->m_Files.erase(found);
    delete file;
}

void ParserPool::ReleaseCachedFiles()
{
    ParserPool* pool = GetSingletonInstanceFast();
    if (!pool)
        return;
    Files files(std::move(pool->m_Files));
    pool->m_Files.clear();
    for (auto& [path, file] : files)
        delete file;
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
    return std::next(pool->m_Files.begin(), index)->second;
}

ParserPool::Iterator ParserPool::GetBegin() { return GetSingletonInstance()->m_Files.begin(); }

ParserPool::Iterator ParserPool::GetEnd() { return GetSingletonInstance()->m_Files.end(); }

} // namespace oxa
