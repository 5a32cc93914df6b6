/*
 * Turns a request such as "file^section" into a parsed section and passes it to the handler
 * registered under that section's identifier. Handlers enter the table in their constructor and
 * leave it in their destructor, so a section can be loaded only while its handler exists. Files
 * come from ParserPool; failures leave as exceptions whose message is built piece by piece.
 */
#include "FileParserSource.h"

#include <base/InstanceManager.h>
#include <base/Loader.h>
#include <base/LoaderHandler.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/ParsedStringPool.h>
#include <base/Parser.h>
#include <base/ParserPool.h>
#include <base/String.h>

#include <cstring>

namespace oxa {

Loader* Loader::ms_SingletonInstance = nullptr;

Loader* Loader::CreateSingletonInstance() { return SingletonCreator::CreateStatic<Loader>(); }

// Keys are compared by their text, so a lookup need not pass the pointer that was registered.
bool Loader::NameLess::operator()(const char* a, const char* b) const { return StringCompare(a, b) < 0; }

void Loader::LoaderException::Append(const char* text)
{
    // A null text adds nothing, so callers pass a null request or identifier unchecked.
    if (text)
        StringAppend(GetBegin(), text, GetSize(), GetSize());
}

Loader::HandlerNotRegistered::HandlerNotRegistered(const ParsedNode* section)
{
    // The chain runs from the section outwards to its root; a null section leaves the heading
    // alone.
    Append("No handler were registred for this section.\n\nSection:\n");
    // Once the message is full the rest of the chain would be cut anyway.
    for (const ParsedNode* node = section; node && std::strlen(GetReason()) < GetSize() - 1; node = node->GetParent()) {
        Append(" -> ");
        Append(node->GetIdentifier());
    }
}

Loader::SectionNotFound::SectionNotFound(const char* request)
{
    Append("The requested section cannot be found.\n\nRequest:\n");
    Append(request);
}

Loader::InvalidRequest::InvalidRequest(const char* request)
{
    Append("The requested section is invalid and cannot be searched.\n\nInvalid request:\n");
    Append(request);
}

ParsedFile* Loader::GetFile(const char* path) { return ParserPool::GetFile(path); }

void Loader::ReleaseCachedFiles() { ParserPool::ReleaseCachedFiles(); }

void Loader::ReleaseCachedFiles(ParsedFile* file) { ParserPool::ReleaseCachedFile(file); }

void Loader::SetParsingComment(bool parsingComment) { Parser::SetParsingComment(parsingComment); }

void Loader::Register(const char* name, LoaderHandler* handler)
{
    Loader* loader = GetSingletonInstance();
    if (!loader || !name)
        return;
    // The table keeps the caller's pointer: an older key of equal text goes.
    loader->m_Handlers.erase(name);
    // The latest registration wins: emplace would leave an existing entry untouched.
    loader->m_Handlers.emplace(name, handler);
}

void Loader::Unregister(const char* name, LoaderHandler* handler)
{
    Loader* loader = GetSingletonInstanceFast();
    if (!loader || !name)
        return;
    auto found = loader->m_Handlers.find(name);
    // If handler B has taken over A's name, destroying A must not remove B's entry.
    if (found != loader->m_Handlers.end() && found->second == handler)
        loader->m_Handlers.erase(found);
}

LoaderHandler* Loader::GetHandler(const char* name) const
{
    if (!name)
        return nullptr;
    auto found = m_Handlers.find(name);
    return found != m_Handlers.end() ? found->second : nullptr;
}

void* Loader::Load(ParsedSection* section, void* data)
{
    const Loader* loader = GetSingletonInstance();
    LoaderHandler* handler = loader && section ? loader->GetHandler(section->GetIdentifier()) : nullptr;
    if (!handler)
        throw HandlerNotRegistered(section);
    return handler->HandleSection(section, data);
}

// With "/a/b.txt^Mat:Wood" the path is "/a/b.txt" and "Mat:Wood" is searched in that file.
// ignoreMissing covers an absent file or section only; a request without '^' or a section without
// a handler still throws.
void* Loader::Load(const char* request, void* data, bool ignoreMissing)
{
    const char* caret = request ? std::strchr(request, '^') : nullptr;
    if (!caret)
        throw InvalidRequest(request);

    BasicString path;
    if (request[0] != '/') {
        char directory[256];
        GetCurrentVirtualDirectory(directory, sizeof directory);
        path = directory;
    }
    // Directory and request are joined as they stand, with no separator added: "/a/" and
    // "b.txt^Mat" give "/a/b.txt".
    path.append(request, static_cast<std::size_t>(caret - request));

    ParsedFile* file = ParserPool::GetFile(path.c_str());
    ParsedSection* section = file ? dynamic_cast<ParsedSection*>(file->FindChild(caret + 1)) : nullptr;
    if (!section) {
        if (ignoreMissing)
            return nullptr;
        throw SectionNotFound(request);
    }
    return Load(section, data);
}

// The table keeps m_Name itself as its key, so that text must outlive the registration.
LoaderHandler::LoaderHandler(const char* name) : m_Name(ParsedStringPool::Create(name, false))
{
    Loader::Register(m_Name, this);
}

LoaderHandler::~LoaderHandler() { Loader::Unregister(m_Name, this); }

} // namespace oxa
