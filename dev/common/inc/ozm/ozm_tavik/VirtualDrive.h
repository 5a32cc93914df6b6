#pragma once

#include <base/ContainerAllocator.h>
#include <base/DiskDrive.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace tavik::io {

// A read-only drive made of layers searched in order: the first layer that
// holds a file serves it, so a patch layer in front of the game data replaces
// single files of it. A layer is a virtual folder (read through the file
// manager, with its case-insensitive fallback) or a drive of its own (a
// bundle, read at the drive's local paths). Listings join every layer's, a
// name listed by an earlier layer hiding the same name of a later one.
class VirtualDrive : public oxa::DiskDrive {
public:
    VirtualDrive() = default;
    ~VirtualDrive() override = default;

    // `folder` is a virtual path ending with "/".
    void AddFolder(const char* folder);
    // `name` only describes the layer.
    void AddDrive(const oxa::RefPtr<oxa::DiskDrive>& drive, const char* name);

    uint32_t GetLayerCount() const { return static_cast<uint32_t>(m_Layers.size()); }
    // The folder of a folder layer, the name of a drive layer.
    const char* GetLayerName(uint32_t index) const { return m_Layers[index].name.c_str(); }

    // Writing is refused ("Access denied"): game data is never changed here.
    oxa::File* OpenFile(const oxa::PathObject& path, uint32_t flags) override;
    void DeleteFile(const oxa::PathObject& path) override;
    bool FileExists(const oxa::PathObject& path) override;
    bool OpenExistingFile(const oxa::PathObject& path, uint32_t flags, oxa::File*& file) override;
    bool DirectoryExists(const oxa::PathObject& path) override;
    void GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    void GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out) override;
    uint32_t CreateDirectory(const oxa::PathObject&) override { return 0; }
    uint32_t DeleteDirectory(const oxa::PathObject&) override { return 0; }

private:
    struct Layer {
        oxa::RefPtr<oxa::DiskDrive> drive; // null for a folder layer
        oxa::BasicString name;
    };

    // The layer's own path object for a local path of this drive.
    static oxa::PathObject LayerPath(const Layer& layer, const oxa::PathObject& path);
    static bool LayerFileExists(const Layer& layer, const oxa::PathObject& path);
    void JoinLists(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out, bool directories);

    oxa::Vector<Layer> m_Layers;
};

} // namespace tavik::io
