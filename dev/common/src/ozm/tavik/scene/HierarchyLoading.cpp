// The hierarchy loaders of NevraNodeResource: scene-graph hierarchies read
// through a file archive, from the context's folder or from an export
// bigfile mounted for the one load.

#include <ozm_tavik/NevraNodeResource.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "scene/HierarchyEntry.h"

#include <bigfile/DiskDrive_BigFile.h>
#include <nevra/Node.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/PathObject.h>

#include <string>

namespace tavik {
namespace {

// A bigfile mounted at the export mount point while it lives. A bigfile
// that cannot be opened, or a mount point already served, mounts nothing
// (and nothing is unmounted later: the mount is not ours).
class ExportMount {
public:
    explicit ExportMount(const std::string& bundle)
    {
        oxa::RefPtr<oxa::DiskDrive> drive;
        try {
            drive = oxa::DiskDrive_BigFile::Create(bundle.c_str());
        } catch (const oxa::Exception& error) {
            TAVIK_WARNING("The export bigfile \"%s\" cannot be opened (%s); no hierarchy is loaded from it.",
                          bundle.c_str(), error.GetReason());
            return;
        }
        const auto result = oxa::FileManager::Instance().Mount(NevraNodeResource::kExportMountPoint, drive);
        if (result != oxa::FileManager::MountOk) {
            TAVIK_WARNING("The export bigfile \"%s\" cannot be mounted at \"%s\" (code %d).", bundle.c_str(),
                          NevraNodeResource::kExportMountPoint, static_cast<int>(result));
            return;
        }
        m_Mounted = true;
    }
    ~ExportMount()
    {
        if (m_Mounted)
            oxa::FileManager::Instance().Unmount(NevraNodeResource::kExportMountPoint);
    }
    ExportMount(const ExportMount&) = delete;
    ExportMount& operator=(const ExportMount&) = delete;

    bool IsMounted() const { return m_Mounted; }

private:
    bool m_Mounted = false;
};

std::string Text(const char* text)
{
    return text ? text : "";
}

// The folder of the context being loaded, up to and including its last
// "/"; false when no context is loading.
bool LoadingContextDirectory(std::string& directory)
{
    const Context* context = ResourceLoader::GetLoadingContext();
    if (!context)
        return false;
    directory = Text(context->GetPath());
    const size_t slash = directory.rfind('/');
    directory.erase(slash == std::string::npos ? 0 : slash + 1);
    return true;
}

} // namespace

// The scene node stored under `entry` in the archive at `root`; null, with
// a warning, when the entry is missing or holds something else. A corrupt
// entry raises the archive's exception.
oxa::RefPtr<nevra::Node> LoadHierarchyEntry(const std::string& root, const std::string& entry)
{
    oxa::FileArchive archive(NevraNodeResource::ARCHIVE_DEFAULT_VERSION, root.c_str(), nullptr);
    const std::string path = root + entry + archive.GetExtension();
    // The file manager cuts longer paths, which could name another file.
    if (path.size() >= oxa::PathObject::kPathSize) {
        TAVIK_WARNING("The hierarchy path \"%s\" is too long; it is not loaded.", path.c_str());
        return nullptr;
    }
    if (!oxa::FileManager::Instance().FileExists(path.c_str())) {
        TAVIK_WARNING("The hierarchy \"%s\" does not exist.", path.c_str());
        return nullptr;
    }
    oxa::RefPtr<orvo::Resource> loaded(orvo_loader::ToResource(archive.Load(entry.c_str())));
    oxa::RefPtr<nevra::Node> node(dynamic_cast<nevra::Node*>(loaded.Get()));
    if (!node)
        TAVIK_WARNING("The hierarchy \"%s\" holds no scene node.", path.c_str());
    return node;
}

namespace {

oxa::RefPtr<nevra::Node> LoadMountedEntry(const std::string& bundle, const std::string& entry)
{
    const ExportMount mount(bundle);
    if (!mount.IsMounted())
        return nullptr;
    return LoadHierarchyEntry(NevraNodeResource::kExportMountPoint, entry);
}

} // namespace

oxa::RefPtr<nevra::Node> NevraNodeResource::LoadFromArchive(oxa::ParsedRoot*, const char* name, const char* subfolder)
{
    std::string directory;
    if (!LoadingContextDirectory(directory)) {
        TAVIK_WARNING("The hierarchy \"%s\" is loaded outside a context's loading.", Text(name).c_str());
        return nullptr;
    }
    return LoadHierarchyEntry(directory + Text(subfolder), Text(name));
}

oxa::RefPtr<nevra::Node> NevraNodeResource::LoadFromBigFile(oxa::ParsedRoot*, const char* name, const char* subfolder)
{
    std::string directory;
    if (!LoadingContextDirectory(directory)) {
        TAVIK_WARNING("The hierarchy \"%s\" is loaded outside a context's loading.", Text(name).c_str());
        return nullptr;
    }
    return LoadMountedEntry(directory + Text(subfolder) + Text(name), "notshared/" + Text(name) + "/root");
}

oxa::RefPtr<nevra::Node> NevraNodeResource::LoadFromBigFileMultiExport(oxa::ParsedRoot*, const char* name,
                                                                       const char* file)
{
    std::string directory;
    if (!LoadingContextDirectory(directory)) {
        TAVIK_WARNING("The hierarchy \"%s\" is loaded outside a context's loading.", Text(name).c_str());
        return nullptr;
    }
    return LoadMountedEntry(directory + "graphic/" + Text(name),
                            "notshared/" + Text(name) + "/hierarchy/" + Text(file));
}

oxa::RefPtr<nevra::Node> NevraNodeResource::CreateFromBigFile(const char* bundle, const char* name)
{
    const std::string entry = "notshared/" + Text(name) + "/hierarchy/" + Text(name);
    // A cut name would load another entry than the one asked for.
    if (entry.size() > kMaxEntryNameLength) {
        TAVIK_WARNING("The hierarchy name \"%s\" is too long for an export entry; it is not loaded.",
                      Text(name).c_str());
        return nullptr;
    }
    return LoadMountedEntry(Text(bundle), entry);
}

} // namespace tavik
