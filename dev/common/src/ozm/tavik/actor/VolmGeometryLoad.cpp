/*
 * Supplies an actor model's geometry from a bundle file. OpenFile works out the bundle's path and
 * the folder inside it and mounts it at a fixed place, GetObject reads named nodes from there, and
 * ReleaseFile gives the mount up. GetObject returns null until an open has succeeded, and an
 * oxa::Exception from reading an entry ends in a warning and null.
 */
#include <ozm_tavik/VolmGeometricObject.h>
#include <ozm_tavik/VolmGeometryLoad.h>

#include "core/Warning.h"
#include "resource/BundleMount.h"
#include "scene/HierarchyEntry.h"

#include <nevra/Node.h>

#include <base/Exception.h>

#include <cctype>
#include <string>

namespace tavik {

const char* const VolmGeometryLoad::ms_volmMountedDirectory = "/volm_geometry/";

VolmGeometryLoad::VolmGeometryLoad() = default;

VolmGeometryLoad::~VolmGeometryLoad() = default;

const oxa::BasicString& VolmGeometryLoad::GetFileExt()
{
    static const oxa::BasicString extension(".orvo");
    return extension;
}

bool VolmGeometryLoad::OpenFile(const oxa::BasicString& fileName, const char* directory)
{
    const std::string name(fileName.c_str());
    // The text before the last slash names both the bundle and the folder it lies in:
    // "hero/hero.mac" under "geo/" gives "geo/hero/hero.ozmb" and the prefix "notshared/hero/". A
    // name without a slash is used whole.
    const size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(0, slash);
    m_BundlePath = (std::string(directory ? directory : "") + base + "/" + base + ".ozmb").c_str();
    m_ArchivePrefix = ("notshared/" + base + "/").c_str();

    // A second open without a release gives the first bundle's mount back
    // before the new one takes the mount point.
    m_Mount.reset();
    auto mount = std::make_unique<BundleMount>(m_BundlePath.c_str(), ms_volmMountedDirectory);
    if (!mount->IsMounted()) {
        TAVIK_WARNING("The actor geometry bundle \"%s\" cannot be opened%s%s; the model gets no geometry.",
                      m_BundlePath.c_str(), mount->Reason().empty() ? "" : ": ", mount->Reason().c_str());
        return false;
    }
    m_Mount = std::move(mount);
    return true;
}

VOLMActor::GeometricObject* VolmGeometryLoad::GetObject(const oxa::BasicString& name)
{
    if (!m_Mount)
        return nullptr;
    std::string entry = std::string(m_ArchivePrefix.c_str()) + "hierarchy/" + name.c_str();
    // The whole entry is lowered, prefix included, while the node below is named with the caller's
    // spelling. The inner cast is needed because tolower takes no negative character values.
    for (char& c : entry)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    oxa::RefPtr<nevra::Node> node;
    try {
        node = LoadHierarchyEntry(ms_volmMountedDirectory, entry);
    } catch (const oxa::Exception& error) {
        TAVIK_WARNING("The actor geometry \"%s\" of \"%s\" cannot be read: %s", entry.c_str(), m_BundlePath.c_str(),
                      error.GetReason() ? error.GetReason() : "");
        return nullptr;
    }
    if (!node)
        return nullptr;
    node->SetName(name.c_str());
    return new VolmGeometricObject(node.Get());
}

void VolmGeometryLoad::ReleaseFile()
{
    m_Mount.reset();
}

} // namespace tavik
