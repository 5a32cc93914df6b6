/*
 * Joins several layers, each a mounted folder or another drive, into one read-only drive. A
 * request carries a path that is put to the layers in the order they were added. For opening and
 * existence checks the first layer that answers yes ends the search, while listings gather the
 * entries of all layers and let an earlier layer hide a later one's entry of the same name. Folder
 * layers go through the file manager with the folder's name put before the local path; drive
 * layers get a copy of the path that names their own drive.
 */
#include <ozm_tavik/VirtualDrive.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/PathObject.h>

#include <cstring>
#include <string>
#include <string_view>

namespace tavik::io {
namespace {

// A request with even one of these bits is refused before a layer is asked.
constexpr uint32_t kWriteFlags = oxa::File::WriteAccess | oxa::File::CreateNew | oxa::File::CreateAlways |
                                 oxa::File::OpenAlways | oxa::File::TruncateExisting | oxa::File::Append;

// The last component of a listed path, which names the entry.
std::string_view EntryName(const oxa::PathObject& entry)
{
    // The local path is preferred; the virtual path serves when the local one is empty. Trailing
    // slashes go first, so "maps/north/" gives "north" and not an empty name.
    std::string_view path = entry.GetLocalPath()[0] ? entry.GetLocalPath() : entry.GetVirtualPath();
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A folder layer's virtual path for a local path of this drive: the layer's
// folder and the local path. Every look-up asks for one per layer, so it is
// put together on the stack when it fits; a longer one keeps its whole
// length, for the file manager to refuse as it refuses any path too long.
class FolderPath {
public:
    // Joins without adding a separator, so `folder` must already end in "/", which AddFolder sees
    // to. The strict "<" keeps one byte free for the terminating zero, which the second memcpy
    // takes along by copying length + 1 bytes.
    FolderPath(std::string_view folder, const char* local)
    {
        const size_t length = std::strlen(local);
        if (folder.size() + length < sizeof m_Short) {
            std::memcpy(m_Short, folder.data(), folder.size());
            std::memcpy(m_Short + folder.size(), local, length + 1);
        } else {
            m_Long.assign(folder.data(), folder.size());
            m_Long += local;
        }
    }
    FolderPath(const FolderPath&) = delete;
    FolderPath& operator=(const FolderPath&) = delete;

    // An empty m_Long means the short form is in use: a path that went to m_Long has at least
    // sizeof m_Short characters. The pointer is good only while this object lives.
    const char* c_str() const { return m_Long.empty() ? m_Short : m_Long.c_str(); }

private:
    char m_Short[oxa::PathObject::kPathSize + 1];
    std::string m_Long;
};

} // namespace

// "data" and "data/" both become "data/"; null and the empty string become "/". Layers added
// earlier take precedence.
void VirtualDrive::AddFolder(const char* folder)
{
    Layer layer;
    layer.name = folder ? folder : "";
    if (layer.name.empty() || layer.name.back() != '/')
        layer.name += '/';
    m_Layers.push_back(layer);
}

void VirtualDrive::AddDrive(const oxa::RefPtr<oxa::DiskDrive>& drive, const char* name)
{
    // A layer without a drive is treated as a folder layer everywhere below, so a null drive must
    // not get into the list.
    if (!drive)
        return;
    Layer layer;
    layer.drive = drive;
    layer.name = name ? name : "";
    m_Layers.push_back(layer);
}

// Copies both path forms and swaps in the layer's drive, since the caller's path belongs to this
// drive and stays unchanged.
oxa::PathObject VirtualDrive::LayerPath(const Layer& layer, const oxa::PathObject& path)
{
    oxa::PathObject own;
    own.SetVirtualPath(path.GetVirtualPath());
    own.SetLocalPath(path.GetLocalPath());
    own.SetDrive(layer.drive);
    return own;
}

// An exception from the file manager counts as "not in this layer", so the search goes on; one
// raised by a drive layer reaches the caller.
bool VirtualDrive::LayerFileExists(const Layer& layer, const oxa::PathObject& path)
{
    if (layer.drive) {
        oxa::PathObject own = LayerPath(layer, path);
        return layer.drive->FileExists(own);
    }
    try {
        return oxa::FileManager::Instance().FileExists(FolderPath(layer.name, path.GetLocalPath()).c_str());
    } catch (const oxa::Exception&) {
        return false; // the folder is no longer mounted, or the path leaves it
    }
}

oxa::File* VirtualDrive::OpenFile(const oxa::PathObject& path, uint32_t flags)
{
    oxa::File* file = nullptr;
    // A plain miss comes back as false and becomes an exception here; a refused write flag has
    // already been raised inside the call.
    if (!OpenExistingFile(path, flags, file))
        throw oxa::FileNotFoundException("File not found", path, ErrorFileNotFound);
    return file;
}

// Returns false only when no layer has the file, and leaves it to the caller to decide whether
// that is an error.
bool VirtualDrive::OpenExistingFile(const oxa::PathObject& path, uint32_t flags, oxa::File*& file)
{
    if (flags & kWriteFlags)
        throw oxa::FileException("Access denied", path, ErrorAccessDenied);
    // Each layer is asked once: a folder layer through the file manager,
    // which opens the file where it finds it.
    for (const Layer& layer : m_Layers) {
        if (layer.drive) {
            oxa::PathObject own = LayerPath(layer, path);
            if (layer.drive->OpenExistingFile(own, flags, file))
                return true;
            continue;
        }
        // The try block covers just the fetching of the manager. An exception from the opening
        // itself passes to the caller, and no later layer is tried in its place.
        oxa::FileManager* manager = nullptr;
        try {
            manager = &oxa::FileManager::Instance();
        } catch (const oxa::Exception&) {
            continue; // no file manager any more: no folder layer holds the file
        }
        if (manager->OpenExistingFile(FolderPath(layer.name, path.GetLocalPath()).c_str(), flags, file))
            return true;
    }
    return false;
}

// Refused for every path, whether or not a layer holds the file.
void VirtualDrive::DeleteFile(const oxa::PathObject& path)
{
    throw oxa::FileException("Access denied", path, ErrorAccessDenied);
}

bool VirtualDrive::FileExists(const oxa::PathObject& path)
{
    for (const Layer& layer : m_Layers) {
        if (LayerFileExists(layer, path))
            return true;
    }
    return false;
}

bool VirtualDrive::DirectoryExists(const oxa::PathObject& path)
{
    for (const Layer& layer : m_Layers) {
        if (layer.drive) {
            oxa::PathObject own = LayerPath(layer, path);
            if (layer.drive->DirectoryExists(own))
                return true;
            continue;
        }
        try {
            if (oxa::FileManager::Instance().DirectoryExists(FolderPath(layer.name, path.GetLocalPath()).c_str()))
                return true;
        } catch (const oxa::Exception&) {
        }
    }
    return false;
}

// Two layers listing a, b and b, c give a, b, c, with b taken from the first. The result is
// collected in `joined` and appended to `out` at the end, so entries already in `out` hide
// nothing, and an exception from a drive layer leaves `out` as it was.
void VirtualDrive::JoinLists(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out, bool directories)
{
    oxa::List<oxa::PathObject> joined;
    for (const Layer& layer : m_Layers) {
        oxa::List<oxa::PathObject> listed;
        if (layer.drive) {
            oxa::PathObject own = LayerPath(layer, pattern);
            if (directories)
                layer.drive->GetDirectoryList(own, listed);
            else
                layer.drive->GetFileList(own, listed);
        } else {
            const FolderPath whole(layer.name, pattern.GetLocalPath());
            try {
                if (directories)
                    oxa::FileManager::Instance().GetDirectoryList(whole.c_str(), listed);
                else
                    oxa::FileManager::Instance().GetFileList(whole.c_str(), listed);
            } catch (const oxa::Exception&) {
                // Drops whatever this folder had listed so far and goes on with the next layer.
                continue;
            }
        }
        for (const oxa::PathObject& entry : listed) {
            bool hidden = false;
            // Names are compared exactly, letter case included, against everything kept so far;
            // the cost grows with the square of the number of entries.
            for (const oxa::PathObject& earlier : joined)
                hidden = hidden || EntryName(earlier) == EntryName(entry);
            if (!hidden)
                joined.push_back(entry);
        }
    }
    for (const oxa::PathObject& entry : joined)
        out.push_back(entry);
}

void VirtualDrive::GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    JoinLists(pattern, out, true);
}

void VirtualDrive::GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    JoinLists(pattern, out, false);
}

} // namespace tavik::io
