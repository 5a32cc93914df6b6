#pragma once

// A fresh camera singleton for each test, with the rendering core started over
// the recording back end so that a test can give the camera the render
// module's two scene cameras on a device of 800 x 600.

#include <ozm_tavik/Camera.h>

#include <nevra/CameraPerspective.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

namespace tavik_test {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        tavik::Camera::DestroySingletonInstance();
        m_camera = tavik::Camera::GetSingletonInstance();
    }
    void TearDown() override
    {
        tavik::Camera::DestroySingletonInstance();
        m_wide.Reset();
        m_full.Reset();
        m_device.Reset();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        orvo_recording::Recorder::Get().Reset();
    }

    // The wide and full cameras as the render module makes them (field of
    // view 72, near 0.1, far 1000), handed to the camera.
    void MakeSceneCameras(const tavik::Camera::Viewport& wide = {0.0f, 0.175f, 1.0f, 0.75f})
    {
        m_device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        m_wide = MakeCamera(wide);
        m_full = MakeCamera({0.0f, 0.0f, 1.0f, 1.0f});
        m_camera->SetSceneCameras(m_wide.Get(), m_full.Get());
    }

    nevra::CameraPerspective* MakeCamera(const tavik::Camera::Viewport& v)
    {
        return nevra::CameraPerspective::Create(m_device.Get(), 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                1000.0f, v.x, v.y, v.width, v.height, 1.0f,
                                                orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f,
                                                0, 0);
    }

    tavik::Camera* m_camera = nullptr;
    oxa::RefPtr<orvo::Device> m_device;
    oxa::RefPtr<nevra::CameraPerspective> m_wide;
    oxa::RefPtr<nevra::CameraPerspective> m_full;
};

// Counts the emissions of a signal and keeps the last arguments.
template <class... Args>
struct SignalCounter {
    template <class Signal>
    explicit SignalCounter(Signal& signal)
    {
        signal.Connect(m_slot);
    }
    void OnSignal(Args... args)
    {
        ++m_count;
        m_last = std::tuple<std::decay_t<Args>...>(args...);
    }

    int m_count = 0;
    std::tuple<std::decay_t<Args>...> m_last{};
    typename oxa::DescArgs<void, Args...>::template FunctionMember<SignalCounter> m_slot{this, &SignalCounter::OnSignal};
};

} // namespace tavik_test
