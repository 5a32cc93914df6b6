#pragma once

#include <test_support/TempFolder.h>

#include <ozm_snd/Manager.h>

#include <base/FileManager.h>
#include <base/Loader.h>

namespace snd_test {

// A folder of the test's own mounted as "/sound/" while it lives, with the
// cache of parsed configurations emptied on the way in and out, so that each
// test reads its own sound configuration.
class SoundFolder : public oxa::test::TempFolder {
public:
    explicit SoundFolder(const char* tag = "ozm-snd") : oxa::test::TempFolder(tag)
    {
        oxa::Loader::ReleaseCachedFiles();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount(snd::Manager::ms_pathAlias);
        m_Mounted = files.Mount(snd::Manager::ms_pathAlias, Virtual().c_str()) == oxa::FileManager::MountOk;
    }
    ~SoundFolder()
    {
        oxa::Loader::ReleaseCachedFiles();
        if (m_Mounted)
            oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
    }

    bool IsMounted() const { return m_Mounted; }

private:
    bool m_Mounted = false;
};

} // namespace snd_test
