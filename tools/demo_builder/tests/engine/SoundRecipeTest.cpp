// The builder's sound recipes: the notes become samples of the lengths and
// loudness they say, and every wrong statement is told with its line.

#include "RecipeFile.h"
#include "SourceError.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Recipe text goes in as string literals under the made-up file name sounds.dsc, and what comes
// out is either parsed recipes or a SourceError. Read chains the parser and the sound reader, so a
// fault raised in either step reaches the caller in the same way. One test carries a recipe on
// through synthesis and measures the samples; the others compare the text of the error. Sequences
// are read from the same statements as the sounds, since their families refer to sounds by name.
// No test shares state with another.
std::vector<demo::SoundRecipe> Read(const std::string& text)
{
    return demo::ReadSounds(demo::ParseRecipe("sounds.dsc", text));
}

TEST(SoundRecipeTest, NotesBecomeSamplesOfTheirLengthsThatStartAndEndInSilence)
{
    const std::vector<demo::SoundRecipe> sounds = Read("sound(tune, 3, effects)\n"
                                                       "note(tune, 440, 100, 100)\n"
                                                       "rest(tune, 50)\n"
                                                       "note(tune, 220, 200, 50)\n"
                                                       "plays_in(tune, w1_z02_n030, 2)\n");
    // Stops the test here if the count is wrong, since the lines below index the first sound.
    ASSERT_EQ(1u, sounds.size());
    EXPECT_EQ(1u, sounds[0].plays.size());
    EXPECT_EQ(2, sounds[0].plays[0].loops);
    const std::vector<int16_t> samples = demo::Synthesise(sounds[0]);
    // Integer division drops any remainder of the rate, so an index built from this lands on the
    // first note's last sample or slightly before it. The window bounds in loudest multiply before
    // dividing and so do not add up that loss.
    constexpr size_t kFramesPerMs = demo::kSoundRate / 1000;
    // 100 + 50 + 200 ms: the rest takes up samples just as a note does.
    ASSERT_EQ(350 * demo::kSoundRate / 1000, samples.size());
    const auto loudest = [&](size_t fromMs, size_t toMs) {
        int peak = 0;
        // Widening to int before abs matters: the magnitude of -32768 does not fit in 16 bits.
        for (size_t i = fromMs * demo::kSoundRate / 1000; i < toMs * demo::kSoundRate / 1000; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    };
    // Full loudness stays below clipping; the second note at half of it;
    // the rest is silent, and each note starts and ends near silence.
    EXPECT_GT(loudest(0, 100), 12000);
    EXPECT_LT(loudest(0, 100), 32767);
    // The ceiling is six tenths rather than half, to leave some margin: with a first peak of 20000
    // the second note must stay under 12000.
    EXPECT_LT(loudest(150, 350), loudest(0, 100) * 6 / 10);
    // The window stops 1 ms short of the rest at both ends, so rounding at the note borders cannot
    // bring in a neighbour's sample.
    EXPECT_EQ(0, loudest(101, 149));
    EXPECT_LT(std::abs(int(samples.front())), 200);
    EXPECT_LT(std::abs(int(samples[100 * kFramesPerMs - 1])), 200);
    EXPECT_LT(std::abs(int(samples.back())), 200);
}

TEST(SoundRecipeTest, EveryWrongStatementIsToldWithItsLine)
{
    // The expected text is only the beginning of the message. Where it stops after the line
    // number, as for a note with too few arguments, the wording that follows is left open. A sound
    // without a note is reported with no line number, and a rest does not count as a note.
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"note(tune, 440, 100, 50)\n", "sounds.dsc:1: note: \"tune\" is no sound declared above"},
        {"sound(tune, 1, music)\nsound(tune, 2, music)\n", "sounds.dsc:2: sound: a sound needs a name of its own"},
        {"sound(a, 1, music)\nsound(b, 1, music)\n", "sounds.dsc:2: sound: the id 1 is taken by another sound"},
        {"sound(a, 1, speech)\n", "sounds.dsc:1: sound: \"speech\" is no line (music, ambiance or effects)"},
        {"sound(a, 1, music)\nnote(a, 5, 100, 50)\n", "sounds.dsc:2: note: 5 lies outside 20 to 8000"},
        {"sound(a, 1, music)\nnote(a, 440, 100)\n", "sounds.dsc:2:"},
        {"sound(a, 1, music)\nrest(a, 100)\n", "sounds.dsc: the sound \"a\" has no note"},
        {"sound(a, 1, music)\nnote(a, 440, 100, 50)\nplays_in(a, hall, forever)\n",
         "sounds.dsc:3: a node is named w<world>_z<zone>_n<node>"},
        {"sound(a, 1, music)\nnote(a, 440, 100, 50)\nplays_in(a, w1_z01_n020, 1)\nplays_in(a, w1_z01_n020, 2)\n",
         "sounds.dsc:4: plays_in: the sound is heard in w1_z01_n020 already"},
        {"sound(a, 1, music)\nnote(a, 440, 100, 50)\nplays_in(a, w1_z01_n020, 1)\nheard_in(a, w1_z01_n020)\n",
         "sounds.dsc:4: heard_in: the sound is heard in w1_z01_n020 already"},
        {"sound(a, 1, music)\nnote(a, 440, 100, 50)\nheard_in(a, w1_z01_n020, 1)\n", "sounds.dsc:3:"},
        {"sound(a, 1, music)\nnote(a, 440, 100, 50)\nheard_in(a, bell)\n",
         "sounds.dsc:3: a node is named w<world>_z<zone>_n<node>"},
        {"sound(a, 1, music)\nvolume(a, 3)\n", "sounds.dsc:2: volume: no statement of the sounds is called so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string fault;
        try {
            Read(c.text);
        } catch (const demo::SourceError& error) {
            fault = error.what();
        }
        // Position 0 means the message starts with the expected text. If nothing was thrown, fault
        // is still empty, find returns npos and the case fails.
        EXPECT_EQ(0u, fault.find(c.expected)) << fault;
    }
}

TEST(SoundRecipeTest, ASequencesFamiliesPlayDeclaredSoundsAndEveryWrongOneIsTold)
{
    const std::string sounds = "sound(low, 1, music)\nnote(low, 110, 100, 50)\n"
                               "sound(high, 2, music)\nnote(high, 440, 100, 50)\n";
    const auto statements = demo::ParseRecipe("sounds.dsc", sounds + "sequence(piece)\nfamily(piece, bass, low)\n"
                                                                        "family(piece, tune, high, low, high)\n");
    // Both readers get the full statement list, so ReadSounds has to let sequence and family
    // statements pass although it refuses an unknown one such as volume.
    const std::vector<demo::SequenceRecipe> read = demo::ReadSequences(statements, demo::ReadSounds(statements));
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ("piece", read[0].name);
    ASSERT_EQ(2u, read[0].families.size());
    EXPECT_EQ("tune", read[0].families[1].name);
    // A family keeps its sounds in the order written, repeats included.
    EXPECT_EQ((std::vector<std::string>{"high", "low", "high"}), read[0].families[1].sounds);

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"family(piece, bass, low)\n", "sounds.dsc:5: family: \"piece\" is no sequence declared above"},
        {"sequence(piece)\nfamily(piece, bass, deep)\n", "sounds.dsc:6: family: \"deep\" is no sound declared in the file"},
        {"sequence(piece)\nfamily(piece, bass)\n", "sounds.dsc:6: family: a family is family(sequence, name, sound...)"},
        {"sequence(piece)\nfamily(piece, bass, low)\nfamily(piece, bass, high)\n",
         "sounds.dsc:7: family: a family needs a name of its own"},
        {"sequence(piece)\nsequence(piece)\n", "sounds.dsc:6: sequence: a sequence needs a name of its own"},
        {"sequence(piece)\n", "sounds.dsc: the sequence \"piece\" has no family"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string fault;
        try {
            const auto wrong = demo::ParseRecipe("sounds.dsc", sounds + c.text);
            // The result is dropped because only the error matters. ReadSounds runs first, as an
            // argument, and accepts the shared sounds, so the error expected here comes from
            // ReadSequences.
            demo::ReadSequences(wrong, demo::ReadSounds(wrong));
        } catch (const demo::SourceError& error) {
            fault = error.what();
        }
        EXPECT_EQ(0u, fault.find(c.expected)) << fault;
    }
}

TEST(SoundRecipeTest, ASoundOverAMinuteIsRefused)
{
    std::string text = "sound(long, 1, music)\n";
    for (int i = 0; i < 7; ++i)
        text += "note(long, 440, 10000, 50)\n";
    std::string fault;
    try {
        Read(text);
    } catch (const demo::SourceError& error) {
        fault = error.what();
    }
    EXPECT_EQ("sounds.dsc:8: note: the sound lasts over 60 seconds", fault);
}

} // namespace
