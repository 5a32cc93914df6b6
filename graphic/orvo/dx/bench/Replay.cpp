// Replaying the compiled lists of 10,000 tasks through the device's caches
// against the same passes sent without them, as a back end that compares
// nothing would: every stage, sampler, blend and light value at every
// replay. Both sides call the same stand-in device with its call log off.
// The unit is one frame of 10,000 tasks.

#include <ReplayScene.h>

#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/d3d9/Lights.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/Configuration.h>
#include <orvo_api/Device.h>
#include <orvo_api/Module.h>

#include <RatioBenchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTasks = 10000;

void BM_Replay(benchmark::State& state)
{
    orvo_dx::standin::GetScript().logCalls = false;
    orvo_api::Init();
    orvo::Configuration* config = orvo::Configuration::InitSingleton();
    // Two stages here match the two that the peer's stage loop writes; change both together.
    config->caps.min_max.max_texture_blend_stages = 2;
    config->caps.min_max.max_texture_stages = 2;
    config->caps.texture.textureOp[orvo::TEXTUREOP_MODULATE] = true;
    void* window = nullptr;
    auto device = std::make_unique<orvo_api::Device>(nullptr);
    device->CreateDevice(&window, 640, 480, 0, 0, false);
    device->MakeCurrent();
    // Borrowed from the device's body: the peer and the log count below call it directly, going
    // round the caches.
    IDirect3DDevice9* const d3d = device->GetBody().device;

    oxa::RefPtr<orvo_dx::test::NullPrimitive> primitive(new orvo_dx::test::NullPrimitive);
    std::vector<oxa::RefPtr<orvo::CommandListImp>> tasks;
    tasks.reserve(kTasks);
    for (int task = 0; task < kTasks; ++task)
        tasks.push_back(orvo_dx::test::MakeReplayScene(primitive.Get()));

    // Every list goes through the same device, so whatever its caches hold after one task carries
    // over to the next, and from one frame to the next.
    auto ours = [&] {
        for (const auto& task : tasks)
            task->Execute(device.get());
    };
    const D3DMATRIX identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const D3DMATERIAL9 material{};
    const D3DLIGHT9 light{};
    const float constants[16] = {};
    // Each task sends 50 setting calls whatever the device already holds: 6 before the stage loop,
    // 2 x (11 + 1 + 6) = 36 in it, then 3 for constants, 4 for blending and 1 to switch the light
    // off. That is 500,000 a frame, besides 6 GetTransform calls a task.
    auto peer = [&] {
        for (int task = 0; task < kTasks; ++task) {
            d3d->SetLight(0, &light);
            d3d->LightEnable(0, TRUE);
            d3d->SetTransform(D3DTS_WORLD, &identity);
            d3d->SetTransform(D3DTS_TEXTURE0, &identity);
            d3d->SetMaterial(&material);
            d3d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80808080u);
            for (DWORD stage = 0; stage < 2; ++stage) {
                for (const auto type : {D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_COLORARG0, D3DTSS_COLOROP,
                                        D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2, D3DTSS_ALPHAARG0, D3DTSS_ALPHAOP,
                                        D3DTSS_RESULTARG, D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS})
                    d3d->SetTextureStageState(stage, type, 0);
                d3d->SetTexture(stage, nullptr);
                for (const auto type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_ADDRESSW, D3DSAMP_MAGFILTER,
                                        D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
                    d3d->SetSamplerState(stage, type, 0);
            }
            // The predefined constants are computed the same way on both sides.
            for (int entry = 0; entry < 2; ++entry) {
                D3DMATRIX world{};
                D3DMATRIX view{};
                D3DMATRIX projection{};
                d3d->GetTransform(D3DTS_WORLD, &world);
                d3d->GetTransform(D3DTS_VIEW, &view);
                d3d->GetTransform(D3DTS_PROJECTION, &projection);
                // The first entry builds world x view x projection in place. The second inverts
                // world and transforms row 3 of the view matrix by the result.
                if (entry == 0) {
                    D3DXMatrixMultiply(&world, &world, &view);
                    D3DXMatrixMultiply(&world, &world, &projection);
                } else {
                    D3DXMatrixInverse(&world, nullptr, &world);
                    const D3DXVECTOR3 eye{view.m[3][0], view.m[3][1], view.m[3][2]};
                    D3DXVECTOR4 point{};
                    D3DXVec3Transform(&point, &eye, &world);
                    // Neither result is sent to the device, since the constants below come from a
                    // fixed array. Without DoNotOptimize the compiler could drop the arithmetic.
                    benchmark::DoNotOptimize(point);
                }
                benchmark::DoNotOptimize(world);
            }
            // The last argument counts vectors of four floats, so the 4 sent from vertex register
            // 0 read all 16 floats of the array, and the next call goes on at register 4.
            d3d->SetPixelShaderConstantF(2, constants, 1);
            d3d->SetVertexShaderConstantF(0, constants, 4);
            d3d->SetVertexShaderConstantF(4, constants, 1);
            for (const auto blend : {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_BLENDOP})
                d3d->SetRenderState(blend, 1);
            d3d->LightEnable(0, FALSE);
        }
    };
    // Device calls of one frame after the first, through the caches.
    ours();
    // The replay just before this has filled the caches, so the logged one shows a repeated frame.
    // The log is cleared first to count that frame alone, then cleared and switched off again so
    // that logging adds nothing to the timed runs.
    orvo_dx::standin::GetScript().logCalls = true;
    d3d->ClearLog();
    ours();
    state.counters["calls_per_frame"] = static_cast<double>(d3d->GetLog().size());
    d3d->ClearLog();
    orvo_dx::standin::GetScript().logCalls = false;
    // The 8 commands a task are written in by hand, not counted from the lists, so this must
    // follow any change to the scene.
    state.counters["commands_per_frame"] = 8.0 * kTasks;

    // With 1.0 the cached replay may take no longer than the peer. No element count is passed,
    // which leaves a whole frame as the unit.
    oxa::bench::CompareWithPeer(state, 1.0, ours, peer);

    // Teardown runs against the order of setup: lists, device, configuration, module. Neither
    // lambda may be called after this point, as ours dereferences device.
    tasks.clear();
    device.reset();
    orvo::Configuration::ShutdownSingleton();
    orvo_api::Shutdown();
    orvo_dx::standin::Reset();
}

BENCHMARK(BM_Replay)->Name("Ratio/Replay/TenThousandTasks")->Iterations(3);

} // namespace
