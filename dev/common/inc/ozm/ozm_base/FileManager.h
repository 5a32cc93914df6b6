#pragma once

#include <base/AllocationOperators.h>
#include <base/InstanceManager.h>

namespace ozm_base {

// The game base library's file service.
class FileManager {
public:
    static FileManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static FileManager& Instance() { return *GetSingletonInstance(); }
    static FileManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Copies a file between two virtual paths of the base library's file
    // manager, replacing the destination, in 65536-byte chunks. A source that
    // delivers fewer bytes than its size, or a destination that takes fewer
    // than given, raises oxa::Exception and leaves the destination as it was
    // (the copy is written beside it and renamed over it when complete). The
    // file manager's own exceptions pass through.
    void CopyFile(const char* source, const char* destination);

private:
    friend class oxa::SingletonCreator;

    FileManager() = default;
    ~FileManager() = default;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    static FileManager* CreateSingletonInstance();

    static FileManager* ms_SingletonInstance;
};

} // namespace ozm_base
