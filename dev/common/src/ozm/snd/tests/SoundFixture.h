/*
 * Gives the sound tests a started manager, short ways to build settings and sounds, and a log of
 * the events a sound relays. A test describes a setting with SettingValues, gets a ready sound
 * from Everywhere, plays it, and moves time on with Frame. The engine calls are read with Take of
 * the base fixture and the sound's events with Take of EventLog; both hand out what came since the
 * last Take.
 */
#pragma once

#include "ManagerFixture.h"

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>

#include <memory>
#include <string>
#include <vector>

namespace snd_test {

// The order of the fields matters, because tests fill this by position: {-3, 0, 0, 1.5, 0, 0}
// means volume -3 and pitch 1.5.
struct SettingValues {
    float volume = 0.0f;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    float pitch = 1.0f;
    int32_t nbLoop = 0;
    int32_t behaviour = snd::Setting::kNothing;
};

// Each value becomes a new constant handed over to the setting, so every draw gives the same
// number. Panning is not filled; a test that needs it sets it afterwards.
inline void Fill(snd::Setting& setting, const SettingValues& v)
{
    setting.Clear();
    setting.SetVolume(new snd::InitValueConst<float>(v.volume));
    setting.SetFadeIn(new snd::InitValueConst<float>(v.fadeIn));
    setting.SetFadeOut(new snd::InitValueConst<float>(v.fadeOut));
    setting.SetPitch(new snd::InitValueConst<float>(v.pitch));
    setting.SetNbLoop(new snd::InitValueConst<int32_t>(v.nbLoop));
    setting.SetBehaviour(v.behaviour);
}

// Records the events a sound relays, one line each.
class EventLog {
public:
    explicit EventLog(snd::Sound& sound)
    {
        Bind(m_Play, sound.GetPlaySignal(), &EventLog::OnPlay);
        Bind(m_Stop, sound.GetStopSignal(), &EventLog::OnStop);
        Bind(m_Begin, sound.GetBeginSignal(), &EventLog::OnBegin);
        Bind(m_FadeIn, sound.GetFadeInSignal(), &EventLog::OnFadeIn);
        Bind(m_FadeOut, sound.GetFadeOutSignal(), &EventLog::OnFadeOut);
        // The loop signal also carries a loop number, so its slot has another type and cannot go
        // through Bind.
        m_Loop.Set(this, &EventLog::OnLoop);
        sound.GetLoopSignal().Connect(m_Loop);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        // The swap empties the log as it returns it, so each check sees only the events since the
        // previous one.
        events.swap(m_Events);
        return events;
    }

private:
    using EventSlot = snd::Sound::EventSignal::Descriptor::FunctionMember<EventLog>;
    using LoopSlot = snd::Sound::LoopSignal::Descriptor::FunctionMember<EventLog>;

    void Bind(EventSlot& slot, snd::Sound::EventSignal& signal, void (EventLog::*f)(snd::Sound&, snd::Instance&))
    {
        // The slot keeps this object's address, so a connected log must stay where it was built.
        slot.Set(this, f);
        signal.Connect(slot);
    }
    void OnPlay(snd::Sound&, snd::Instance&) { m_Events.push_back("play"); }
    void OnStop(snd::Sound&, snd::Instance&) { m_Events.push_back("stop"); }
    void OnBegin(snd::Sound&, snd::Instance&) { m_Events.push_back("begin"); }
    void OnFadeIn(snd::Sound&, snd::Instance&) { m_Events.push_back("fadein"); }
    void OnFadeOut(snd::Sound&, snd::Instance&) { m_Events.push_back("fadeout"); }
    void OnLoop(snd::Sound&, snd::Instance&, uint32_t loop) { m_Events.push_back("loop " + std::to_string(loop)); }

    EventSlot m_Play, m_Stop, m_Begin, m_FadeIn, m_FadeOut;
    LoopSlot m_Loop;
    std::vector<std::string> m_Events;
};

// A started manager over an engine that knows every event.
class SoundTest : public ManagerTest {
protected:
    // Must not be 0: a sound whose event handle is 0 does not initialise.
    static constexpr uintptr_t kEvent = 0x5000;

    void SetUp() override
    {
        ManagerTest::SetUp();
        Engine().eventHandle = kEvent;
        Engine().eventName = "EVT_Test";
        Started();
    }

    void TearDown() override
    {
        // The sounds go first, while the base fixture is still in place for those that are
        // playing.
        m_Sounds.clear();
        ManagerTest::TearDown();
    }

    // A sound that plays everywhere with the given default setting.
    snd::Sound& Everywhere(const SettingValues& values = {}, float length = -1.0f)
    {
        // Set before Init, which reads the event's length from the engine.
        Engine().eventLength = length;
        // The vector holds pointers, so references returned earlier stay valid when a test makes
        // more sounds and the vector grows.
        m_Sounds.push_back(std::make_unique<snd::Sound>("everywhere", 3, 2));
        snd::Sound& sound = *m_Sounds.back();
        Fill(sound.GetDefaultSetting(), values);
        sound.Init();
        // Drops the calls made by Init, so a test's log starts with its own actions.
        Take();
        return sound;
    }

    // Each call takes the next frame number, so no two frames of a test share one.
    void Frame(uint32_t ms) { m_Manager->Sync(ms, m_FrameNumber++); }

    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    uint32_t m_FrameNumber = 0;
};

} // namespace snd_test
