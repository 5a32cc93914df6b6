/*
 * Loads and unloads whole contexts. LoadContext marks the context as the one being loaded, reads
 * its own data file, names it from its identifier, then collects requests from the Autoloader and
 * from the extra entries and runs them in that order. Each request is guarded, so one that throws
 * is reported and the rest still run. Files cached on the way are released once the last request
 * is done.
 */
#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Guarded.h"
#include "core/Warning.h"

#include <base/File.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <memory>

namespace tavik {
namespace {

// Keeps the loading context set for the length of one load, whatever leaves it.
class LoadingScope {
public:
    // Sets both the manager's slot and the ResourceLoader's context, which CreateResource passes
    // to each resource it loads from a text entry.
    LoadingScope(Context*& slot, Context* context) : m_Slot(slot)
    {
        m_Slot = context;
        ResourceLoader::SetLoadingContext(context);
    }
    ~LoadingScope()
    {
        // Both go back to null, not to an earlier value, so one load must not be started inside
        // another.
        m_Slot = nullptr;
        ResourceLoader::SetLoadingContext(nullptr);
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    Context*& m_Slot;
};

void RunRequest(LoadingRequest& request, Context* context)
{
    std::string failure;
    if (!RunGuarded([&] { request.Load(context); }, failure))
        TAVIK_WARNING("\"%s\" failed to load (%s); it is dropped.", request.GetPath(), failure.c_str());
}

} // namespace

LoaderManager* LoaderManager::ms_SingletonInstance = nullptr;

LoaderManager* LoaderManager::GetSingletonInstance()
{
    if (!ms_SingletonInstance) {
        static LoaderManager instance;
        ms_SingletonInstance = &instance;
    }
    return ms_SingletonInstance;
}

void LoaderManager::ReadContextData(Context* context)
{
    const std::string path = std::string(context->GetPath()) + kContextFileName;
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    if (!files)
        return;
    std::string failure;
    const bool read = RunGuarded(
        [&] {
            // Opened where it is found, in one look-up: a node without the
            // file keeps its defaults without a word.
            oxa::File* file = nullptr;
            if (!files->OpenExistingFile(path.c_str(), oxa::File::ReadAccess | oxa::File::OpenExisting, file))
                return;
            oxa::InputFileStream stream(file);
            // Declared after the stream so that it is destroyed before the stream it reads from.
            std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
            // The class number leads the record and must be consumed before the context reads its
            // own fields. A wrong class returns normally, so only the warning in the lambda
            // appears.
            uint32_t classId = 0;
            reader->Serialize(classId);
            if (classId != Context::ResourceID()) {
                TAVIK_WARNING("\"%s\" holds class %" PRIu32 ", not a context; the node keeps its defaults.",
                              path.c_str(), classId);
                return;
            }
            context->Serialize(*reader);
        },
        failure);
    if (!read)
        TAVIK_WARNING("\"%s\" could not be read (%s); the node keeps its defaults.", path.c_str(), failure.c_str());
}

void LoaderManager::LoadContext(Context* context, const std::vector<std::string>& extraEntries)
{
    if (!context)
        return;
    // Must come before any request runs and last until all are done, since resources look to the
    // loading context while they load.
    LoadingScope scope(m_LoadingContext, context);
    ReadContextData(context);
    // The stored name never counts: a context is named by its identifier.
    context->SetName(Context::BuildName(context->Identifier()).c_str());

    std::vector<std::unique_ptr<LoadingRequest>> requests;
    const std::string listPath = std::string(context->GetPath()) + kListFileName;
    Autoloader::GetSingletonInstance()->BuildRequests(context->GetPath(), listPath.c_str(), requests);
    // Extra entries have no file of their own, so the context's path stands in for it in warnings
    // and as the source file.
    for (const std::string& entry : extraEntries)
        requests.push_back(std::make_unique<LoadingRequestEntry>(context->GetPath(), entry));
    for (const std::unique_ptr<LoadingRequest>& request : requests)
        RunRequest(*request, context);
    // Released only now, so that requests of the same context can share a cached file.
    ResourceLoader::ReleaseCachedFiles();
}

void LoaderManager::UnloadContext(Context* context)
{
    // Takes ownership: the context is deleted here, and the caller's pointer must not be used
    // afterwards.
    if (!context)
        return;
    context->Unload();
    delete context;
}

} // namespace tavik
