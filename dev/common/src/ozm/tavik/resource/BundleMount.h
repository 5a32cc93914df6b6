#pragma once

#include <ozm_base/BigFileDrive.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <string>

namespace tavik {

// A bundle mounted at a virtual folder for as long as the object lives, so
// that the folder is unmounted whichever way the reading ends. A bundle that
// cannot be opened mounts nothing (and a null drive is never mounted); the
// reason, when the bundle reader gave one, is kept.
class BundleMount {
public:
    BundleMount(const char* bundle, const char* mountPoint) : m_MountPoint(mountPoint)
    {
        try {
            oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::BigFileDrive::Create(bundle));
            m_Mounted = drive && oxa::FileManager::Instance().Mount(mountPoint, drive) == oxa::FileManager::MountOk;
        } catch (const oxa::Exception& error) {
            m_Reason = error.GetReason() ? error.GetReason() : "";
            m_Mounted = false;
        }
    }
    ~BundleMount()
    {
        if (m_Mounted)
            oxa::FileManager::Instance().Unmount(m_MountPoint.c_str());
    }
    BundleMount(const BundleMount&) = delete;
    BundleMount& operator=(const BundleMount&) = delete;
    bool IsMounted() const { return m_Mounted; }
    const std::string& Reason() const { return m_Reason; }

private:
    std::string m_MountPoint;
    std::string m_Reason;
    bool m_Mounted = false;
};

} // namespace tavik
