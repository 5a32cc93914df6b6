#pragma once

// The library's services as logic objects of the test world's global
// context, made as the context's list would make them: the init file written
// into the world's data and read, then the object activated.

#include "world/World.h"

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>

#include <base/Loader.h>

#include <string>

namespace ai_logic_test {

inline ai::Ai& AddGlobalService(ai_test::World& world, ai::Ai* object, const char* name, const std::string& init)
{
    world.m_Data.WriteText(std::string("init/") + name + ".ai", init);
    oxa::Loader::ReleaseCachedFiles();
    tavik::Resource* resource = new ai::AiResource(object);
    resource->SetName(name);
    ai_test::World::Manager()->GetGlobalContext()->AddResource(resource);
    ai::InitStruct file(("/gamedata/init/" + std::string(name) + ".ai").c_str());
    object->OnLoadInitStruct(file);
    object->OnActivate();
    return *object;
}

template <class T>
T& MakeGlobalService(ai_test::World& world, const char* name, const std::string& init)
{
    return static_cast<T&>(AddGlobalService(world, new T(), name, init));
}

// A journal of `pages` pages in `pictures`; the init file's entries are
// read in their order.
inline std::string JournalInit(uint32_t pages, uint32_t compression = 50,
                               const std::string& pictures = "/save/journal/")
{
    return "m_journalWorld(u32, 6)\nm_journalZone(u32, 6)\nm_journalNode(u32, 111)\nm_nbrPicturePages(u32, " +
           std::to_string(pages) + ")\nm_compression(u32, " + std::to_string(compression) +
           ")\nm_pictureDirectory(string, " + pictures + ")\n";
}

} // namespace ai_logic_test
