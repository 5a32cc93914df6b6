#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace VOLMActor {

// The actor library's process-wide settings: its error category, the filter
// every actor element applies to the names it takes from a model, and an
// optional data folder mounted under DATA_ALIAS. Created on first use,
// destroyed at exit.
class ActorGlobals {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class oxa::SingletonCreator;

public:
    // The mount point of the data folder.
    static constexpr const char* DATA_ALIAS = "/DATA_VOLM/";

    // Creates the settings and registers the library's serialisable classes,
    // so that archives can re-create them before the first model loads. A
    // second call changes nothing.
    static void Init();
    // Nothing to undo: the settings live until exit.
    static void DeInit() {}

    static unsigned long GetErrorCategory();

    // The part of `in` after its last underscore, or all of it when it has
    // none: a bone exported as "Spine_L_Hand" is known as "Hand".
    static void FilterName(const oxa::BasicString& in, oxa::BasicString& out);

    // Mounts the folder under DATA_ALIAS and keeps it, with forward slashes
    // and no trailing slash. A folder that does not exist mounts nothing,
    // leaves an earlier mount in place and clears the path; an empty path
    // is stored as it is and mounts nothing.
    static void SetDataPath(const oxa::BasicString& path);
    // The data path, cleared first when its folder has gone.
    static const oxa::BasicString& GetDataPath();

    static ActorGlobals* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ActorGlobals* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ActorGlobals* CreateSingletonInstance();

private:
    ActorGlobals();
    ~ActorGlobals() = default;
    ActorGlobals(const ActorGlobals&) = delete;
    ActorGlobals& operator=(const ActorGlobals&) = delete;

    // The instance, or an exception when it cannot exist.
    static ActorGlobals& Instance();

    uint32_t m_ErrorCategory;
    oxa::BasicString m_DataPath;

    static ActorGlobals* ms_SingletonInstance;
};

} // namespace VOLMActor
