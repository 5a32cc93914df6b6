#pragma once

// The framework's render module started on the OpenGL back end over SDL's
// headless driver (llvmpipe, no display needed), for benchmarks that measure
// inside a live device: the application runs one frame, measures in it and
// closes.

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>

#include <orvo_app/Application.h>

#include <benchmark/benchmark.h>

#include <RatioBenchmark.h>

#include <cstdlib>

namespace tavik_bench {

class BenchApplication : public orvo_app::Application {
public:
    BenchApplication(const char* name, benchmark::State& state)
        : orvo_app::Application(name, 800, 600, 32, false), m_State(state)
    {
    }

    void OnDeviceResize() override {}
    bool OnInitDeviceIndependent() override { return Module().InitDeviceIndependent(); }
    bool OnInitDeviceDependent() override { return Module().InitDeviceDependent(GetDevice()); }
    bool OnShutdownDeviceDependent() override
    {
        Release();
        return Module().DeInitDeviceDependent();
    }
    bool OnShutdownDeviceIndependent() override { return Module().DeInitDeviceIndependent(); }

    void OnDeviceRenderOneFrame() override
    {
        if (!m_Measured) {
            m_Measured = true;
            Measure();
        }
        RequestClose();
    }

    // Runs an application of the class through its one frame, then lets
    // the singletons it started go.
    template <class Application>
    static void Run(benchmark::State& state)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        {
            Application application(state);
            application.SetRunning(true);
            application.NativeOnRun();
        }
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
    }

protected:
    static tavik::OrvoModuleBase& Module() { return *tavik::OrvoModuleBase::GetSingletonInstance(); }

    // Builds the scene and reports the benchmark's counters, inside the
    // first frame.
    virtual void Measure() = 0;
    // Lets go of whatever holds device resources, before the device goes.
    virtual void Release() {}

    // Times the module's whole frame against the bare frame (begin, clear,
    // scene, full-viewport pass, end and swap): what the frame adds is its
    // post-processing.
    void CompareWithBareFrame(double target)
    {
        tavik::OrvoModuleBase& module = Module();
        orvo::Device* device = GetDevice();
        oxa::Frustum frustum = tavik::Camera::GetSingletonInstance()->GetFrustumPlanesInWorldSpace();
        oxa::bench::CompareWithPeer(
            m_State, target, [&module] { module.RenderScene(); },
            [&] {
                device->BeginRendering();
                device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
                module.RenderWideViewport(module.GetCameraWide(), frustum);
                module.RenderFullViewport();
                device->EndRendering();
                device->SwapBuffers();
            },
            1);
    }

    benchmark::State& m_State;

private:
    bool m_Measured = false;
};

} // namespace tavik_bench
