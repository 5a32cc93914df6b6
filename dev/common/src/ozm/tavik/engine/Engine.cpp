/*
 * Keeps the engine's clock and runs its frames. The clock adds the ticks of finished running spans
 * to those of the current one, so paused time does not count. DoFrame runs RunFrame under a guard;
 * RunFrame measures the time step, signals the listeners, updates the timed listeners and sound,
 * then renders and lets the resources update.
 */
#include <ozm_tavik/Engine.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceManager.h>

#include "core/Guarded.h"
#include "core/Warning.h"

#include <ozm_snd/Manager.h>

#include <base/Clock.h>

#include <algorithm>

namespace tavik {
namespace {

class SystemClockSource final : public EngineClockSource {
public:
    uint64_t ReadTicks() const override { return oxa::Clock::Read(); }
    uint64_t TicksPerMilliSecond() const override
    {
        // At least 1, because the engine divides by this value.
        return std::max<uint64_t>(1, oxa::Clock::GetFrequencyInMilliSecond());
    }
};

} // namespace

Engine* Engine::ms_SingletonInstance = nullptr;

Engine* Engine::GetSingletonInstance()
{
    if (!ms_SingletonInstance)
        ms_SingletonInstance = new Engine();
    return ms_SingletonInstance;
}

void Engine::DestroySingletonInstance()
{
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

Engine::Engine() : m_Clock(std::make_unique<SystemClockSource>())
{
    ResetTime();
}

Engine::~Engine() = default;

void Engine::SetClockSource(std::unique_ptr<EngineClockSource> source)
{
    // A null source brings the system clock back.
    m_Clock = source ? std::move(source) : std::make_unique<SystemClockSource>();
    m_AccumulatedTicks = 0;
    m_RunStart = m_Clock->ReadTicks();
    ResetTime();
    // Readings of two sources cannot be compared, so the next frame starts with a step of 0.
    m_FirstFrame = true;
}

// With 500 ticks accumulated, a run start of 2000 and a reading of 2300, the result is 800; while
// paused it stays at the accumulated sum.
uint64_t Engine::GetHight() const
{
    return m_Paused ? m_AccumulatedTicks : m_AccumulatedTicks + (m_Clock->ReadTicks() - m_RunStart);
}

uint64_t Engine::ClockMilliSeconds() const
{
    return GetHight() / std::max<uint64_t>(1, m_Clock->TicksPerMilliSecond());
}

void Engine::Pause(bool pause)
{
    // Pausing twice would add the same running span a second time.
    if (pause == m_Paused)
        return;
    if (pause) {
        m_AccumulatedTicks += m_Clock->ReadTicks() - m_RunStart;
        m_CurrentTimer = 0;
    } else {
        // Starts a new span, leaving out the ticks that passed during the pause.
        m_RunStart = m_Clock->ReadTicks();
    }
    m_Paused = pause;
}

// The paused state is kept: a paused clock reads 0 until it is resumed.
void Engine::ResetTime()
{
    m_AccumulatedTicks = 0;
    m_RunStart = m_Clock->ReadTicks();
    m_CurrentTimer = 0;
    m_LastFrameMs = 0;
    m_LastUpdateMs = 0;
}

void Engine::UpdateTime(bool force)
{
    const uint64_t now = ClockMilliSeconds();
    const uint64_t elapsed = now >= m_LastUpdateMs ? now - m_LastUpdateMs : 0;
    // Skipping leaves m_LastUpdateMs alone, so the time adds up and the next update reports all of
    // it.
    if (!force && (m_Mode == 1 || elapsed < kTimeUpdatePeriod))
        return;
    m_LastUpdateMs = now;
    const uint32_t elapsed32 = static_cast<uint32_t>(std::min<uint64_t>(elapsed, UINT32_MAX));
    m_TimeUpdateSignal.Emit(elapsed32, m_FrameNumber);
    if (snd::Manager* sound = snd::Manager::GetSingletonInstance()) {
        // Sounds are placed around the player's view: the camera's yaw in degrees.
        const Camera* camera = Camera::GetSingletonInstanceFast();
        sound->SetCameraYaw(camera ? camera->GetYaw() : 0.0f);
        sound->Sync(elapsed32, m_FrameNumber);
    }
}

void Engine::DoFrame()
{
    std::string failure;
    if (!RunGuarded([this] { RunFrame(); }, failure)) {
        // A frame that broke leaves the game in no known state: end the run
        // cleanly after it rather than render on.
        TAVIK_WARNING("Frame %u failed, the engine stops: %s", m_FrameNumber, failure.c_str());
        // DoFrame itself returns normally; the application sees the exit through IsExited.
        Exit();
    }
}

void Engine::RunFrame()
{
    ++m_FrameNumber;
    const uint64_t now = ClockMilliSeconds();
    uint64_t step = 0;
    // The step stays 0 on the first frame, while paused, and when the clock has gone back.
    if (!m_FirstFrame && !m_Paused && now >= m_LastFrameMs)
        step = now - m_LastFrameMs;
    m_FirstFrame = false;
    m_LastFrameMs = now;
    if (!m_Paused)
        m_CurrentTimer = now;
    // After a long stall the game advances by kMaxTimeStep at most; the rest is dropped, since
    // m_LastFrameMs has already moved on.
    m_TimeStep = static_cast<uint32_t>(std::min<uint64_t>(step, kMaxTimeStep));
    // Listeners run before rendering, so the frame drawn below can show what they changed.
    SignalDoFrame.Emit(m_TimeStep, m_FrameNumber);
    UpdateTime(false);
    if (OrvoModuleBase* rendering = OrvoModuleBase::GetSingletonInstanceFast())
        rendering->DoFrame();
    if (ResourceManager* resources = ResourceManager::GetSingletonInstanceFast())
        resources->Update();
}

} // namespace tavik
