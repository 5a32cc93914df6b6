/*
 * Collects text lines about what happens during a test, in the order they are noted. Start
 * connects the node and look-at slots and makes this the current journal; Stop undoes both.
 * Signals add their lines as they fire, but sounds wait in the recording engine until TakeSounds,
 * so their place in the list shows when they were fetched, not when they were played.
 */
#include <ozm_ai_testbench/Journal.h>

#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/ResourceManager.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <cstdio>

namespace ai_bench {

Journal* Journal::ms_current = nullptr;

void Journal::Start()
{
    tavik::ResourceManager* manager = tavik::ResourceManager::GetSingletonInstance();
    manager->GetChangeRequestedSignal().Connect(m_Requested);
    manager->GetActivatedSignal().Connect(m_Activated);
    ai::OrientationGetSignalStartOfLookAt().Connect(m_LookAtStart);
    ai::OrientationGetSignalEndOfLookAt().Connect(m_LookAtEnd);
    // The result is dropped on purpose: sounds recorded before the start would otherwise turn up
    // in this journal.
    snd_test::RecordingEngine::Get().Take();
    m_Lines.clear();
    ms_current = this;
}

void Journal::Stop()
{
    m_VideoSlots.clear();
    m_Requested.Disconnect();
    m_Activated.Disconnect();
    m_LookAtStart.Disconnect();
    m_LookAtEnd.Disconnect();
    // If another journal has started since, it stays the current one.
    if (ms_current == this)
        ms_current = nullptr;
}

void Journal::WatchVideo(const std::string& path)
{
    ai::ResPtr video(path.c_str());
    // "w6_z01_n021.p0" gives "p0"; without a dot, npos + 1 wraps to 0 and the whole path is the
    // name.
    const std::string name = path.substr(path.rfind('.') + 1);
    auto plain = [&](tavik::Video::VideoSignal& signal, const std::string& what) {
        auto slot = std::make_unique<tavik_test::FunctionSlot<tavik::Resource*>>(
            [this, line = "video " + name + " " + what](tavik::Resource*) { Note(line); });
        signal.Connect(*slot);
        // The journal owns the slot, which has to outlive this call; moving the pointer leaves the
        // connected slot at its address.
        m_VideoSlots.push_back(std::move(slot));
    };
    plain(ai::VideoGetSignalPlay(video), "play");
    plain(ai::VideoGetSignalStop(video), "stop");
    plain(ai::VideoGetSignalLastFrame(video), "last");
    auto frame = std::make_unique<tavik_test::FunctionSlot<tavik::Resource*, uint32_t>>(
        [this, name](tavik::Resource*, uint32_t number) { Note("video " + name + " frame " + std::to_string(number)); });
    ai::VideoGetSignalFrameChange(video).Connect(*frame);
    m_VideoSlots.push_back(std::move(frame));
    auto key = std::make_unique<tavik_test::FunctionSlot<tavik::Resource*, uint32_t, tavik::Resource*>>(
        [this, name](tavik::Resource*, uint32_t number, tavik::Resource*) {
            Note("video " + name + " key " + std::to_string(number));
        });
    ai::VideoGetSignalKeyFrame(video).Connect(*key);
    m_VideoSlots.push_back(std::move(key));
}

void Journal::TakeSounds()
{
    for (std::string& call : snd_test::RecordingEngine::Get().Take())
        m_Lines.push_back("sound " + call);
}

// Sounds still waiting in the engine are not included unless TakeSounds ran first.
std::vector<std::string> Journal::Take()
{
    std::vector<std::string> lines;
    lines.swap(m_Lines);
    return lines;
}

std::vector<std::string> Journal::Take(const std::string& prefix)
{
    // Only a prefix that begins with "sound" fetches waiting sounds; an empty one matches just the
    // lines already here.
    if (prefix.compare(0, 5, "sound") == 0)
        TakeSounds();
    std::vector<std::string> taken;
    std::vector<std::string> kept;
    // Both lists keep the order of the lines, and those not taken stay for a later call.
    for (std::string& line : m_Lines)
        (line.compare(0, prefix.size(), prefix) == 0 ? taken : kept).push_back(std::move(line));
    m_Lines.swap(kept);
    return taken;
}

std::string Journal::Name(uint32_t world, uint32_t zone, uint32_t node)
{
    char name[32];
    // The widths are minimums: 6, 1, 21 gives "w6_z01_n021".
    std::snprintf(name, sizeof name, "w%u_z%02u_n%03u", world, zone, node);
    return name;
}

} // namespace ai_bench
