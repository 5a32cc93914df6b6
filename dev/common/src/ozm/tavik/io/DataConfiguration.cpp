#include <ozm_tavik/DataConfiguration.h>

#include "core/Warning.h"
#include "io/NativeUserFolders.h"

#include <ozm_base/BigFileDrive.h>
#include <ozm_base/Preference.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/PathObject.h>

#include <cstddef>

namespace tavik {
namespace {

constexpr const char* kSoundMount = "/sound/";
constexpr const char* kVideoMount = "/video/";
constexpr const char* kLocalisationMount = "/localisation/";
constexpr const char* kSaveMount = "/save/";
constexpr const char* kProgramMount = "/ozmdir/";
// The game's own folder among the player's data.
constexpr const char* kUserFolder = "vardane-iv/";
// The longest path a file operation takes, ending zero excluded.
constexpr size_t kLongestPath = oxa::PathObject::kPathSize - 1;
// The room a save folder keeps for the names of the files under it: the
// longest save name the save page takes, its extension, and the
// temporary file a save is written to first.
constexpr size_t kSaveNameRoom = 64;

// The preferences the data drive was last made from.
std::string& DataDriveSource()
{
    static std::string source;
    return source;
}

std::string DataDriveSourceOf(const ozm_base::Preference& preference)
{
    return std::string(preference.Get("platform.patch_dir", "")) + '\n' + preference.Get("platform.data_dir", "");
}

oxa::FileManager& Files()
{
    return oxa::FileManager::Instance();
}

// The folder a preference names, ending with "/". A relative one is taken
// from the working folder, as the player typed it there: a mount needs the
// whole path, and the folder stays the same whatever the working folder
// becomes later.
std::string AsFolder(const char* path)
{
    std::string folder = path ? path : "";
    if (!folder.empty() && folder.front() != '/') {
        char current[oxa::FileManager::kPathSize] = {};
        Files().GetCurrentDirectory(current, sizeof current);
        folder.insert(0, current);
    }
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // "/" alone is the system's root, which the game's own root does not
    // show: the mount of the system's root does.
    if (folder == "/")
        folder = Files().NativeToVirtual("/").c_str();
    return folder;
}

bool FolderExists(const std::string& folder)
{
    try {
        return Files().DirectoryExists(folder.c_str());
    } catch (const oxa::Exception&) {
        return false;
    }
}

bool FileExists(const std::string& file)
{
    try {
        return Files().FileExists(file.c_str());
    } catch (const oxa::Exception&) {
        return false;
    }
}

// Why a mount over a folder was not made, in words.
const char* MountFailure(oxa::FileManager::MountResultCodes result)
{
    switch (result) {
    case oxa::FileManager::MountAlreadyServed:
        return "the name is already served by another mount";
    case oxa::FileManager::MountTargetNotFound:
    case oxa::FileManager::PathNotResolved:
    case oxa::FileManager::MountNotFound:
        return "the folder lies under no mount";
    default:
        return "no mount could be made";
    }
}

// True, with the one line that names the limit, when the folder a
// preference names is longer than a path may be: a folder that long could
// hold no file the game opens, whether it exists or not.
bool TooLong(const std::string& folder, const char* key, const char* mount)
{
    if (folder.size() <= kLongestPath)
        return false;
    TAVIK_WARNING("The folder %s (%s) has %zu characters, and a path may have at most %zu; %s is not mounted",
                  folder.c_str(), key, folder.size(), kLongestPath, mount);
    return true;
}

// Mounts `mount` over the folder a preference names, or reports it.
void MountFolder(const ozm_base::Preference& preference, const char* key, const char* mount, const char* fallback)
{
    const std::string folder = AsFolder(preference.Get(key, fallback));
    Files().Unmount(mount);
    if (TooLong(folder, key, mount))
        return;
    if (!FolderExists(folder)) {
        TAVIK_WARNING("The folder %s (%s) does not exist; %s is not mounted", folder.c_str(), key, mount);
        return;
    }
    if (const auto result = Files().Mount(mount, folder.c_str()); result != oxa::FileManager::MountOk)
        TAVIK_WARNING("%s could not be mounted over %s (%s)", mount, folder.c_str(), MountFailure(result));
}

void MountSaveFolder(const ozm_base::Preference& preference)
{
    std::string folder;
    if (const char* configured = preference.Get("platform.save_dir", nullptr)) {
        folder = AsFolder(configured);
    } else {
        const std::string native = DataConfiguration::DefaultSaveFolder();
        if (native.empty()) {
            TAVIK_WARNING("No folder for the saved games: the system names no folder for the player's data "
                          "(platform.save_dir names one)");
            return;
        }
        folder = AsFolder(Files().NativeToVirtual(native.c_str()).c_str());
    }
    Files().Unmount(kSaveMount);
    if (TooLong(folder, "platform.save_dir", kSaveMount))
        return;
    // Mounted all the same: the options and the shorter names still fit.
    if (folder.size() + kSaveNameRoom > kLongestPath)
        TAVIK_WARNING("The save folder %s has %zu characters: a save's path may have at most %zu, which leaves "
                      "less than the %zu a save's name needs; saves may fail (platform.save_dir names a shorter folder)",
                      folder.c_str(), folder.size(), kLongestPath, kSaveNameRoom);
    try {
        if (!FolderExists(folder))
            Files().CreateDirectory(folder.c_str(), true);
    } catch (const oxa::Exception& error) {
        TAVIK_WARNING("The save folder %s could not be made: %s", folder.c_str(), error.GetReason());
    }
    if (!FolderExists(folder)) {
        TAVIK_WARNING("The folder %s does not exist; %s is not mounted", folder.c_str(), kSaveMount);
        return;
    }
    if (const auto result = Files().Mount(kSaveMount, folder.c_str()); result != oxa::FileManager::MountOk)
        TAVIK_WARNING("The save folder %s could not be mounted (%s); no game can be saved or loaded", folder.c_str(),
                      MountFailure(result));
}

} // namespace

oxa::RefPtr<io::VirtualDrive> DataConfiguration::ms_DataDrive;

const io::VirtualDrive* DataConfiguration::GetDataDrive()
{
    return ms_DataDrive.Get();
}

std::string DataConfiguration::DefaultSaveFolder()
{
    const std::string base = native::UserDataFolder();
    return base.empty() ? base : base + kUserFolder + "save/";
}

std::string DataConfiguration::DetectedConfigurationFile()
{
    const std::string base = native::UserDataFolder();
    if (base.empty())
        return base;
    return Files().NativeToVirtual((base + kUserFolder + "detect_config.dsc").c_str()).c_str();
}

bool DataConfiguration::MountDataDrive(const ozm_base::Preference& preference)
{
    Files().Unmount(kDataMount);
    Files().Unmount(kPatchMount);
    ms_DataDrive.Reset();
    DataDriveSource() = DataDriveSourceOf(preference);

    oxa::RefPtr<io::VirtualDrive> drive(new io::VirtualDrive());
    const std::string patch = AsFolder(preference.Get("platform.patch_dir", "/exedir/patch/"));
    if (FolderExists(patch) && Files().Mount(kPatchMount, patch.c_str()) == oxa::FileManager::MountOk)
        drive->AddFolder(kPatchMount);

    // The data is a folder, or a bundle named as the folder with ".ozmb".
    std::string data = preference.Get("platform.data_dir", "/exedir/data/");
    if (data.empty()) {
        TAVIK_WARNING("No game data: platform.data_dir names no folder (its value is empty)");
        Files().Unmount(kPatchMount);
        return false;
    }
    std::string bundle;
    if (data.size() > 5 && data.compare(data.size() - 5, 5, ".ozmb") == 0) {
        bundle = data;
    } else {
        data = AsFolder(data.c_str());
        bundle = data.substr(0, data.size() - 1) + ".ozmb";
    }
    if (TooLong(bundle != data ? data : bundle, "platform.data_dir", kDataMount)) {
        // Named: the drive stays empty.
    } else if (bundle != data && FolderExists(data)) {
        drive->AddFolder(data.c_str());
    } else if (FileExists(bundle)) {
        try {
            drive->AddDrive(oxa::RefPtr<oxa::DiskDrive>(ozm_base::BigFileDrive::Create(bundle.c_str())),
                            bundle.c_str());
        } catch (const oxa::Exception& error) {
            TAVIK_WARNING("The data bundle %s cannot be read: %s", bundle.c_str(), error.GetReason());
        }
    } else if (bundle != data && FileExists(data.substr(0, data.size() - 1))) {
        TAVIK_WARNING("No game data: %s is a file, not the data folder, and the bundle %s does not exist",
                      data.substr(0, data.size() - 1).c_str(), bundle.c_str());
    } else {
        TAVIK_WARNING("No game data: neither the folder %s nor the bundle %s exists", data.c_str(), bundle.c_str());
    }

    if (drive->GetLayerCount() == 0) {
        Files().Unmount(kPatchMount);
        return false;
    }
    if (Files().Mount(kDataMount, oxa::RefPtr<oxa::DiskDrive>(drive.Get())) != oxa::FileManager::MountOk) {
        TAVIK_WARNING("%s could not be mounted", kDataMount);
        Files().Unmount(kPatchMount);
        return false;
    }
    ms_DataDrive = drive;
    return true;
}

bool DataConfiguration::Mount(const ozm_base::Preference& preference)
{
    // Made again only when later preferences moved the data.
    if (DataDriveSourceOf(preference) != DataDriveSource())
        MountDataDrive(preference);
    // Without the data there is no game to play: nothing else is mounted
    // (the reason was reported when the data drive was looked for).
    if (!ms_DataDrive)
        return false;
    MountFolder(preference, "platform.sound_dir", kSoundMount, "/gamedata/sound/");
    MountFolder(preference, "platform.video_dir", kVideoMount, "/gamedata/video/");
    MountFolder(preference, "platform.localisation_dir", kLocalisationMount, "/gamedata/localisation/");
    MountSaveFolder(preference);
    Files().Unmount(kProgramMount);
    Files().Mount(kProgramMount, "/exedir/");
    return true;
}

void DataConfiguration::Unmount()
{
    for (const char* mount : {kProgramMount, kSaveMount, kLocalisationMount, kVideoMount, kSoundMount, kDataMount,
                              kPatchMount})
        Files().Unmount(mount);
    ms_DataDrive.Reset();
    DataDriveSource().clear();
}

} // namespace tavik
