// A pass's push, apply and pop cycle over the thirteen render-state entries
// against a plain loop that sends every value to the device, as a back end
// without the cache would. Most values a pass pushes are the ones already in
// force, so the cache sends few of them. Both sides call the same stand-in
// device, with its call log off.

#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/Configuration.h>
#include <orvo_api/Device.h>
#include <orvo_api/Module.h>

#include <base/ColorPacked.h>

#include <RatioBenchmark.h>

#include <memory>

namespace {

void BM_PushPopApply(benchmark::State& state)
{
    orvo_dx::standin::GetScript().logCalls = false;
    orvo_api::Init();
    orvo::Configuration::InitSingleton();
    void* window = nullptr;
    auto device = std::make_unique<orvo_api::Device>(nullptr);
    device->CreateDevice(&window, 640, 480, 0, 0, false);
    device->MakeCurrent();
    orvo::RenderStateCache& cache = device->GetStateCache();
    IDirect3DDevice9* const d3d = device->GetBody().device;

    // One pass: every entry pushed, two of them to new values.
    auto ours = [&] {
        cache.Push<bool>(orvo::RENDERSTATE_ZENABLE, true);
        cache.Push<uint32_t>(orvo::RENDERSTATE_FILLMODE, orvo::FILLMODE_SOLID);
        cache.Push<bool>(orvo::RENDERSTATE_ZWRITEENABLE, false);
        cache.Push<uint8_t>(orvo::RENDERSTATE_ALPHAREF, 0);
        cache.Push<uint32_t>(orvo::RENDERSTATE_ALPHAFUNC, orvo::COMPAREFUNC_NOT_EQUAL);
        cache.Push<bool>(orvo::RENDERSTATE_STENCILENABLE, false);
        cache.Push<uint32_t>(orvo::RENDERSTATE_STENCILFAIL, orvo::STENCILOP_KEEP);
        cache.Push<uint32_t>(orvo::RENDERSTATE_STENCILPASS, orvo::STENCILOP_KEEP);
        cache.Push<uint32_t>(orvo::RENDERSTATE_STENCILFUNC, orvo::COMPAREFUNC_ALWAYS);
        cache.Push<oxa::ColorPacked>(orvo::RENDERSTATE_COLORWRITEMASK, oxa::ColorPacked(255, 255, 255, 255));
        cache.Push<uint32_t>(orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE);
        cache.Push<bool>(orvo::RENDERSTATE_LIGHTING, true);
        cache.Push<bool>(orvo::RENDERSTATE_ALPHATEST, true);
        cache.ApplyPending(device.get());
        cache.Pop<bool>(orvo::RENDERSTATE_ZENABLE);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_FILLMODE);
        cache.Pop<bool>(orvo::RENDERSTATE_ZWRITEENABLE);
        cache.Pop<uint8_t>(orvo::RENDERSTATE_ALPHAREF);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_ALPHAFUNC);
        cache.Pop<bool>(orvo::RENDERSTATE_STENCILENABLE);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_STENCILFAIL);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_STENCILPASS);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_STENCILFUNC);
        cache.Pop<oxa::ColorPacked>(orvo::RENDERSTATE_COLORWRITEMASK);
        cache.Pop<uint32_t>(orvo::RENDERSTATE_CULLMODE);
        cache.Pop<bool>(orvo::RENDERSTATE_LIGHTING);
        cache.Pop<bool>(orvo::RENDERSTATE_ALPHATEST);
        cache.ApplyPending(device.get());
    };
    // The same pass sending each value at its push and again at its pop.
    auto peer = [&] {
        static constexpr D3DRENDERSTATETYPE kStates[] = {
            D3DRS_ZENABLE,       D3DRS_FILLMODE,    D3DRS_ZWRITEENABLE, D3DRS_ALPHAREF,         D3DRS_ALPHAFUNC,
            D3DRS_STENCILENABLE, D3DRS_STENCILFAIL, D3DRS_STENCILPASS,  D3DRS_STENCILFUNC,      D3DRS_COLORWRITEENABLE,
            D3DRS_CULLMODE,      D3DRS_LIGHTING,    D3DRS_ALPHATESTENABLE,
        };
        static constexpr DWORD kPushed[] = {TRUE, D3DFILL_SOLID, FALSE, 0, D3DCMP_NOTEQUAL, FALSE, D3DSTENCILOP_KEEP,
                                            D3DSTENCILOP_KEEP, D3DCMP_ALWAYS, 0xF, D3DCULL_NONE, TRUE, TRUE};
        static constexpr DWORD kPopped[] = {TRUE, D3DFILL_SOLID, TRUE, 0, D3DCMP_NOTEQUAL, FALSE, D3DSTENCILOP_KEEP,
                                            D3DSTENCILOP_KEEP, D3DCMP_ALWAYS, 0xF, D3DCULL_CW, TRUE, TRUE};
        for (int index = 0; index < 13; ++index)
            d3d->SetRenderState(kStates[index], kPushed[index]);
        for (int index = 0; index < 13; ++index)
            d3d->SetRenderState(kStates[index], kPopped[index]);
    };
    oxa::bench::CompareWithPeer(state, 1.0, ours, peer);

    device.reset();
    orvo::Configuration::ShutdownSingleton();
    orvo_api::Shutdown();
    orvo_dx::standin::Reset();
}

BENCHMARK(BM_PushPopApply)->Name("Ratio/StateEntries/PushPopApply")->Iterations(20);

} // namespace
