#pragma once

#include <base/RefPtr.h>

namespace oxa {
class FileArchive;
} // namespace oxa

namespace VOLM {
class Animation;
}
namespace VOLMActor {
class ActorModel;
}

namespace tavik {

// Loads animations and actor models from archives; actor models get their
// geometry from the model's bundle (VolmGeometryLoad).
class VolmManager {

public:
    VolmManager(const VolmManager&) = delete;
    VolmManager& operator=(const VolmManager&) = delete;

    static VolmManager* GetSingletonInstance() { return ms_Instance ? ms_Instance : CreateSingletonInstance(); }
    static VolmManager* GetSingletonInstanceFast() { return ms_Instance; }
    static void DestroySingletonInstance();

    // The animation stored under `entry`; null, with a warning, when the
    // entry is missing or cannot be read.
    static oxa::RefPtr<VOLM::Animation> GetAnimation(oxa::FileArchive& archive, const char* entry);
    // The actor model stored under `entry`, its geometry loaded from its
    // bundle below the archive's root; null, with a warning, when the entry
    // is missing or cannot be read. A model whose geometry is incomplete is
    // kept, with a warning.
    static oxa::RefPtr<VOLMActor::ActorModel> GetActorModel(oxa::FileArchive& archive, const char* entry);

private:
    VolmManager() = default;
    ~VolmManager() = default;
    static VolmManager* CreateSingletonInstance();

    static VolmManager* ms_Instance;
};

} // namespace tavik
