/*
 * Drives the sound hotspots from click to sound: a click on an element's geometry emits the
 * class-wide click signal, bursts an idle clone of the element's particle system and starts a
 * timer, and the sound plays when that timer runs out. Start() turns a list of elements into init
 * text, adds the logic object and enters the node, which builds the clone pools. Clicks come
 * either from Click(), which meets the square under the cursor, or from a geometry's own signal.
 * Until FinishHandAnimation() the hotspots stay busy, and further clicks in that time play
 * nothing.
 */
#include "world/HandParticleWorld.h"

#include <ozm_ai_tavik/AiSoundHotspot.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sound.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiSoundHotspot;
using ai::ResPtr;

// One hotspot as the init text spells it. The text "NULL" leaves the geometry or the system out,
// and clones is the pool size asked for, which loading may cut or not fill.
struct Element {
    std::string sound;
    std::string geometry;
    std::string system;
    uint32_t clones;
};

// Writes the size first and then each item under its index, so two elements give
// "m_elements.size(u32, 2)" followed by the fields of item[0] and item[1].
std::string HotspotInit(const std::vector<Element>& elements)
{
    std::string text = "m_elements.size(u32, " + std::to_string(elements.size()) + ")\n";
    for (size_t i = 0; i < elements.size(); ++i) {
        const std::string item = "m_elements.item[" + std::to_string(i) + "].";
        text += item + "m_sound(string, " + elements[i].sound + ")\n" + item + "m_geometry(string, " +
                elements[i].geometry + ")\n" + item + "m_anim_mouse_click(string, NULL)\n" + item +
                "m_particleSystem(string, " + elements[i].system + ")\n" + item + "m_nbrOfClones(u32, " +
                std::to_string(elements[i].clones) + ")\n";
    }
    return text;
}

// Records the sounds of the class-wide click signal.
struct ClickLog {
    void OnClick(ResPtr sound) { sounds.emplace_back(sound.GetName()); }
    // The slot keeps the address of this log, so a ClickLog must not be copied or moved once it is
    // connected.
    AiSoundHotspot::ClickSignal::Descriptor::FunctionMember<ClickLog> slot{this, &ClickLog::OnClick};
    std::vector<std::string> sounds;
};

// Two sounds "global.bell" and "global.gong", the hotspot squares
// "global.bell_spot" (under the cursor) and "global.gong_spot" (off the
// ray), and the dust system "global.dust" of four particles.
class SoundHotspotTest : public HandParticleWorld {
protected:
    void SetUp() override
    {
        HandParticleWorld::SetUp();
        ai::InitAi_tavik();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        // Sounds that last while the test looks.
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.eventHandle = 0x5000;
        engine.eventLength = 60.0f;
        Add(Sound("bell"), "bell");
        Add(Sound("gong"), "gong");
        Square("bell_spot");
        BlendGeometry* gong = Square("gong_spot");
        oxa::Matrix44 aside = oxa::Matrix44::Identity;
        // Element 3 is the X translation, so the gong's square stands 40 units to the side.
        aside.m[3] = 40.0f;
        gong->GetNode()->SetLocalMatrix(aside);
        nevra::NodeVisitorRefresh refresh;
        gong->GetNode()->Accept(&refresh);
        System("dust", 4);
        AiSoundHotspot::s_signalSoundHotspotClick.Connect(m_Clicks.slot);
    }
    void TearDown() override
    {
        // The click signal is static and lives on after the test, so the slot is taken off it
        // before the fixture goes. The sounds are released last, since the resources hold plain
        // pointers to them.
        m_Clicks.slot.Disconnect();
        HandParticleWorld::TearDown();
        m_Sounds.clear();
    }
    tavik::SoundResource* Sound(const char* name)
    {
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        return new tavik::SoundResource(name, m_Sounds.back().get());
    }
    uint32_t Instances(size_t sound) const { return m_Sounds[sound]->GetInstanceNumber(); }
    AiSoundHotspot& Start(const std::vector<Element>& elements)
    {
        AddLogic("AiSoundHotspot", "spots", HotspotInit(elements));
        Enter();
        return Object<AiSoundHotspot>("spots");
    }
    static uint32_t Live(const ResPtr& clone)
    {
        // The copy gives the call a handle that is not const.
        ResPtr handle(clone);
        return ai::ParticleSystemGetCurPartCount(handle);
    }

    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    ClickLog m_Clicks;
};

TEST_F(SoundHotspotTest, LoadingMakesANamedPoolPerElementHeldByTheLogicObject)
{
    AiSoundHotspot& spots = Start({{"global.bell", "global.bell_spot", "global.dust", 3},
                                   {"global.gong", "global.gong_spot", "NULL", 5},
                                   {"global.gong", "NULL", "global.dust", 0}});
    // These are copies, so they can still be read whatever happens to the object's own list.
    std::vector<AiSoundHotspot::HotspotElement> elements(spots.Begin(), spots.End());
    ASSERT_EQ(3u, elements.size());
    ASSERT_EQ(3u, elements[0].m_clones.size());
    for (uint32_t j = 0; j < 3; ++j) {
        // The name is built from the node, the logic object, the system, the geometry and the
        // index, as in "w6_z01_n021.spots.clone_dust_bell_spot_0". Two elements with the same
        // system and geometry therefore want the same names.
        const std::string name = "w6_z01_n021.spots.clone_dust_bell_spot_" + std::to_string(j);
        EXPECT_EQ(name, elements[0].m_clones[j].first.GetName());
        EXPECT_TRUE(elements[0].m_clones[j].second.Exist());
        EXPECT_NE(nullptr, tavik::Resource::GetResource(name.c_str())) << name;
    }
    EXPECT_EQ(4u, elements[0].m_burstSize);
    EXPECT_TRUE(elements[0].m_hasGeometry && elements[0].m_hasSound && elements[0].m_hasParticleSystem);
    // No system: no pool; no geometry: never clickable.
    EXPECT_TRUE(elements[1].m_clones.empty());
    EXPECT_FALSE(elements[1].m_hasParticleSystem);
    EXPECT_FALSE(elements[2].m_hasGeometry);
    EXPECT_TRUE(elements[2].m_clones.empty());

    const tavik::GeometryResource::CollisionData& hit =
        static_cast<tavik::GeometryResource*>(tavik::Resource::GetResource("global.bell_spot"))->GetCollisionData();
    EXPECT_EQ(100u, hit.m_Priority);
    EXPECT_EQ(tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE, hit.m_Precision);
    EXPECT_TRUE(hit.m_IsSound);
    EXPECT_EQ(AiSoundHotspot::kSoundDelay, spots.GetTimer().GetTick());

    spots.Clear();
    EXPECT_EQ(spots.Begin(), spots.End());
}

TEST_F(SoundHotspotTest, AnEmptyListMakesNothing)
{
    AiSoundHotspot& spots = Start({});
    EXPECT_EQ(spots.Begin(), spots.End());
    // With no element there is nobody to take the click, so it is reported as not handled.
    EXPECT_FALSE(Click());
}

TEST_F(SoundHotspotTest, AClickBurstsAtOnceAndSoundsAfterTheDelayWhileTheHandBusiesTheHotspot)
{
    AiSoundHotspot& spots = Start({{"global.bell", "global.bell_spot", "global.dust", 2}});
    // A reference and not a copy, because the test later reads m_nextClone as the clicks have
    // changed it.
    AiSoundHotspot::HotspotElement& element = *spots.Begin();
    EXPECT_TRUE(Click());
    EXPECT_EQ(std::vector<std::string>{"global.bell"}, m_Clicks.sounds);
    EXPECT_TRUE(spots.IsBusy());
    // The first idle clone bursts the source's whole count, five ahead.
    EXPECT_EQ(4u, Live(element.m_clones[0].first));
    EXPECT_EQ(0u, Live(element.m_clones[1].first));
    oxa::Matrix44 place;
    ai::PSPositionalGetGlobalMatrix(element.m_clones[0].second, place);
    EXPECT_NEAR(0.0f, place.m[3], 1e-4f);
    EXPECT_NEAR(5.0f, place.m[7], 1e-4f);
    EXPECT_NEAR(0.0f, place.m[11], 1e-4f);
    // The burst's Y axis points back at the viewer.
    EXPECT_NEAR(-1.0f, place.m[5], 1e-4f);

    EXPECT_EQ(0u, Instances(0));
    Frames(300);
    EXPECT_EQ(0u, Instances(0));
    Frames(50);
    EXPECT_EQ(1u, Instances(0));
    EXPECT_FALSE(spots.GetTimer().IsStarted());

    // Busy: a click animates and bursts again but plays no sound.
    EXPECT_TRUE(Click());
    EXPECT_EQ(4u, Live(element.m_clones[1].first));
    Frames(400);
    EXPECT_EQ(1u, Instances(0));
    // The signal reports the second click too, although its sound was held back.
    EXPECT_EQ(2u, m_Clicks.sounds.size());

    // Every clone still emitting: nothing bursts, the sound still plays once
    // the hand is done.
    FinishHandAnimation();
    EXPECT_FALSE(spots.IsBusy());
    EXPECT_TRUE(Click());
    Frames(400);
    EXPECT_EQ(2u, Instances(0));
    EXPECT_EQ(4u, Live(element.m_clones[0].first));
    EXPECT_EQ(4u, Live(element.m_clones[1].first));

    // A clone gone idle is found again from the last one used.
    ResPtr first(element.m_clones[0].first);
    // Clone 1 was the last one used and is still live, so the search has to wrap round to clone 0,
    // which this reset has emptied.
    ai::ParticleSystemReset(first);
    FinishHandAnimation();
    EXPECT_TRUE(Click());
    EXPECT_EQ(4u, Live(element.m_clones[0].first));
    EXPECT_EQ(0u, element.m_nextClone);
}

TEST_F(SoundHotspotTest, PoolsOfNoCloneSameNamesOrNoEndAreKeptSafe)
{
    // The elements cover a pool of no clones, two elements that want the same names, and a count
    // far too large on an element without a geometry, whose pool is made all the same.
    AiSoundHotspot& spots = Start({{"global.bell", "global.bell_spot", "global.dust", 0},
                                   {"global.gong", "global.gong_spot", "global.dust", 2},
                                   {"global.gong", "global.gong_spot", "global.dust", 2},
                                   {"global.gong", "NULL", "global.dust", 100000}});
    std::vector<AiSoundHotspot::HotspotElement> elements(spots.Begin(), spots.End());
    // An empty pool bursts nothing, and the click is taken all the same.
    EXPECT_TRUE(elements[0].m_clones.empty());
    EXPECT_TRUE(Click());
    Frames(400);
    EXPECT_EQ(1u, Instances(0));
    // The names of a second pool are taken already: it keeps none of them.
    EXPECT_EQ(2u, elements[1].m_clones.size());
    EXPECT_TRUE(elements[2].m_clones.empty());
    // A count past any pool is cut.
    EXPECT_EQ(256u, elements[3].m_clones.size());
}

TEST_F(SoundHotspotTest, OfTwoQuickClicksOnlyTheFirstElementSounds)
{
    AiSoundHotspot& spots = Start({{"global.bell", "global.bell_spot", "NULL", 0},
                                   {"global.gong", "global.gong_spot", "NULL", 0}});
    bool handled = false;
    bool stop = true;
    ResPtr bell("global.bell_spot");
    ResPtr gong("global.gong_spot");
    // The signal is emitted directly because the gong's square is off the ray and Click() could
    // not reach it. Both clicks arrive before any frame, so the bell's delay is still running when
    // the gong is clicked.
    ai::GeometryGetSignalCursorClick(bell).Emit(bell.GetPtr(), handled, stop);
    EXPECT_TRUE(handled);
    // stop went in as true, so this shows that the handler writes it and lets other listeners have
    // the click.
    EXPECT_FALSE(stop);
    ai::GeometryGetSignalCursorClick(gong).Emit(gong.GetPtr(), handled, stop);
    Frames(400);
    EXPECT_EQ(1u, Instances(0));
    EXPECT_EQ(0u, Instances(1));
    // Both clicks are logged in order, even though the gong stays silent.
    EXPECT_EQ((std::vector<std::string>{"global.bell", "global.gong"}), m_Clicks.sounds);
    EXPECT_TRUE(spots.IsBusy());
}

} // namespace
} // namespace ai_logic_test
