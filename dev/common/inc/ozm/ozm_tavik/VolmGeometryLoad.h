#pragma once

#include <volmactor/GeometryLoad.h>

#include <base/ContainerAllocator.h>

#include <memory>

namespace tavik {

class BundleMount;

// The animated-actor library's loader of a model's geometry: the model's
// bundle is mounted at ms_volmMountedDirectory from OpenFile to ReleaseFile
// (or the loader's end), and each graphic object is the scene hierarchy
// stored under the model's prefix in it.
class VolmGeometryLoad : public VOLMActor::GeometryLoad {
public:
    static const char* const ms_volmMountedDirectory;

    VolmGeometryLoad();
    VolmGeometryLoad(const VolmGeometryLoad&) = delete;
    VolmGeometryLoad& operator=(const VolmGeometryLoad&) = delete;
    ~VolmGeometryLoad() override;

    // Mounts the bundle "<directory><base>/<base>.ozmb", where the base is
    // the file name up to its last "/" (the whole name without one). False,
    // with a warning and nothing mounted, when the bundle cannot be opened.
    bool OpenFile(const oxa::BasicString& fileName, const char* directory) override;
    // The object's hierarchy (its entry name in lower case), named with the
    // object's own case; null, with a warning, when the bundle lacks it or
    // holds something else. The caller owns the new object.
    VOLMActor::GeometricObject* GetObject(const oxa::BasicString& name) override;
    // Unmounts the bundle.
    void ReleaseFile() override;

    const oxa::BasicString& GetBundlePath() const { return m_BundlePath; }
    const oxa::BasicString& GetArchivePrefix() const { return m_ArchivePrefix; }
    // The extension of geometry files, ".orvo".
    static const oxa::BasicString& GetFileExt();

private:
    oxa::BasicString m_BundlePath;
    oxa::BasicString m_ArchivePrefix;
    std::unique_ptr<BundleMount> m_Mount;
};

} // namespace tavik
