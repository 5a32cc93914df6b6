// The particle records the builder writes, read back through the game's own
// loader and run in the effects engine.

#include "Particles.h"
#include "RecordFile.h"

#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/PSGenericBase.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <base/BinaryReader.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        selk::ParticleSystemManager::Initialize();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
    }
    void TearDown() override
    {
        system.reset();
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
    }

    // The record file of `recipe` read back past its header and class
    // identifier, as the context's loader reads it.
    selk_partsyslib::PSGenericBase* ReadBack(const demo::ParticleRecipe& recipe)
    {
        const std::string file = demo::ParticleRecordFile(recipe, "w1_z03_n010", {});
        const size_t prefix = demo::RecordFile(0, [](oxa::BinaryWriter&) {}).size();
        oxa::InputMemoryStream stream(reinterpret_cast<const uint8_t*>(file.data()) + prefix,
                                      static_cast<uint32_t>(file.size() - prefix));
        oxa::BinaryReader reader(&stream, nullptr);
        system.reset(tavik::ParticleSystemBase::SerializeResource(reader));
        auto* read = dynamic_cast<tavik::ParticleSystemBase*>(system.get());
        if (!read)
            return nullptr;
        read->Initialize();
        return dynamic_cast<selk_partsyslib::PSGenericBase*>(read->GetSelkBaseParticleSystem());
    }

    std::unique_ptr<tavik::Resource> system;
};

std::array<float, 3> Rgb(uint32_t colour)
{
    return {static_cast<float>((colour >> 16) & 0xFFu) / 255.0f, static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(colour & 0xFFu) / 255.0f};
}

void ExpectColour(const oxa::Vector3& colour, uint32_t expected, const char* what)
{
    const std::array<float, 3> rgb = Rgb(expected);
    EXPECT_NEAR(colour.x, rgb[0], 1e-4f) << what;
    EXPECT_NEAR(colour.y, rgb[1], 1e-4f) << what;
    EXPECT_NEAR(colour.z, rgb[2], 1e-4f) << what;
}

// A mote is born in its birth colour, keeps it while it lives and fades to
// its death colour while it dies; the stages' ranges draw every channel on
// its own, so a range spanning two colours would tint each mote at random.
TEST_F(ParticlesTest, AMoteFadesFromItsBirthColourToItsDeathColourAndTakesNoTintOfItsOwn)
{
    constexpr uint32_t kBirth = 0xFFF8E8u, kDeath = 0x806850u;
    demo::ParticleRecipe recipe;
    recipe.name = "dust";
    recipe.texture = "mote";
    recipe.most = 400;
    recipe.rate = 200.0f;
    recipe.life = 1.6f;
    recipe.birthColour = kBirth;
    recipe.deathColour = kDeath;
    selk_partsyslib::PSGenericBase* dust = ReadBack(recipe);
    ASSERT_NE(dust, nullptr);

    const auto colours = dust->GetColorParams();
    EXPECT_TRUE(colours.m_Enabled);
    EXPECT_TRUE(colours.m_Interpolate);
    ExpectColour(colours.m_Birth.m_Min, kBirth, "birth, lower");
    ExpectColour(colours.m_Birth.m_Max, kBirth, "birth, upper");
    ExpectColour(colours.m_Life.m_Min, kBirth, "life, lower");
    ExpectColour(colours.m_Life.m_Max, kBirth, "life, upper");
    ExpectColour(colours.m_Death.m_Min, kDeath, "death, lower");
    ExpectColour(colours.m_Death.m_Max, kDeath, "death, upper");

    // Run for longer than a life: motes of every age, each of a colour on
    // the way from the birth colour to the death colour, as far along it in
    // every channel.
    dust->Start();
    for (int i = 0; i < 120; ++i)
        dust->Update(0.02f);
    auto* channel = dust->GetInterface<selk::IColorRGBAF>();
    ASSERT_NE(channel, nullptr);
    const uint32_t count = dust->GetCurPartCount();
    ASSERT_GT(count, 50u);
    const std::array<float, 3> birth = Rgb(kBirth), death = Rgb(kDeath);
    float furthest = 0.0f;
    uint32_t astray = 0;
    std::string first;
    for (uint32_t i = 0; i < count; ++i) {
        const selk::ColorRGBAF& c = channel->GetData()[i];
        const std::array<float, 3> rgb = {c.r, c.g, c.b};
        std::array<float, 3> along{};
        for (size_t k = 0; k < 3; ++k)
            along[k] = (birth[k] - rgb[k]) / (birth[k] - death[k]);
        const auto [low, high] = std::minmax({along[0], along[1], along[2]});
        if (low < -0.01f || high > 1.01f || high - low > 0.01f) {
            if (astray++ == 0)
                first = "mote " + std::to_string(i) + ": (" + std::to_string(c.r) + ", " + std::to_string(c.g) +
                        ", " + std::to_string(c.b) + ")";
        }
        furthest = std::max(furthest, high);
    }
    EXPECT_EQ(astray, 0u) << "of " << count << " motes, tinted or past the fade, the first " << first;
    EXPECT_GT(furthest, 0.2f) << "no mote fades";
}

// A geometry system: its particles keep the scale of the life's size while
// they live, and show their model's own colours.
TEST_F(ParticlesTest, AGeometrySystemsParticlesLiveAtTheLifesScaleInTheirModelsColours)
{
    demo::ParticleRecipe recipe;
    recipe.name = "pollen";
    recipe.geometry = true;
    recipe.most = 12;
    recipe.rate = 1.0f;
    recipe.life = 40.0f;
    recipe.size = 1.5f;
    selk_partsyslib::PSGenericBase* pollen = ReadBack(recipe);
    ASSERT_NE(pollen, nullptr);
    EXPECT_TRUE(system->IsInstanceOf(tavik::GeometryParticleSystem::GetStaticType()));
    EXPECT_FALSE(pollen->GetColorParams().m_Enabled);
    pollen->Start();
    for (int i = 0; i < 150; ++i)
        pollen->Update(0.02f);
    auto* scales = pollen->GetInterface<selk::IScaleV3>();
    ASSERT_NE(scales, nullptr);
    ASSERT_GE(pollen->GetCurPartCount(), 2u);
    for (uint32_t i = 0; i < pollen->GetCurPartCount(); ++i) {
        const oxa::Vector3& scale = scales->GetData()[i];
        EXPECT_FLOAT_EQ(1.5f, scale.x) << i;
        EXPECT_FLOAT_EQ(1.5f, scale.z) << i;
    }
}

// The builder writes the same data from the same recipe: a system's steady
// state does not depend on the clock or on the systems run before it.
TEST(ParticleSteadyStateTest, TheSameRecipeRunsIntoTheSameSteadyState)
{
    for (const bool geometry : {false, true}) {
        SCOPED_TRACE(geometry);
        demo::ParticleRecipe recipe;
        recipe.name = geometry ? "pollen" : "fountain";
        recipe.geometry = geometry;
        recipe.texture = "drop";
        recipe.most = 60;
        recipe.rate = 30.0f;
        recipe.spread = 40.0f;
        recipe.highestSpeed = 2.0f;
        recipe.steadySeconds = 1.0f;
        const std::vector<uint8_t> first = demo::SteadyStateOf(recipe);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, demo::SteadyStateOf(recipe));
    }
}

} // namespace
