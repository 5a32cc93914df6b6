#pragma once

#include <ozm_tavik/VirtualDrive.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <string>

namespace ozm_base {
class Preference;
}

namespace tavik {

// Where the game's data and the player's files are, and their drives:
//   "/gamedata/"      the data drive: "/patch/" ("platform.patch_dir",
//                     "/exedir/patch/") when present, before the data
//                     ("platform.data_dir": the folder "/exedir/data/", or
//                     the bundle of the same name with ".ozmb");
//   "/sound/", "/video/", "/localisation/"  ("platform.sound_dir",
//                     "platform.video_dir", "platform.localisation_dir"),
//                     by default those folders of "/gamedata/";
//   "/save/"          ("platform.save_dir"), by default "vardane-iv/save/"
//                     under the user's data folder, made when missing;
//                     the detected configuration lies in "vardane-iv/";
//   "/ozmdir/"        the program's folder.
// A folder that does not exist is reported and left unmounted.
class DataConfiguration {
public:
    static constexpr const char* kDataMount = "/gamedata/";
    static constexpr const char* kPatchMount = "/patch/";

    // The data drive, null while none is mounted.
    static const io::VirtualDrive* GetDataDrive();

    // Mounts "/patch/" and "/gamedata/" alone, so that the data folder's own
    // preferences can be read before the rest is mounted.
    static bool MountDataDrive(const ozm_base::Preference& preference);
    // Mounts every drive above (the data drive again, as the preferences now
    // give it). False, with nothing mounted, when there is no game data.
    static bool Mount(const ozm_base::Preference& preference);
    // Removes every mount made here.
    static void Unmount();

    // The default save folder as a native path: "vardane-iv/save/" under the
    // player's data folder as the system names it; empty when it names none.
    static std::string DefaultSaveFolder();
    // The virtual path of what the program detected of the machine at its
    // start, "vardane-iv/detect_config.dsc" under the player's data folder:
    // nothing a start writes goes into the program's own folder. Empty when
    // the system names no such folder.
    static std::string DetectedConfigurationFile();

private:
    static oxa::RefPtr<io::VirtualDrive> ms_DataDrive;
};

} // namespace tavik
