// A whole frame through the engine (camera, render groups, compiled effects
// replayed on OpenGL) against OpenGL code written by hand drawing the same
// textured geometry with the same states. Both sides wait for OpenGL to
// finish, so the time is the frame's, not the queueing of it.

#include "../tests/support/FrameScene.h"
#include "support/platform/gl/RawFrame.h"
#include "support/platform/gl/RawUpload.h"

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_gl/Window.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <memory>

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

void Ratio_FrameThroughTheEngine(benchmark::State& state)
{
    gl_bench::ChooseHeadlessVideo();
    orvo::Init();
    {
        auto window = std::make_unique<orvo_gl::Window>("frame benchmark", kWidth, kHeight);
        oxa::RefPtr<orvo::Device> device =
            orvo::Device::Create(window->GetHandle(), kWidth, kHeight, kWidth, kHeight, false);
        {
            orvo_gl_test::FrameScene scene(device.Get());
            gl_bench::RawFrame raw(0xFF336699u, 0xFFFFFFFFu);
            scene.DrawFrame(); // compiles the effects
            oxa::bench::CompareWithPeer(
                state, 1.0 / 1.2,
                [&] {
                    scene.DrawFrame();
                    gl_bench::Finish();
                },
                [&] {
                    raw.Draw(kWidth, kHeight);
                    gl_bench::Finish();
                });
        }
        device.Reset();
    }
    orvo::Shutdown();
}
BENCHMARK(Ratio_FrameThroughTheEngine)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
