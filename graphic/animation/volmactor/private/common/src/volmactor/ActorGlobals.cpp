/*
 * Holds the library-wide state behind one singleton: the registered error category and the data
 * folder. Init touches this singleton and both descriptors so that they are created up front.
 * Setting the data path normalizes it, checks that the folder exists and mounts it under
 * DATA_ALIAS, while reading the path back checks the folder again.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelDescriptor.h>
#include <volmactor/SoundTableDescriptor.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/LibraryErrorCategory.h>
#include <base/Mem.h>

#include <algorithm>

namespace VOLMActor {

namespace {

// Whether the folder, given with a trailing slash, exists; its virtual form
// is written into `resolved`.
bool FolderExists(const oxa::BasicString& folder, char (&resolved)[256])
{
    oxa::FileManager::ResolveLocalPath(folder.c_str(), resolved, sizeof(resolved));
    return oxa::FileManager::Instance().DirectoryExists(resolved);
}

} // namespace

ActorGlobals* ActorGlobals::ms_SingletonInstance = nullptr;

ActorGlobals::ActorGlobals() : m_ErrorCategory(oxa::RegisterLibraryErrorCategory("Volm_Actor")) {}

ActorGlobals* ActorGlobals::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ActorGlobals, &oxa::Mem::GetGeneralAlloc>();
}

ActorGlobals& ActorGlobals::Instance()
{
    ActorGlobals* instance = GetSingletonInstance();
    if (!instance)
        throw oxa::MemoryException();
    return *instance;
}

void ActorGlobals::Init()
{
    GetSingletonInstance();
    ActorModelDescriptor::GetSingletonInstance();
    SoundTableDescriptor::GetSingletonInstance();
}

unsigned long ActorGlobals::GetErrorCategory()
{
    // Falls back to 0 when there is no singleton, where Instance() would throw.
    const ActorGlobals* globals = GetSingletonInstance();
    return globals ? globals->m_ErrorCategory : 0;
}

// Keeps what follows the last underscore: "hero_arm_hand" gives "hand", and a name ending in an
// underscore gives an empty string.
void ActorGlobals::FilterName(const oxa::BasicString& in, oxa::BasicString& out)
{
    const size_t underscore = in.rfind('_');
    if (underscore == oxa::BasicString::npos)
        out = in;
    else
        out = in.substr(underscore + 1);
}

void ActorGlobals::SetDataPath(const oxa::BasicString& path)
{
    ActorGlobals& globals = Instance();
    oxa::BasicString stored = path;
    std::replace(stored.begin(), stored.end(), '\\', '/');
    if (stored.empty()) {
        globals.m_DataPath.clear();
        return;
    }
    // "data\maps\" becomes folder "data/maps/", the form FolderExists expects, and stored
    // "data/maps", the form m_DataPath keeps.
    oxa::BasicString folder = stored;
    if (folder.back() != '/')
        folder += '/';
    else
        stored.pop_back();

    char resolved[256];
    if (!FolderExists(folder, resolved)) {
        globals.m_DataPath.clear();
        return;
    }
    oxa::FileManager& files = oxa::FileManager::Instance();
    // The alias is released first, so a second call moves it from the former folder to the new
    // one.
    files.Unmount(DATA_ALIAS);
    files.Mount(DATA_ALIAS, resolved);
    globals.m_DataPath = stored;
}

const oxa::BasicString& ActorGlobals::GetDataPath()
{
    ActorGlobals& globals = Instance();
    // A folder that has gone since SetDataPath empties the stored path, and callers then get an
    // empty string.
    if (!globals.m_DataPath.empty()) {
        char resolved[256];
        if (!FolderExists(globals.m_DataPath + '/', resolved))
            globals.m_DataPath.clear();
    }
    return globals.m_DataPath;
}

} // namespace VOLMActor
