/*
 * Turns the statements of the sound recipe into synthesised samples and the files the sound layer
 * reads. ReadSounds checks the statements and gathers the sounds; ReadSequences goes over the same
 * statements again and checks the families against those sounds. WriteSounds then synthesises the
 * sounds into the bank, writes the project beside it, and saves descriptions and sequences through
 * the sound layer's own classes. A sound's group and id link its description to its events in the
 * bank and the project. The saving needs the sound alias mounted on the output folder, which
 * SoundMount holds until WriteSounds ends.
 */
#include "Sounds.h"

#include "NodeName.h"
#include "OutputFiles.h"
#include "SourceError.h"

#include <ozm_snd/Context.h>
#include <ozm_snd/Familly.h>
#include <ozm_snd/InitValue.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/ManagerNative.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <sibbe/SndDataWriter.h>

#include <base/FileManager.h>
#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace demo {
namespace {

// The group of every demo sound: its editor ids are group × 65536 + id.
constexpr uint16_t kGroup = 1;
// The project lists the bank under this name and the bank is written under it, so both uses must
// stay the same.
constexpr const char* kBankFile = "demo.bnk";
constexpr const char* kDescriptions = "demo";
// A sound longer than this is a mistake of its recipe, not music.
constexpr uint32_t kMaxMilliseconds = 60000;

// The group fills the high 16 bits and the id the low 16: id 5 in group 1 gives 65541. Ids stay
// within 65535, so they cannot spill into the group.
uint32_t EditorId(const SoundRecipe& sound) { return kGroup * 65536u + sound.id; }

// The product is taken in 64 bits so that a long duration cannot wrap, and the division rounds
// down: 15 ms is 330.75 frames and gives 330.
uint32_t Frames(uint32_t milliseconds) { return static_cast<uint32_t>(uint64_t(milliseconds) * kSoundRate / 1000); }

// "/sound/" on the output folder while the descriptions are saved.
class SoundMount {
public:
    explicit SoundMount(const std::filesystem::path& folder)
    {
        // An existing mount of the alias is dropped first, and the destructor does not bring it
        // back: after WriteSounds the alias is unmounted.
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount(snd::Manager::ms_pathAlias);
        const std::string native = folder.string() + "/";
        if (files.Mount(snd::Manager::ms_pathAlias, files.NativeToVirtual(native.c_str()).c_str()) !=
            oxa::FileManager::MountOk)
            throw std::runtime_error("cannot mount " + native + " as the sound folder");
    }
    ~SoundMount() { oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias); }
    // A copy's destructor would unmount the alias while the first object still relies on it.
    SoundMount(const SoundMount&) = delete;
    SoundMount& operator=(const SoundMount&) = delete;
};

// A setting's values that the engine reads from the sound's default when the
// node's own setting leaves them out.
void FillDefault(snd::Setting& setting)
{
    setting.SetVolume(new snd::InitValueConst<float>(0.0f));
    setting.SetFadeIn(new snd::InitValueConst<float>(0.0f));
    setting.SetFadeOut(new snd::InitValueConst<float>(0.5f));
    setting.SetPitch(new snd::InitValueConst<float>(1.0f));
    // WriteSounds sets the loop count again for the nodes a sound plays in; volume, fades and
    // pitch are set here alone.
    setting.SetNbLoop(new snd::InitValueConst<int32_t>(0));
}

} // namespace

// Works in one pass, so a sound must be declared above the statements that add to it. Checks that
// need the whole recipe, such as a sound without a note, wait until the loop is over.
std::vector<SoundRecipe> ReadSounds(const std::vector<Statement>& statements)
{
    std::vector<SoundRecipe> sounds;
    // Holds positions in the vector rather than pointers, because adding a sound may move the
    // others in memory.
    std::map<std::string, size_t> byName;
    std::set<uint16_t> ids;
    const auto named = [&](const Statement& statement) -> SoundRecipe& {
        const auto found = byName.find(statement.arguments.at(0));
        if (found == byName.end())
            statement.Fail("\"" + statement.arguments.at(0) + "\" is no sound declared above");
        // Reached for a found name alone: this counts on Fail not returning. The reference holds
        // until the next sound is added, so callers use it within one statement.
        return sounds[found->second];
    };
    for (const Statement& statement : statements) {
        if (statement.name == "sound") {
            statement.Expect(3);
            SoundRecipe sound;
            sound.name = statement.arguments[0];
            if (sound.name.empty() || sound.name.size() > 64 || byName.count(sound.name))
                statement.Fail("a sound needs a name of its own (at most 64 characters)");
            // The range starts at 1, which keeps id 0 from being given to a sound; the upper limit
            // is what 16 bits hold, so the cast loses nothing.
            sound.id = static_cast<uint16_t>(statement.Integer(1, 1, 65535));
            if (!ids.insert(sound.id).second)
                statement.Fail("the id " + statement.arguments[1] + " is taken by another sound");
            const std::string& line = statement.arguments[2];
            if (line == "music")
                sound.line = snd::Manager::Line0;
            else if (line == "ambiance")
                sound.line = snd::Manager::Line1;
            else if (line == "effects")
                sound.line = snd::Manager::Line2;
            else
                statement.Fail("\"" + line + "\" is no line (music, ambiance or effects)");
            // The position is the size before the sound is added, and the name is copied here
            // because the move on the next line may empty it.
            byName.emplace(sound.name, sounds.size());
            sounds.push_back(std::move(sound));
        } else if (statement.name == "note") {
            statement.Expect(4);
            SoundRecipe& sound = named(statement);
            // The pitch starts at 20 Hz, so a note cannot be mistaken for a rest, which is stored
            // as 0 Hz.
            sound.notes.push_back({static_cast<uint32_t>(statement.Integer(1, 20, 8000)),
                                   static_cast<uint32_t>(statement.Integer(2, 10, 10000)),
                                   static_cast<uint32_t>(statement.Integer(3, 1, 100))});
        } else if (statement.name == "rest") {
            statement.Expect(2);
            named(statement).notes.push_back({0, static_cast<uint32_t>(statement.Integer(1, 10, 10000)), 0});
        } else if (statement.name == "plays_in" || statement.name == "heard_in") {
            const bool starts = statement.name == "plays_in";
            statement.Expect(starts ? 3 : 2);
            SoundRecipe& sound = named(statement);
            SoundRecipe::NodePlay play;
            play.nodeName = statement.arguments[1];
            play.node = NodeIdentifier(statement.file, statement.line, play.nodeName);
            play.startsByItself = starts;
            // A loop count is read for plays_in alone, where "forever" becomes -1. For heard_in it
            // stays 0, as that statement has no third argument.
            if (starts)
                play.loops = statement.arguments[2] == "forever" ? -1
                                                                 : static_cast<int32_t>(statement.Integer(2, 0, 1000));
            // Both statements share this check, so a sound may name a node once, either as playing
            // by itself or as waiting there.
            for (const SoundRecipe::NodePlay& other : sound.plays)
                if (other.nodeName == play.nodeName)
                    statement.Fail("the sound is heard in " + play.nodeName + " already");
            sound.plays.push_back(std::move(play));
        } else if (statement.name == "sequence" || statement.name == "family") {
            // Leaving the loop turn here also skips the length check below, which would look up
            // the first argument as a sound although it names a sequence.
            continue; // read by ReadSequences
        } else {
            statement.Fail("no statement of the sounds is called so (sound, note, rest, plays_in, heard_in, sequence, "
                           "family)");
        }
        // The length is summed again after each statement about a sound, so the error names the
        // line that crosses the limit. Six notes of 10000 ms make exactly 60000 and pass; a rest
        // of 10 ms after them fails.
        if (statement.name != "sound") {
            const SoundRecipe& sound = named(statement);
            uint64_t total = 0;
            for (const SoundRecipe::Note& note : sound.notes)
                total += note.milliseconds;
            if (total > kMaxMilliseconds)
                statement.Fail("the sound lasts over " + std::to_string(kMaxMilliseconds / 1000) + " seconds");
        }
    }
    for (const SoundRecipe& sound : sounds)
        if (sound.notes.empty() || std::all_of(sound.notes.begin(), sound.notes.end(),
                                               [](const SoundRecipe::Note& note) { return note.hertz == 0; }))
            throw SourceError(statements.empty() ? std::string() : statements.front().file, 0,
                              "the sound \"" + sound.name + "\" has no note");
    return sounds;
}

// Takes the finished list of sounds, so a family may name a sound declared further down in the
// file, while its sequence must stand above it. Statements of other names are passed over without
// an error, since ReadSounds is the one that refuses unknown ones.
std::vector<SequenceRecipe> ReadSequences(const std::vector<Statement>& statements,
                                          const std::vector<SoundRecipe>& sounds)
{
    std::vector<SequenceRecipe> sequences;
    // The reference points into the vector, so it must not be kept past the next sequence added.
    const auto named = [&](const Statement& statement) -> SequenceRecipe& {
        for (SequenceRecipe& sequence : sequences)
            if (sequence.name == statement.arguments.at(0))
                return sequence;
        statement.Fail("\"" + statement.arguments.at(0) + "\" is no sequence declared above");
    };
    for (const Statement& statement : statements) {
        if (statement.name == "sequence") {
            statement.Expect(1);
            const std::string& name = statement.arguments[0];
            // The name goes into the sequence's file name and its bank set, so two sequences with
            // one name would share both.
            if (name.empty() || name.size() > 64 || name.find_first_of(". ") != std::string::npos ||
                std::any_of(sequences.begin(), sequences.end(),
                            [&](const SequenceRecipe& other) { return other.name == name; }))
                statement.Fail("a sequence needs a name of its own, without dots (at most 64 characters)");
            sequences.push_back({name, {}});
        } else if (statement.name == "family") {
            // The number of arguments is open, so a minimum is checked here instead of an exact
            // count.
            if (statement.arguments.size() < 3)
                statement.Fail("a family is family(sequence, name, sound...), with one sound at least");
            SequenceRecipe& sequence = named(statement);
            SequenceRecipe::Family family{statement.arguments[1], {}};
            if (family.name.empty() ||
                std::any_of(sequence.families.begin(), sequence.families.end(),
                            [&](const SequenceRecipe::Family& other) { return other.name == family.name; }))
                statement.Fail("a family needs a name of its own in its sequence");
            // The sounds start at the third argument and keep their order. A sound may be listed
            // more than once in a family or in several families.
            for (size_t i = 2; i < statement.arguments.size(); ++i) {
                const std::string& sound = statement.arguments[i];
                if (std::none_of(sounds.begin(), sounds.end(),
                                 [&](const SoundRecipe& recipe) { return recipe.name == sound; }))
                    statement.Fail("\"" + sound + "\" is no sound declared in the file");
                family.sounds.push_back(sound);
            }
            sequence.families.push_back(std::move(family));
        }
    }
    // Families follow their sequence in the file, so a sequence without one shows up only after
    // the last statement.
    for (const SequenceRecipe& sequence : sequences)
        if (sequence.families.empty())
            throw SourceError(statements.empty() ? std::string() : statements.front().file, 0,
                              "the sequence \"" + sequence.name + "\" has no family");
    return sequences;
}

std::vector<int16_t> Synthesise(const SoundRecipe& recipe)
{
    std::vector<int16_t> samples;
    for (const SoundRecipe::Note& note : recipe.notes) {
        // Each note is rounded down to whole frames by itself, so a sound of many notes can be a
        // few frames shorter than its total time suggests.
        const uint32_t frames = Frames(note.milliseconds);
        if (note.hertz == 0) {
            samples.insert(samples.end(), frames, 0);
            continue;
        }
        // A soft attack and a release to silence, so that neither the
        // notes' joins nor the loop's click; the body decays as a plucked
        // string does, with a little of the octave above.
        const uint32_t attack = std::min(frames / 4, Frames(15));
        // Attack and release are each capped at a quarter of the note, so they cannot overlap in a
        // short one. A note of 10 ms has 220 frames and gets 55 for each, instead of 330 and 882.
        const uint32_t release = std::min(frames / 4, Frames(40));
        // At 100 percent the peak is about 22937. The envelope and the wave stay within 1 in size,
        // the wave because its parts weigh 0.8 and 0.2, so the samples fit in 16 bits.
        const float peak = 32767.0f * 0.7f * static_cast<float>(note.percent) / 100.0f;
        // The phase gained in one frame: at 441 Hz it is a fiftieth of a turn, so one wave takes
        // 50 frames.
        const float step = oxa::MATH_TWO_PI * static_cast<float>(note.hertz) / static_cast<float>(kSoundRate);
        for (uint32_t i = 0; i < frames; ++i) {
            // Falls from 1 at the first frame to about 0.135 at the last, whatever the note's
            // length, so a long note decays more slowly than a short one.
            float envelope = std::exp(-2.0f * static_cast<float>(i) / static_cast<float>(frames));
            if (i < attack)
                envelope *= static_cast<float>(i) / static_cast<float>(attack);
            // The factor is 1 at the first frame of the release and 1/release at the last one, a
            // step short of zero.
            if (i >= frames - release)
                envelope *= static_cast<float>(frames - i) / static_cast<float>(release);
            // The phase starts at 0 for each note, so each wave begins at zero, and it is worked
            // out from the frame's index, so rounding does not add up.
            const float phase = step * static_cast<float>(i);
            const float wave = 0.8f * std::sin(phase) + 0.2f * std::sin(2.0f * phase);
            samples.push_back(static_cast<int16_t>(std::lround(peak * envelope * wave)));
        }
    }
    return samples;
}

// Writes in a fixed order: bank and project from the recipes first, then the descriptions, then
// the sequences. The last two go through the mounted alias. The sequences must have been read
// against these same sounds, as their names are looked up here.
void WriteSounds(const std::vector<SoundRecipe>& sounds, const std::filesystem::path& soundFolder,
                 const std::vector<SequenceRecipe>& sequences)
{
    SndBankWriter bank;
    SndProjectWriter project;
    project.AddBank(kBankFile);
    // Several sounds may be heard in one node; the set makes the project list that node's bank set
    // once.
    std::set<std::string> bankSets;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const std::vector<int16_t> samples = Synthesise(sounds[i]);
        SndSampleSpec sample;
        // Sample ids count from 1 in the order of the sounds. They serve inside the bank, where
        // the play event joins them to the editor id.
        sample.ulId = static_cast<uint32_t>(i + 1);
        sample.ulRate = kSoundRate;
        sample.ulDecodedLength = static_cast<uint32_t>(samples.size());
        // The length above counts samples and the data counts bytes: one second is 22050 samples
        // and 44100 bytes. The bytes are copied in the machine's own order.
        sample.aData.resize(samples.size() * sizeof(int16_t));
        std::memcpy(sample.aData.data(), samples.data(), sample.aData.size());
        bank.AddSample(sample);
        bank.AddPlayEvent(EditorId(sounds[i]), sample.ulId);
        // The last argument is the sound's length in seconds, taken from the samples really made
        // rather than from the recipe's milliseconds.
        project.AddEvent(EditorId(sounds[i]), 0, static_cast<uint16_t>(i),
                         static_cast<float>(samples.size()) / static_cast<float>(kSoundRate));
        project.AddName(EditorId(sounds[i]), sounds[i].name);
        // The engine loads the bank set named after each node it enters.
        for (const SoundRecipe::NodePlay& play : sounds[i].plays)
            if (bankSets.insert(play.nodeName).second)
                project.AddBankSet(play.nodeName, 0, 1);
    }
    // A sequence loads its own bank set as it starts.
    for (const SequenceRecipe& sequence : sequences)
        project.AddBankSet("Sequence_" + sequence.name, 0, 1);
    const auto bytes = [](const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); };
    WriteFile(soundFolder / "sounddata" / kBankFile, bytes(bank.Bytes()));
    WriteFile(soundFolder / "sounddata" / "game.prj", bytes(project.Bytes()));
    WriteFile(soundFolder / "sound.dsc", "; The sound layer's project, in the folder beside this file.\n"
                                         "script_setting(sounddata, game, en)\n");

    // Lives to the end of the function, because the sequences below are saved through the same
    // alias.
    const SoundMount mount(soundFolder);
    // The descriptions are saved from the sound layer's own loader, as the
    // designers' tool saves them; the layer's engine is not started.
    snd::ManagerNative::Init(false);
    snd::SoundLoader& descriptions = snd::Manager::GetActive()->GetLoader();
    // Drops what the loader may hold already, so that the saved set has the sounds of this recipe
    // alone.
    descriptions.Unload();
    // Nothing is there yet: the load only opens the set for saving.
    descriptions.Load(kDescriptions);
    for (const SoundRecipe& recipe : sounds) {
        auto* sound = new snd::Sound(recipe.name.c_str(), recipe.id, kGroup);
        sound->SetLine(recipe.line);
        // A sound with its own settings for the nodes it plays in: placed.
        if (!recipe.plays.empty())
            sound->SetSoundType(snd::Sound::kPlaced);
        FillDefault(sound->GetDefaultSetting());
        for (const SoundRecipe::NodePlay& play : recipe.plays) {
            snd::Setting& setting =
                sound->GetSetting(snd::Context(play.node.GetWorld(), play.node.GetZone(), play.node.GetNode()));
            setting.SetNbLoop(new snd::InitValueConst<int32_t>(play.loops));
            // A sound the node's logic plays waits for it there.
            setting.SetBehaviour(play.startsByItself ? snd::Setting::kPlay : snd::Setting::kNothing);
        }
        descriptions.AddSound(sound);
    }
    // Must follow the loop that adds the sounds and come before the unload, which would take them
    // away.
    descriptions.Save(kDescriptions, kGroup);
    descriptions.Unload();
    // Looks for the file by its native path, which also shows that the save through the alias
    // ended in the output folder.
    if (!std::filesystem::exists(soundFolder / (std::string(kDescriptions) + ".snd")))
        throw std::runtime_error("the sounds' descriptions were not written into " + soundFolder.string());

    if (!sequences.empty())
        std::filesystem::create_directories(soundFolder / "sequence");
    for (const SequenceRecipe& recipe : sequences) {
        // Filled in two passes: first the sounds, then the families, which refer to the sequence's
        // sounds by name and so need them in place.
        snd::Sequence sequence(recipe.name.c_str());
        // Each family's sounds are the sequence's own, over the bank's events.
        for (const SequenceRecipe::Family& family : recipe.families)
            for (const std::string& name : family.sounds) {
                // A sound used twice is added once. Families (x, y) and (y, z) leave the sequence
                // with x, y and z, and both families list the same y.
                if (sequence.GetSound(name.c_str()))
                    continue;
                const auto found = std::find_if(sounds.begin(), sounds.end(),
                                                [&](const SoundRecipe& sound) { return sound.name == name; });
                // The search result is used without a test for the end, since ReadSequences
                // refuses a family whose sound is not in the list.
                auto* sound = new snd::Sound(name.c_str(), found->id, kGroup);
                // In a sequence a sound goes to the music line, whatever line its own recipe
                // names.
                sound->SetLine(snd::Manager::Line0);
                FillDefault(sound->GetDefaultSetting());
                sequence.AddSound(sound);
            }
        for (const SequenceRecipe::Family& family : recipe.families) {
            auto* played = new snd::Familly(family.name.c_str(), snd::ListPicker::kInOrder, &sequence);
            for (const std::string& name : family.sounds)
                played->GetSoundList().Insert(sequence.GetSound(name.c_str()));
            sequence.AddFamilly(played);
        }
        // The save takes a path under the alias, while the check after it uses the native folder;
        // both name the same file as long as the mount stands.
        const std::string path = std::string(snd::Manager::ms_pathAlias) + "sequence/" + recipe.name + ".seq";
        sequence.SaveToFile(path.c_str());
        if (!std::filesystem::exists(soundFolder / "sequence" / (recipe.name + ".seq")))
            throw std::runtime_error("the sequence " + recipe.name + " was not written into " + soundFolder.string());
    }
}

} // namespace demo
