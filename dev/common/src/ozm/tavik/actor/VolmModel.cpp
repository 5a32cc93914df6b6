/*
 * Holds an actor model with its animations and clips, filled in one of two ways: Load reads loose
 * files from a context's folder, while Serialize reads or writes one binary record. Both ways of
 * reading end in AddAnimationClips, which makes a clip for each animation whose name no resource
 * holds yet. Clips live as child resources of the model, animations in a map by name. A missing
 * model makes Load fail, whereas an unreadable clip or animation is skipped with a warning.
 */
#include <ozm_tavik/Context.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmGeometryLoad.h>
#include <ozm_tavik/VolmManager.h>
#include <ozm_tavik/VolmModel.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>
#include <volmactor/ActorManager.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

const ozm_base::Class VolmClip::ms_class("tavik::VolmClip", &Resource::ms_class, 0, nullptr);
const ozm_base::Class VolmModel::ms_class("tavik::VolmModel", &Resource::ms_class, 0, nullptr);

VolmClip::VolmClip(const char* name, VOLM::Clip* clip) : m_Clip(clip)
{
    SetName(name);
}

namespace {

// The names of the files matching `pattern`, without their folder and
// without `suffix`, in name order.
std::vector<std::string> ListedNames(const std::string& pattern, const std::string& suffix)
{
    oxa::List<oxa::PathObject> files;
    oxa::FileManager::Instance().GetFileList(pattern.c_str(), files);
    std::vector<std::string> names;
    for (const oxa::PathObject& file : files) {
        std::string name = file.GetVirtualPath();
        if (const size_t slash = name.rfind('/'); slash != std::string::npos)
            name.erase(0, slash + 1);
        // A name must be longer than the suffix, so "walk.mcl.bin" gives "walk" and a file called
        // just ".mcl.bin" is passed over.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    // Sorting makes the order of adding independent of how the file manager lists the folder.
    std::sort(names.begin(), names.end());
    return names;
}

// The clip stored under `entry`, or null with a warning (the file holding
// no clip, or being no archive, too).
VOLM::Clip* LoadClip(oxa::FileArchive& archive, const std::string& entry)
{
    try {
        return static_cast<VOLM::Clip*>(archive.Load(entry.c_str(), VOLM::ClipDescriptor::Get()));
    } catch (const oxa::Exception& error) {
        TAVIK_WARNING("The clip \"%s%s\" cannot be read: %s", archive.GetRoot(), entry.c_str(),
                      error.GetReason() ? error.GetReason() : "");
        return nullptr;
    } catch (const UnknownFormat&) {
        TAVIK_WARNING("The clip \"%s%s\" is no archive file.", archive.GetRoot(), entry.c_str());
        return nullptr;
    }
}

} // namespace

VolmModel::VolmModel() = default;

VolmModel::~VolmModel() = default;

VOLM::Animation* VolmModel::GetVolmAnimation(const char* name) const
{
    const auto found = name ? m_Animations.find(name) : m_Animations.end();
    return found == m_Animations.end() ? nullptr : found->second.Get();
}

VolmClip* VolmModel::GetClipResource(const VOLM::Clip* clip) const
{
    if (!clip)
        return nullptr;
    // A linear walk over the held resources, comparing clip pointers and not names; the type check
    // before the cast passes over resources of other types.
    for (auto it = GetHolder().Begin(); it != GetHolder().End(); ++it) {
        auto* child = it->second && it->second->IsInstanceOf(VolmClip::GetStaticType())
                          ? static_cast<VolmClip*>(it->second)
                          : nullptr;
        if (child && child->GetClip() == clip)
            return child;
    }
    return nullptr;
}

VolmClip* VolmModel::AddClip(const char* name, VOLM::Clip* clip)
{
    auto child = std::make_unique<VolmClip>(name, clip);
    // The child is released to the holder once it is accepted; when refused, it is deleted as the
    // function returns null.
    if (AddResource(child.get()))
        return child.release();
    TAVIK_WARNING("The actor model \"%s\" cannot hold the clip \"%s\".", GetName(), name);
    return nullptr;
}

void VolmModel::AddAnimationClips()
{
    for (const auto& [name, animation] : m_Animations) {
        // A resource already present wins: with "walk.mcl" and "walk.man" the stored clip stays,
        // and "run.man" alone gets a created one. Clips loaded from files must therefore be added
        // before this runs.
        if (!GetHolder().FindResource(name.c_str()))
            AddClip(name.c_str(), VOLM::Clip::Create(0, animation.Get(), false));
    }
}

bool VolmModel::Load(oxa::ParsedEntry* entry, Context* context)
{
    const char* name = entry ? entry->GetParameter(1) : nullptr;
    if (!name || !*name || !context) {
        TAVIK_WARNING("An actor model entry names no model or is read outside a context.");
        return false;
    }
    // For the context path "ctx/" and the name "hero", the model entry is "hero/hero.mac" below
    // "ctx/anim/", and clips and animations are listed in "ctx/anim/hero/anim/". Listing needs the
    // full path, while loading takes entries relative to the archive's root.
    const std::string root = std::string(context->GetPath()) + "anim/";
    oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, root.c_str(), nullptr);
    m_Model = VolmManager::GetActorModel(archive, (std::string(name) + "/" + name + ".mac").c_str());
    if (!m_Model)
        return false;

    const std::string folder = root + name + "/anim/";
    std::vector<std::string> clipNames = ListedNames(folder + "*.mcl.bin", ".mcl.bin");
    for (const std::string& clipName : clipNames) {
        oxa::RefPtr<VOLM::Clip> clip(LoadClip(archive, std::string(name) + "/anim/" + clipName + ".mcl"));
        if (clip)
            AddClip(clipName.c_str(), clip.Get());
    }
    for (const std::string& animationName : ListedNames(folder + "*.man.bin", ".man.bin")) {
        oxa::RefPtr<VOLM::Animation> animation(
            VolmManager::GetAnimation(archive, (std::string(name) + "/anim/" + animationName + ".man").c_str()));
        if (animation)
            m_Animations[animationName] = animation;
    }
    AddAnimationClips();
    return true;
}

void VolmModel::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    serializer.SetVersion(VOLM::Globals::ANIMATION_FILE_VERSION);
    // Reading fills a fresh model; writing uses the one already held, so a model must be there
    // before a write.
    if (serializer.IsReading())
        m_Model = new VOLMActor::ActorModel();
    serializer.Begin();
    m_Model->Serialize(serializer);
    serializer.End();
    // This flag is written as false and ignored when read, but it has its place in the record, so
    // dropping it would shift what follows.
    bool unused = false;
    serializer.Serialize(unused);
    oxa::BasicString root(m_GeometryRoot);
    SerializeScrambledBlock(serializer, root);

    // When writing, this is the number of animations that follow; when reading, the value is
    // replaced by the stored one.
    uint32_t count = static_cast<uint32_t>(m_Animations.size());
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (const auto& [name, animation] : m_Animations) {
            oxa::BasicString stored(name.c_str());
            SerializeScrambledBlock(serializer, stored);
            serializer.Begin();
            animation->Serialize(serializer);
            serializer.End();
        }
        return;
    }
    // Each animation is read before the next is asked for, so a count
    // larger than the stream ends in the stream's exception.
    std::map<std::string, oxa::RefPtr<VOLM::Animation>> animations;
    for (uint32_t i = 0; i < count; ++i) {
        oxa::BasicString name;
        SerializeScrambledBlock(serializer, name);
        oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
        serializer.Begin();
        animation->Serialize(serializer);
        serializer.End();
        // A name stored twice keeps the last animation read.
        animations[name.c_str()] = animation;
    }
    // These members change after the loop, so an exception while reading animations leaves the old
    // map and geometry root in place; m_Model has already been replaced by then.
    m_Animations = std::move(animations);
    m_GeometryRoot = root;
    m_Model->SetName((std::string(GetName()) + ".mac").c_str());

    // The geometry and the clips of the animations follow the record.
    if (!m_Model->GetGraphicObjectModels().empty()) {
        VolmGeometryLoad load;
        if (!VOLMActor::ActorManager::GetSingletonInstance()->LoadActorModelGeometryImpl(&load, m_Model.Get(),
                                                                                         m_GeometryRoot.c_str()))
            TAVIK_WARNING("The actor model \"%s\" lacks some of its geometry.", GetName());
    }
    AddAnimationClips();
}

Resource* VolmModel::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<VolmModel>(serializer);
}

} // namespace tavik
