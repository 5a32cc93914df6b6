#pragma once

// The demo's sounds, made from their recipe ("sound/sounds.dsc"): notes
// synthesised into 16-bit samples of one bank, and around them what the
// sound layer reads, as the sound designers' tools would leave it:
//
//   sound/sound.dsc              the layer's configuration: the project
//   sound/sounddata/game.prj     the bank, a bank set for each node where a
//                                sound is heard, the events and their names
//   sound/sounddata/demo.bnk     the samples and the events playing them
//   sound/demo.snd               the sounds' descriptions: line, volume and,
//                                for each node that plays one, its setting
//   sound/sequence/<name>.seq    a piece of music: its families, each playing
//                                sounds of the bank one after another, and a
//                                bank set "Sequence_<name>" in the project

#include "RecipeFile.h"

#include <ozm_tavik/ContextIdentifier.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct SoundRecipe {
    struct Note {
        uint32_t hertz = 0; // 0: a rest
        uint32_t milliseconds = 0;
        uint32_t percent = 0;
    };
    // A node where the sound is heard: it starts by itself when the player
    // arrives, or waits there for the node's logic to play it.
    struct NodePlay {
        tavik::ContextIdentifier node;
        std::string nodeName;
        int32_t loops = 0; // -1: for ever
        bool startsByItself = true;
    };

    std::string name;
    uint16_t id = 0;
    int32_t line = 0;
    std::vector<Note> notes;
    std::vector<NodePlay> plays;
};

// A music sequence: families that play declared sounds in their order, all
// of them at once; the sequence starts again when every family has played.
struct SequenceRecipe {
    struct Family {
        std::string name;
        std::vector<std::string> sounds;
    };
    std::string name;
    std::vector<Family> families;
};

// The recipes of the statements; throws SourceError at the first wrong one.
std::vector<SoundRecipe> ReadSounds(const std::vector<Statement>& statements);
// The sequences of the same statements, over the sounds they declare.
std::vector<SequenceRecipe> ReadSequences(const std::vector<Statement>& statements,
                                          const std::vector<SoundRecipe>& sounds);

// The sound's samples, mono at kSoundRate.
constexpr uint32_t kSoundRate = 22050;
std::vector<int16_t> Synthesise(const SoundRecipe& recipe);

// Writes the sound data above into `soundFolder`.
void WriteSounds(const std::vector<SoundRecipe>& sounds, const std::filesystem::path& soundFolder,
                 const std::vector<SequenceRecipe>& sequences = {});

} // namespace demo
