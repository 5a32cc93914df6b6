// An actor model folder of a context, loaded as its listing entry
// "resource(volm_model, hero)" loads it: the model file, its geometry bundle
// (each of the model's graphic objects a hierarchy of it), and the clip and
// animation files of its "anim/" folder. A model that loads makes an actor,
// which animates and draws one frame. A file that cannot be read is
// reported and left out; anything else (a crash, a leak, a mount left
// behind) is a bug.
//
// Input: records of one file each, byte 0 the file (an index into kFiles),
// bytes 1-2 its length (little-endian, cut to what there is), then its
// bytes. A file named twice keeps the later bytes.

#include "FuzzSetup.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmGeometryLoad.h>
#include <ozm_tavik/VolmModel.h>

#include <volm/Globals.h>
#include <volmactor/Actor.h>
#include <volmactor/ActorGlobals.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The files of the model "hero", below the context's "anim/" folder.
constexpr const char* kFiles[] = {"hero/hero.mac.bin",        "hero/hero.ozmb",           "hero/anim/wave.mcl.bin",
                                  "hero/anim/wave.man.bin",   "hero/anim/walk.man.bin",   "hero/anim/walk.mcl.bin",
                                  "hero/anim/broken.man.bin", "hero/anim/broken.mcl.bin"};

const std::unique_ptr<oxa::ParsedFile>& Listing()
{
    static const std::string text = "resource(volm_model, hero)\n";
    static const std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "list.dsc"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoShader | kOrvoLoader | kNevraLoader, "actor-model-folder");
    static const bool animation = [] {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        return true;
    }();
    static_cast<void>(animation);
    if (!Accept(size))
        return 0;
    // Nothing of the last input stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(setup.Native() + "ctx", ignored);
    std::filesystem::create_directories(setup.Native() + "ctx/anim/hero/anim", ignored);
    ForEachFileRecord(data, size, [&](uint8_t pick, const uint8_t* bytes, size_t length) {
        setup.WriteFile(std::string("ctx/anim/") + kFiles[pick % std::size(kFiles)], bytes, length);
    });

    const oxa::RefPtr<orvo::Device> device(RecordingDevice());
    {
        tavik::Context context((setup.Virtual() + "ctx/").c_str());
        oxa::ParsedNode* node = Listing() ? Listing()->GetChild(0) : nullptr;
        if (!node || node->GetType() != oxa::ParsedNode::kEntry)
            __builtin_trap();
        tavik::VolmModel model;
        model.SetName("hero");
        bool loaded = false;
        Refusable([&] { loaded = model.Load(static_cast<oxa::ParsedEntry*>(node), &context); });
        if (loaded) {
            for (auto it = model.GetHolder().Begin(); it != model.GetHolder().End(); ++it)
                model.GetVolmAnimation(it->second ? it->second->GetName() : nullptr);
            tavik::VolmActor actor;
            actor.SetName("hero");
            actor.SetModel(&model);
            if (actor.CreateActor()) {
                actor.GetActor()->Animate(1.0f / 60.0f);
                actor.GetActor()->Draw();
            }
        }
    }
    // The geometry bundle is given back with the load.
    if (oxa::FileManager::Instance().Unmount(tavik::VolmGeometryLoad::ms_volmMountedDirectory) ==
        oxa::FileManager::MountOk)
        __builtin_trap();
    tavik::CCollisionManager::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    orvo_recording::Recorder::Get().Reset();
    return 0;
}
