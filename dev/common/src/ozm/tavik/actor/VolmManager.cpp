/*
 * Loads animations and actor models from a file archive and keeps the one manager instance. Both
 * getters go through LoadStored, which turns a missing file, a read error or a foreign format into
 * a warning and null. An actor model is then named after its entry and given its geometry, in that
 * order, because the geometry bundle is found by that name.
 */
#include <ozm_tavik/VolmGeometryLoad.h>
#include <ozm_tavik/VolmManager.h>

#include "core/Warning.h"

#include <volm/Animation.h>
#include <volm/AnimationDescriptor.h>
#include <volmactor/ActorManager.h>
#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelDescriptor.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/UnknownFormat.h>

#include <string>

namespace tavik {

VolmManager* VolmManager::ms_Instance = nullptr;

VolmManager* VolmManager::CreateSingletonInstance()
{
    if (!ms_Instance)
        ms_Instance = new VolmManager();
    return ms_Instance;
}

void VolmManager::DestroySingletonInstance()
{
    // Clearing the pointer lets a later CreateSingletonInstance build a new manager; destroying
    // when there is none does nothing.
    delete ms_Instance;
    ms_Instance = nullptr;
}

namespace {

// The object stored under `entry`, or null with a warning when the file is
// missing, cannot be read or holds another class than `T`'s, `descriptor`.
template <class T>
T* LoadStored(oxa::FileArchive& archive, const char* entry, const oxa::ClassDescriptor& descriptor, const char* what)
{
    // Entries come without the archive's extension, so it is added for the check; with the
    // extension ".bin", "hero/hero.mac" is looked for as "hero/hero.mac.bin" under the root. With
    // a null entry the path serves just the warning.
    const std::string path = std::string(archive.GetRoot()) + (entry ? entry : "") + archive.GetExtension();
    if (!entry || !oxa::FileManager::Instance().FileExists(path.c_str())) {
        TAVIK_WARNING("The %s \"%s\" does not exist.", what, path.c_str());
        return nullptr;
    }
    try {
        return static_cast<T*>(archive.Load(entry, descriptor));
    } catch (const oxa::Exception& error) {
        TAVIK_WARNING("The %s \"%s\" cannot be read: %s", what, path.c_str(),
                      error.GetReason() ? error.GetReason() : "");
        return nullptr;
    } catch (const UnknownFormat&) {
        TAVIK_WARNING("The %s \"%s\" is no archive file.", what, path.c_str());
        return nullptr;
    }
}

} // namespace

oxa::RefPtr<VOLM::Animation> VolmManager::GetAnimation(oxa::FileArchive& archive, const char* entry)
{
    return oxa::RefPtr<VOLM::Animation>(
        LoadStored<VOLM::Animation>(archive, entry, VOLM::AnimationDescriptor::Get(), "animation"));
}

oxa::RefPtr<VOLMActor::ActorModel> VolmManager::GetActorModel(oxa::FileArchive& archive, const char* entry)
{
    oxa::RefPtr<VOLMActor::ActorModel> model(LoadStored<VOLMActor::ActorModel>(
        archive, entry, *VOLMActor::ActorModelDescriptor::GetSingletonInstance(), "actor model"));
    if (!model)
        return model;
    // The geometry bundle is found from the model's file name.
    model->SetName(entry);
    // The loader lives for this call alone, so the bundle it mounts is let go on return. Missing
    // geometry costs a warning, and the model is returned all the same.
    VolmGeometryLoad load;
    VOLMActor::ActorManager* manager = VOLMActor::ActorManager::GetSingletonInstance();
    if (!model->GetGraphicObjectModels().empty() &&
        !manager->LoadActorModelGeometryImpl(&load, model.Get(), archive.GetRoot()))
        TAVIK_WARNING("The actor model \"%s\" lacks some of its geometry.", entry);
    return model;
}

} // namespace tavik
