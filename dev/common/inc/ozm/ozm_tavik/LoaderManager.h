#pragma once

#include <ozm_tavik/Prefetch.h>

#include <string>
#include <vector>

namespace tavik {

class Context;

// Loads contexts: their own data ("context.bin"), then the files of their
// list ("binarizer_loader.log") in order, then any entries the caller adds.
// One resource that fails to load is reported with its file and dropped;
// the context goes on loading.
class LoaderManager {
public:
    static constexpr const char* kListFileName = "binarizer_loader.log";
    static constexpr const char* kContextFileName = "context.bin";

    static LoaderManager* GetSingletonInstance();
    static LoaderManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Loads the context from its path; `extraEntries` are description
    // entries ("resource(type, name, ...)") loaded after the list.
    void LoadContext(Context* context, const std::vector<std::string>& extraEntries = {});
    // Unloads the context's resources and destroys it.
    void UnloadContext(Context* context);

    // The context being loaded, null otherwise.
    Context* GetLoadingContext() const { return m_LoadingContext; }

    // Makes the next context change deactivate the shared context too.
    void ForceNextSharedDeactivate(bool force) { m_ForceSharedDeactivate = force; }
    bool IsSharedDeactivateForced() const { return m_ForceSharedDeactivate; }

    prefetch::PrefetchManager& GetPrefetchManager() { return m_Prefetch; }

private:
    LoaderManager() = default;

    void ReadContextData(Context* context);

    static LoaderManager* ms_SingletonInstance;
    prefetch::PrefetchManager m_Prefetch;
    Context* m_LoadingContext = nullptr;
    bool m_ForceSharedDeactivate = false;
};

} // namespace tavik
