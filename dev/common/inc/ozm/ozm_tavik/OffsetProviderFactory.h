#pragma once

#include <map>
#include <string>

namespace oxa {
class ParsedEntry;
}

namespace tavik {

class OffsetProvider;
class Resource;

// Makes offset providers by type name: "texture_aligned" and "interactive".
class OffsetProviderFactory {
public:
    using Creator = OffsetProvider* (*)();

    static OffsetProviderFactory* GetSingletonInstance();
    static void DestroySingletonInstance();

    // A new provider, or null when the type is not registered.
    OffsetProvider* Create(const char* type) const;
    void Register(const char* type, Creator creator);
    bool IsRegistered(const char* type) const;

    // The text loader of both provider types: the entry's parameter 2 names
    // a description file whose first section is named after the provider
    // type. Null, with a warning, when the file or the type is missing.
    static Resource* CreateResource(oxa::ParsedEntry* entry);

private:
    OffsetProviderFactory();

    std::map<std::string, Creator> m_Creators;
    static OffsetProviderFactory* ms_SingletonInstance;
};

} // namespace tavik
