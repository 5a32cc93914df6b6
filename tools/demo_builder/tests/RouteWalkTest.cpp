// The route through the hall's archway, walked from the second zone's
// gallery: the travel panel leads back to the hall, whose archway plays its
// transition (a panel faded in, a video on it) into the bell chamber, where
// the bell is a sound hotspot, the alcove beside it answers a click with a
// puff of dust in front of the hand, and the music table plays the
// chamber's music; then six saves from there, and the load page's list
// scrolled by its scroll bar. Played in this process for what the engine
// holds, and in the game program for what the player sees. The route's
// part of the walk is one block of its script; its frames are counted from
// the block's first one.

#include "ChamberDust.h"
#include "DemoWalk.h"
#include "WalkProgram.h"

#include <ozm_ai_tavik/AiSoundHotspot.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/SequenceResource.h>

#include <ozm_snd/Sequence.h>

#include <selk/ParticleSystem.h>

#include <cstdlib>

namespace {

using namespace demo_test;

// The first frame of the route's block in the walk script.
const uint32_t kRouteStart = WalkBlockStart("route");
// The frames of the block the game program captures: the transition's video
// on its panel in the hall, and the bell chamber it led to.
const uint32_t kTransitionCapture = kRouteStart + 330;
const uint32_t kChamberCapture = kRouteStart + 560;
// A few frames after the alcove's click: its dust in front of the hand.
const uint32_t kDustCapture = kRouteStart + 680;
const bool kRouteCaptures = WalkProgramTest::Capture({kTransitionCapture, kChamberCapture, kDustCapture});

// How far in front of the viewer a puff starts.
constexpr float kPuffDistance = 5.0f;

// The first frame of the saves' part of the block: six saves from the
// chamber, then the load page's list scrolled by its scroll bar.
const uint32_t kSavesStart = kRouteStart + 790;
// The load page's list shows this many rows.
constexpr uint32_t kListRows = 5;

// The route's block ends where the help map's begins.
const uint32_t kRouteEnd = WalkBlockStart("help map");
// The frame after which the walk has quit through the menu.
const uint32_t kWalkEnd = WalkBlockStart("quit") + 400;

// The chamber's music, which the music table plays there.
snd::Sequence* ChamberMusic()
{
    auto* music = dynamic_cast<tavik::SequenceResource*>(
        tavik::Resource::GetResource("shared.sound.sequence.chamber_music"));
    return music ? music->GetSequence() : nullptr;
}

// The scene's layers that are drawn, as a mask of their numbers.
uint32_t EnabledLayers()
{
    uint32_t mask = 0;
    for (uint32_t layer = 0; layer < tavik::Node::GetNumberOfLayers(); ++layer)
        if (tavik::Node::IsRootLayerEnable(layer))
            mask |= 1u << layer;
    return mask;
}

// The route as the walk meets it, watched up to the help map's block.
struct RouteWatch : DemoWalk::Watch {
    // The frame the node was first the current one, 0 when it never was.
    uint32_t Entered(const std::string& node) const
    {
        const auto found = m_Entered.find(node);
        return found == m_Entered.end() ? 0 : found->second;
    }

    void Start() override { ai::AiSoundHotspot::s_signalSoundHotspotClick.Connect(clicked, 0); }
    void Finish() override { clicked.Disconnect(); }

    void Frame(uint32_t frame) override
    {
        if (frame >= kRouteEnd)
            return;
        const std::string node = DemoWalk::CurrentNode();
        m_Entered.emplace(node, frame);
        if (node == "w1_z01_n020" && frame > kRouteStart) {
            auto* video = dynamic_cast<tavik::Video*>(tavik::Resource::GetResource("w1_z01_n020.arch_walk"));
            if (video && video->Playing()) {
                lastVideoFrame = std::max<int32_t>(lastVideoFrame, static_cast<int32_t>(video->Codec().CurrentFrame()));
                layersDuringVideo &= EnabledLayers();
                ++videoFrames;
            }
        }
        // The saves, and the load page's list as its scroll bar moves.
        if (frame % 10 == 0) {
            const size_t saves = DemoWalk::SaveFiles().size();
            if (frame > kSavesStart && savesBefore == 0)
                savesBefore = saves;
            savesAfter = saves;
        }
        if (auto* list = dynamic_cast<tavik::ListBox*>(
                tavik::Resource::GetResource("w6_z06_n031.load_menu_ui.save_game_list"));
            list && list->GetScroll() && list->GetScrollRail() && node == "w6_z06_n031" && frame > kSavesStart) {
            listCount = list->GetCount();
            firstMost = std::max(firstMost, list->GetFirst());
            thumbTop = std::max(thumbTop, list->GetScroll()->GetPosition().y);
            thumbBottom = std::min(thumbBottom, list->GetScroll()->GetPosition().y);
            grabbed = grabbed || list->GetScrollRail()->IsGrabbed();
            firstAtEnd = list->GetFirst();
        }
        const snd::Sequence* music = ChamberMusic();
        musicLoaded = musicLoaded || music;
        const bool musicPlays = music && music->GetState() == snd::Sequence::kPlaying && !music->IsPaused();
        if (!node.starts_with("w6_") && node != "w1_z03_n010")
            musicElsewhere = musicElsewhere || musicPlays;
        if (node == "w1_z03_n010") {
            chamberLayers &= EnabledLayers();
            if (musicPlays) {
                if (musicFrame == 0)
                    musicFrame = frame;
                musicLoudest = std::max(musicLoudest, music->GetVolumeAi());
                musicQuietest = std::min(musicQuietest, music->GetVolumeAi());
                for (const auto& [name, sound] : music->GetSoundMap())
                    musicSounded = musicSounded || sound->IsPlaying();
            }
            const uint32_t dust = AlcoveDust();
            dustMost = std::max(dustMost, dust);
            dustSystemMost = std::max(dustSystemMost, LiveParticles(kDustSystem));
            if (dust > 0 && dustFrame == 0) {
                dustFrame = frame;
                for (const char* clone : kDustClones)
                    if (LiveParticles(clone) > 0) {
                        ai::ResPtr emitter((std::string(clone) + ".emitter").c_str());
                        oxa::Matrix44 place;
                        ai::PSPositionalGetGlobalMatrix(emitter, place);
                        puffPlace = oxa::Vector3(place.m[3], place.m[7], place.m[11]);
                    }
                puffLook = ai::CursorGetLookAtVector();
            }
            if (snd::Manager* sound = snd::Manager::GetActive())
                if (const snd::Sound* bell = sound->GetLoader().GetSound("bell_chime");
                    bell && bell->IsPlaying() && bellFrame == 0)
                    bellFrame = frame;
        }
    }

    std::map<std::string, uint32_t> m_Entered;
    const uint32_t allLayers = (1u << tavik::Node::GetNumberOfLayers()) - 1;
    // In the hall: the last frame of the transition's video shown, and the
    // layers drawn while it played.
    int32_t lastVideoFrame = -1;
    uint32_t layersDuringVideo = allLayers, videoFrames = 0;
    // In the bell chamber: the layers drawn at every frame.
    uint32_t chamberLayers = allLayers;
    // The frame the bell first rang.
    uint32_t bellFrame = 0;
    // The alcove's dust: the frame a puff first had particles, the most
    // alive at once, the dust system's own particles, and at the first
    // frame of the puff its emitter's place and the cursor's look-at.
    uint32_t dustFrame = 0, dustMost = 0, dustSystemMost = 0;
    oxa::Vector3 puffPlace{0.0f, 0.0f, 0.0f}, puffLook{0.0f, 0.0f, 0.0f};
    // The save files before and after the saves' part of the walk; the load
    // page's list: its saves, the farthest its view went, its thumb's
    // highest and lowest place, whether the rail was grabbed and the view
    // at the end.
    size_t savesBefore = 0, savesAfter = 0;
    uint32_t listCount = 0, firstMost = 0, firstAtEnd = 0xFFFFFFFFu;
    float thumbTop = 0.0f, thumbBottom = 1.0f;
    bool grabbed = false;
    // The chamber's music: loaded, playing outside the chamber (the menus
    // may go on with it), the frame it first played there, a sound of it
    // heard, and its loudest and quietest volume there.
    bool musicLoaded = false, musicElsewhere = false, musicSounded = false;
    uint32_t musicFrame = 0;
    float musicLoudest = -96.0f, musicQuietest = 0.0f;
    // The sounds the sound hotspots were clicked for.
    std::vector<std::string> hotspotSounds;
    tavik_test::FunctionSlot<ai::ResPtr> clicked{
        [this](ai::ResPtr sound) { hotspotSounds.push_back(sound.GetName()); }};
};
const RouteWatch& kRoute = DemoWalk::Watching<RouteWatch>();

using RouteWalkTest = DemoWalk;

TEST_F(RouteWalkTest, TheHallsArchwayLeadsThroughItsTransitionToTheBellChamber)
{
    const RouteWatch& walk = kRoute;
    const uint32_t allLayers = walk.allLayers;
    ASSERT_NE(0u, kRouteStart);
    ASSERT_GT(kRouteEnd, kRouteStart);
    ASSERT_TRUE(Played()) << Output();
    EXPECT_LT(LastFrame(), kWalkEnd) << "the walk did not end through the menu's quit";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();

    // The travel panel's hall picture leads back to the hall, which keeps
    // the player now that the chest is open.
    const auto hallAgain = std::find_if(s_RequestFrames.begin(), s_RequestFrames.end(),
                                        [](const auto& asked) {
                                            return asked.first == "w1_z01_n020" && asked.second > kRouteStart;
                                        });
    ASSERT_NE(s_RequestFrames.end(), hallAgain) << "the travel panel never led back to the hall";

    // The archway's click plays the transition: its video on the panel to
    // its last frame, the nearer layers hidden behind it meanwhile; then the
    // bell chamber, asked for at the video's end, not at the click.
    const uint32_t chamber = walk.Entered("w1_z03_n010");
    ASSERT_NE(0u, chamber) << "the archway never led to the bell chamber";
    EXPECT_GT(walk.videoFrames, 30u);
    EXPECT_EQ(35, walk.lastVideoFrame);
    EXPECT_EQ(allLayers & ~0x1Eu, walk.layersDuringVideo) << "the layers 1 to 4 were not hidden during the video";
    const auto request = std::find_if(s_RequestFrames.begin(), s_RequestFrames.end(),
                                      [](const auto& asked) {
                                          return asked.first == "w1_z03_n010" && asked.second > kRouteStart;
                                      });
    ASSERT_NE(s_RequestFrames.end(), request);
    const auto click = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), hallAgain->second);
    ASSERT_NE(s_PressFrames.end(), click);
    EXPECT_GT(request->second, *click + 60) << "the chamber was asked for before the video could play";

    // The next node shows whole: every layer drawn from its first frame on
    // (the program's capture below shows the nearest panel layer's window).
    EXPECT_EQ(allLayers, walk.chamberLayers) << "a layer stayed hidden after the transition";

    // The bell rings at the player's click: the sound hotspot tells of the
    // click with its sound and plays it a moment after. The sound is placed
    // in the chamber only, and the hotspot found it as the node started.
    EXPECT_EQ(std::vector<std::string>{"shared.sound.bell_chime"}, walk.hotspotSounds);
    ASSERT_NE(0u, walk.bellFrame) << "the bell never rang";
    const auto bellClick = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), walk.bellFrame);
    ASSERT_NE(s_PressFrames.begin(), bellClick);
    EXPECT_GT(*std::prev(bellClick), chamber);
    EXPECT_LE(walk.bellFrame - *std::prev(bellClick), 25u) << "the bell rang at frame " << walk.bellFrame << ", not at a click";

    // The alcove's click, after the bell's, raises a puff of dust in front
    // of the hand: a clone of the chamber's dust bursts at once where the
    // cursor points, a few units ahead; the dust system itself stays still.
    ASSERT_NE(0u, walk.dustFrame) << "the alcove's click raised no dust";
    const auto dustClick = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), walk.dustFrame);
    ASSERT_NE(s_PressFrames.begin(), dustClick);
    EXPECT_GT(*std::prev(dustClick), walk.bellFrame);
    EXPECT_LE(walk.dustFrame - *std::prev(dustClick), 5u) << "the dust rose at frame " << walk.dustFrame << ", not at a click";
    EXPECT_GE(walk.dustMost, 30u);
    EXPECT_EQ(0u, walk.dustSystemMost);
    EXPECT_NEAR(kPuffDistance, walk.puffPlace.GetLength(), 1e-3f);
    ASSERT_GT(walk.puffLook.GetLength(), 0.0f);
    EXPECT_GT(walk.puffPlace.Dot(walk.puffLook) / (walk.puffPlace.GetLength() * walk.puffLook.GetLength()), 0.999f)
        << "the puff is not where the cursor points";

    // The music table plays the chamber's music there only, from its
    // arrival on (its sounds heard), at full volume at first; the chamber's
    // logic then fades it to a murmur.
    ASSERT_TRUE(walk.musicLoaded) << "the chamber's music was not loaded";
    EXPECT_FALSE(walk.musicElsewhere);
    ASSERT_NE(0u, walk.musicFrame) << "the chamber's music never played";
    EXPECT_LE(walk.musicFrame - chamber, 60u);
    EXPECT_FLOAT_EQ(0.0f, walk.musicLoudest);
    EXPECT_TRUE(walk.musicSounded) << "the chamber's music played no sound";
    EXPECT_NEAR(-12.0f, walk.musicQuietest, 0.5f) << "the music was not faded";

    // Six saves from the chamber, each under the name the save page
    // proposed and in a file of its own (two saves within a second of the
    // wall clock get a suffix), so no overwrite question stops one; then the
    // load page lists more saves than its rows, and its scroll bar's thumb,
    // dragged down its rail and back, shows the last page and the first
    // again.
    EXPECT_EQ(walk.savesBefore + 6, walk.savesAfter);
    EXPECT_GT(walk.listCount, kListRows);
    EXPECT_TRUE(walk.grabbed) << "the scroll bar's thumb never took the rail";
    EXPECT_EQ(walk.listCount - kListRows, walk.firstMost) << "the list never showed its last page";
    EXPECT_EQ(0u, walk.firstAtEnd);
    EXPECT_GT(walk.thumbTop - walk.thumbBottom, 0.15f) << "the thumb did not follow its rail";
}

// The game program plays the walk with captures: the transition's video on
// its panel, the bell chamber after it with its window's light, which only
// a drawn panel layer shows, and the alcove's dust in front of the hand.
TEST_F(WalkProgramTest, TheTransitionAndTheChamberAfterItAreDrawn)
{
    ASSERT_TRUE(kRouteCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();

    // Light blue: the walk's video and the window's light are the only such
    // colours of the two nodes (the hall is violet and brown, the chamber
    // grey-blue and gold, all dark).
    const auto lightBlue = [](const std::vector<uint32_t>& pixels, size_t from, size_t to) {
        return std::count_if(pixels.begin() + from, pixels.begin() + to, [](uint32_t pixel) {
            const uint32_t red = (pixel >> 16) & 0xFFu, blue = pixel & 0xFFu;
            return blue > 0xA0u && blue > red + 0x18u;
        });
    };
    const uint32_t width = 640;
    const std::vector<uint32_t> transition = Picture(kTransitionCapture);
    ASSERT_EQ(640u * 480u, transition.size());
    EXPECT_GT(lightBlue(transition, 0, transition.size()), 5000) << "the transition's video is not on its panel";

    const std::vector<uint32_t> chamber = Picture(kChamberCapture);
    ASSERT_EQ(640u * 480u, chamber.size());
    // The window's panel lies above the middle, the bell below it.
    EXPECT_GT(lightBlue(chamber, 0, chamber.size() / 2), 2000) << "the window's panel layer is not drawn";
    size_t widest = 0;
    EXPECT_GT(ColourCount(chamber, widest), 50u);

    // The alcove's dust: the view has not moved since the chamber's capture,
    // and right of the window's panel (whose light plays) only the puff in
    // front of the hand changes the picture.
    const std::vector<uint32_t> dust = Picture(kDustCapture);
    ASSERT_EQ(640u * 480u, dust.size());
    // The motes add their light, cream fading to brown, to the chamber: no
    // more green than red, no more blue than green.
    size_t changed = 0, tinted = 0;
    for (size_t i = 0; i < dust.size(); ++i) {
        if (i % width < width * 7 / 10)
            continue;
        int added[3] = {};
        uint32_t difference = 0;
        for (size_t k = 0; k < 3; ++k) {
            const int shift = 16 - 8 * static_cast<int>(k);
            added[k] = static_cast<int>((dust[i] >> shift) & 0xFFu) - static_cast<int>((chamber[i] >> shift) & 0xFFu);
            difference += static_cast<uint32_t>(std::abs(added[k]));
        }
        if (difference > 0x30u) {
            ++changed;
            tinted += added[1] > added[0] + 0x10 || added[2] > added[1] + 0x10;
        }
    }
    EXPECT_GT(changed, 60u) << "the alcove's dust is not drawn";
    EXPECT_EQ(tinted, 0u) << "of " << changed << " pixels of the alcove's dust, some are tinted";
}

} // namespace
