// Arbitrary particle-system records (what follows the class identifier of a
// class-29 file, behind the stream's byte-order header), forces and steady
// states included. What reads is then used as the logic would: started, run
// for a few frames, stopped, cloned and reset. Systems asking for more
// particles than a fuzzing run can hold are only read.

#include "FuzzSetup.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/PSGeometryRendererColorSetter.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include <selk/ParticleSystem.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kLargestRunnableSystem = 4096;

void Frames(uint32_t count)
{
    for (uint32_t frame = 1; frame <= count; ++frame)
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(40, frame);
}

void Use(tavik::ParticleSystemBase& system)
{
    const selk::ParticleSystem* selkSystem = system.GetSelkBaseParticleSystem();
    if (!selkSystem || selkSystem->GetMaxPartCount() > kLargestRunnableSystem)
        return;
    system.Activate();
    system.Start();
    Frames(3);
    system.Stop();
    std::unique_ptr<tavik::ParticleSystemBase> clone(system.Clone("clone"));
    if (clone) {
        clone->Start();
        Frames(2);
    }
    system.LoadState("sparks.state");
    system.Reset();
    system.Deactivate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo | tavik_fuzz::kNevra | tavik_fuzz::kOrvoShader |
                                         tavik_fuzz::kOrvoLoader | tavik_fuzz::kNevraLoader);
    static const bool effects = [] {
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
        return true;
    }();
    static_cast<void>(effects);
    if (!tavik_fuzz::Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = tavik_fuzz::RecordingDevice();
    std::unique_ptr<tavik::Resource> resource(
        tavik_fuzz::ReadRecord(tavik::ParticleSystemBase::ResourceID(), data, size));
    if (resource && resource->IsInstanceOf(tavik::ParticleSystemBase::GetStaticType()))
        Use(static_cast<tavik::ParticleSystemBase&>(*resource));
    resource.reset();
    // Nothing of one input may outlive it.
    if (!selk::ParticleSystemManager::GetInstance()->GetParticleSystems().empty() ||
        !selk::ParticleSystemManager::GetInstance()->GetForces().empty())
        __builtin_trap();
    tavik::Engine::DestroySingletonInstance();
    return 0;
}
