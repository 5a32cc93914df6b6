#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Exception.h>

namespace oxa {

class LoaderHandler;
class ParsedFile;
class ParsedNode;
class ParsedSection;
class SingletonCreator;

// The entry point for configuration files: parsed trees from the cache, and
// sections dispatched to the handlers registered under their identifiers.
// Unguarded: main thread only.
class Loader {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    class LoaderException : public Exception {
    protected:
        LoaderException() = default;
        // Appends to the message, cut at its size.
        void Append(const char* text);
    };

    class HandlerNotRegistered : public LoaderException {
    public:
        // Names the section and each of its ancestors up to the file.
        explicit HandlerNotRegistered(const ParsedNode* section);
    };

    class SectionNotFound : public LoaderException {
    public:
        explicit SectionNotFound(const char* request);
    };

    class InvalidRequest : public LoaderException {
    public:
        explicit InvalidRequest(const char* request);
    };

    static ParsedFile* GetFile(const char* path);
    static void ReleaseCachedFiles();
    static void ReleaseCachedFiles(ParsedFile* file);
    static void SetParsingComment(bool parsingComment);

    // What the handler registered under the section's identifier (matched in
    // full) returns; HandlerNotRegistered without one.
    static void* Load(ParsedSection* section, void* data);

    // Loads the section that a request "file^section path" names. A file
    // part without a leading "/" is taken from the current directory. A
    // missing file or section throws SectionNotFound, or, with ignoreMissing,
    // calls no handler and returns null.
    static void* Load(const char* request, void* data, bool ignoreMissing);

protected:
    friend class LoaderHandler;

    // Stores the handler under the caller's name pointer itself.
    static void Register(const char* name, LoaderHandler* handler);
    static void Unregister(const char* name, LoaderHandler* handler);
    LoaderHandler* GetHandler(const char* name) const;

private:
    friend class SingletonCreator;

    struct NameLess {
        bool operator()(const char* a, const char* b) const;
    };

    Loader() = default;
    ~Loader() = default;
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    static Loader* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static Loader* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static Loader* CreateSingletonInstance();

    Map<const char*, LoaderHandler*, NameLess> m_Handlers;

    static Loader* ms_SingletonInstance;
};

} // namespace oxa
