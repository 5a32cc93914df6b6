// The music and the sequence fader over arbitrary bytes. The bytes up to the
// first zero byte are the music's init file; each byte after it is an
// operation, its following bytes its arguments: context signals, the music
// frequency, the five music commands on fuzzed argument texts, sequence
// finishes, forced sequences, pauses, frames, and the values a saved game
// gives back (sequence name and family, node, list and position); and a
// sequence fader over a row of geometries, faded, set, paused and resumed.

#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/MusicState.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/GeometryResource.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const kSequences[] = {"calm", "storm", "menu", "theme"};
const char* const kCommands[] = {"AiMusicFrequencyEnable", "AiMusicFrequencyRefresh", "AiMusicFrequencySetVolume",
                                 "AiMusicFrequencyPause", "AiMusicFrequencyResume"};

std::string SequenceName(uint8_t index)
{
    return std::string("shared.sound.sequence.") + kSequences[index % std::size(kSequences)];
}

// The world, made once for the run: the sequences and state variables that
// init files and saved games may name, and a row of geometries.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsVariable();
        ai::RegisterCommandsMusicFrequency();
        ai_music_test::AddMusicState({"calm", "storm", "menu", "theme"});
        for (int i = 0; i < 3; ++i) {
            auto* geometry = new tavik::GeometryResource();
            geometry->SetName(("g" + std::to_string(i)).c_str());
            Manager()->GetGlobalContext()->AddResource(geometry);
        }
        Frame(0);
    }
};

// Reads the operations one byte at a time; past the end every byte is 0.
struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Next() { return at < size ? data[at++] : 0; }
    uint32_t Next32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Next();
        return value;
    }
    std::string Text()
    {
        const size_t length = Next() % 24;
        std::string text;
        for (size_t i = 0; i < length && More(); ++i)
            text.push_back(static_cast<char>(Next()));
        return text;
    }
};

void Operate(FuzzWorld& world, ai::AiMusicFrequency& music, ai::SequenceFader& fader, Bytes& bytes)
{
    const uint8_t op = bytes.Next();
    const uint8_t first = bytes.Next();
    const uint8_t zone = bytes.Next();
    const uint8_t node = bytes.Next();
    switch (op % 16) {
    case 0:
        ai::ContextGetSignalActivate().Emit(first % 8, zone % 4, node % 4);
        break;
    case 1: {
        bool refused = false;
        ai::ContextGetSignalRequestChange().Emit(first % 8, zone % 4, node % 4, refused, (op & 0x10) != 0);
        break;
    }
    case 2: {
        bool allowed = (op & 0x10) != 0;
        ai::ContextGetSignalRequestResume().Emit(first % 8, zone % 4, node % 4, allowed);
        break;
    }
    case 3: {
        float frequency = 0.0f;
        const uint32_t raw = bytes.Next32();
        std::memcpy(&frequency, &raw, sizeof frequency);
        music.SetMusicFrequency(frequency);
        break;
    }
    case 4: {
        const std::string command = std::string(kCommands[first % std::size(kCommands)]) + "(" + bytes.Text() + ")";
        ai::CommandManager::Execute(command.c_str());
        break;
    }
    case 5: {
        ai::ResPtr sequence(SequenceName(first).c_str());
        ai::SequenceGetSignalFinish(sequence).Emit();
        break;
    }
    case 6: {
        ai::ResPtr sequence(SequenceName(first).c_str());
        oxa::BasicString familly(bytes.Text().c_str());
        music.ForceSequencePlayingOnce(sequence, familly);
        break;
    }
    case 7:
        // What a saved game gives back.
        ai::VariableSetValue(ai::ResPtr("global.state.game.sequenceNode"), bytes.Next32());
        ai::VariableSetValue(ai::ResPtr("global.state.game.sequenceVar"), bytes.Next32());
        ai::VariableSetValue(ai::ResPtr("global.state.game.sequencePos"), bytes.Next32());
        ai::VariableSetValue(ai::ResPtr("global.state.game.sequencePlaying"),
                             oxa::BasicString((zone & 1) ? SequenceName(node).c_str() : bytes.Text().c_str()));
        ai::VariableSetValue(ai::ResPtr("global.state.game.sequenceFamilly"), oxa::BasicString(bytes.Text().c_str()));
        break;
    case 8:
        world.Frame(first);
        break;
    case 9:
        music.ResPause();
        break;
    case 10:
        music.ResResume();
        break;
    case 11:
        fader.FadeTo(first);
        break;
    case 12:
        fader.SetTo(first);
        break;
    case 13:
        fader.SetGeometryFadingSpeed(bytes.Next32() % 5000);
        break;
    case 14:
        if (first & 1)
            fader.Pause();
        else
            fader.Resume();
        break;
    case 15: {
        ai::SequenceFader copy(fader);
        copy.FadeTo(zone);
        world.Frame(node % 101);
        fader = copy;
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("music.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    const void* zero = std::memchr(data, 0, size);
    const size_t initSize = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
    drive.SetBytes(data, initSize);
    oxa::Loader::ReleaseCachedFiles();

    std::unique_ptr<ai::AiMusicFrequency> music(static_cast<ai::AiMusicFrequency*>(ai::AiMusicFrequency::Create()));
    if (!music)
        return 0;
    ai::SequenceFader fader(ai::SequenceFader::FADING_METHOD_BOTH);
    try {
        ai::InitStruct init("/fuzz/music.ai");
        music->OnLoadInitStruct(init);
        music->OnActivate();
        for (const char* name : {"global.g0", "NULL", "global.g1", "global.g2"}) {
            ai::ResPtr geometry(name);
            fader.AddGeometry(geometry);
        }
    } catch (const oxa::Exception&) {
        // The SDK's own errors (a name that resolves to nothing, a cast).
    }
    Bytes bytes{data + initSize, size - initSize};
    bytes.Next();
    while (bytes.More()) {
        try {
            Operate(world, *music, fader, bytes);
        } catch (const oxa::Exception&) {
        }
    }
    world.Frame(100);
    return 0;
}
