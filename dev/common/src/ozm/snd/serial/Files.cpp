#include "../sound/Report.h"
#include "Fields.h"

#include <ozm_snd/Loader.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Project.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/SoundLoader.h>

#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/UnknownFormat.h>

#include <cstdio>
#include <memory>
#include <string>

namespace snd {
namespace {

constexpr const char* kSoundExtension = ".snd";
constexpr size_t kLongestPart = 255;

struct PathParts {
    std::string directory;
    std::string name;
    std::string extension;
};

// Directory up to and including the last "/", the name up to the last ".",
// the extension from it on.
PathParts SplitPath(const char* path)
{
    const std::string text(path ? path : "");
    PathParts parts;
    const size_t slash = text.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.directory = text.substr(0, nameStart);
    const size_t dot = text.rfind('.');
    const size_t nameEnd = dot == std::string::npos || dot < nameStart ? text.size() : dot;
    parts.name = text.substr(nameStart, nameEnd - nameStart);
    parts.extension = text.substr(nameEnd);
    if (parts.directory.size() > kLongestPart || parts.name.size() > kLongestPart ||
        parts.extension.size() > kLongestPart)
        throw oxa::Exception("This sound sequence path is too long!");
    return parts;
}

} // namespace

void SoundLoader::Load(const char* name)
{
    RegisterDescriptors();
    char path[512];
    std::snprintf(path, sizeof(path), "/sound/%s.snd", name ? name : "");
    if (oxa::FileManager::Instance().FileExists(path)) {
        // A file that cannot be read is reported and skipped, like a missing
        // one: the sounds of the other files still load. The sounds read
        // before the fault stay.
        try {
            oxa::FileArchive archive(ms_archive_version, Manager::ms_pathAlias, kSoundExtension);
            Loadable* root = Loadable::FromHandle(archive.Load(name));
            // The project only carries the sounds into the loader.
            delete root;
        } catch (const oxa::Exception& error) {
            ReportDataFault("Sound file %s cannot be read: %s\n", path, error.GetReason());
        } catch (const UnknownFormat&) {
            // Neither byte order's header: an empty or a text file.
            ReportDataFault("Sound file %s cannot be read: it is no binary resource file\n", path);
        }
    }
    m_Loaded = true;
}

void SoundLoader::Save(const char* name, uint16_t groupId)
{
    if (!m_Loaded)
        return;
    Project project(groupId);
    oxa::FileArchive archive(ms_archive_version, Manager::ms_pathAlias, kSoundExtension);
    archive.EnableScriptOutput(true);
    archive.SetResourceName(project.GetHandle(), name);
    archive.BeginSave();
    archive.Save(Project::GetStaticClassDescriptor(), project.GetHandle());
    archive.EndSave();
}

Sequence* Sequence::LoadFromFile(const char* path)
{
    RegisterDescriptors();
    const PathParts parts = SplitPath(path);
    oxa::FileArchive archive(SoundLoader::ms_archive_version, parts.directory.c_str(), parts.extension.c_str());
    Loadable* loaded = Loadable::FromHandle(archive.Load(parts.name.c_str()));
    Sequence* sequence = dynamic_cast<Sequence*>(loaded);
    if (!sequence)
        fields::RefuseClass(loaded, "snd::Sequence");
    return sequence;
}

void Sequence::SaveToFile(const char* path)
{
    const PathParts parts = SplitPath(path);
    oxa::FileArchive archive(SoundLoader::ms_archive_version, parts.directory.c_str(), parts.extension.c_str());
    archive.EnableScriptOutput(true);
    archive.SetResourceName(GetHandle(), parts.name.c_str());
    archive.BeginSave();
    archive.Save(GetStaticClassDescriptor(), GetHandle());
    archive.EndSave();
}

} // namespace snd
