/*
 * Checks the providers that displace water pixels: the table-driven one, which builds wave tables
 * for the bottom and side faces from a fixed-point sine, the interactive one, and the one that
 * forwards to both. Time enters through Delta in milliseconds, is wrapped to the cycle and becomes
 * a phase; the tables are built from that phase, so Init and Delta come before a build. The
 * remaining tests write the providers to binary form, read them back directly or through the
 * loader by class identifier, and create them through the factory by type name.
 */
#include "WaterTestSupport.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OffsetProviderCombine.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/ResourceLoader.h>

#include <test_support/TempFolder.h>

#include <cmath>
#include <cstdlib>

namespace water_test {
namespace {

using tavik::TextureAlignedOffsetProvider;
using tavik::WaterFastSin;

using OffsetProviderTest = WaterFixture;

// Angles and results are both scaled by 16384, so a full turn is 2π × 16384, about 102943. The
// whole turn is compared with the library sine, with separate limits on the worst and the mean
// error.
TEST_F(OffsetProviderTest, FastSineStaysWithinItsErrorOverTheWholeTurn)
{
    WaterFastSin* sine = WaterFastSin::GetSingletonInstance();
    sine->Init();
    EXPECT_EQ(0, sine->Entry(0));
    // Entry values are truncated, not rounded: 16384 × sin(0.00610018) is about 99.94 and is
    // stored as 99.
    EXPECT_EQ(static_cast<int32_t>(16384.0f * std::sin(0.00610018f)), sine->Entry(1));
    double largest = 0.0;
    double sum = 0.0;
    for (int32_t angle = 0; angle < WaterFastSin::kPeriod; ++angle) {
        const double error = std::fabs(sine->Sin(angle) - 16384.0 * std::sin(angle / 16384.0));
        largest = std::max(largest, error);
        sum += error;
    }
    // On a full scale of 16384 the limits are about 1 percent for the worst angle and 0.4 percent
    // on average.
    EXPECT_LE(largest, 160.0);
    EXPECT_LE(sum / WaterFastSin::kPeriod, 60.0);
    // A quarter turn, and angles outside one turn wrap onto it.
    EXPECT_NEAR(16384, sine->Sin(25736), 160);
    EXPECT_EQ(sine->Sin(1000), sine->Sin(1000 + WaterFastSin::kTableSize * WaterFastSin::kDivisor));
    // 102900 - 102943 = -43, so the two angles name the same point of the turn; negative input has
    // to wrap as well, since a plain remainder would give a negative table index.
    EXPECT_EQ(sine->Sin(102900), sine->Sin(-43));
}

TEST_F(OffsetProviderTest, TimeStepsWrapModuloTheCycle)
{
    TextureAlignedOffsetProvider provider;
    provider.CycleTime(2.0f);
    provider.Time(1.5f);
    // Delta takes milliseconds: 1.5 + 1.0 = 2.5 seconds wraps to 0.5 in a cycle of 2, a quarter of
    // the cycle, hence a phase of π / 2.
    provider.Delta(1000);
    EXPECT_FLOAT_EQ(0.5f, provider.Time());
    EXPECT_NEAR(3.14159265 / 2, provider.Phase(), 1e-5);
    EXPECT_FLOAT_EQ(1.0f, provider.TimeStep());
    // A step of several cycles still leaves the time inside one.
    provider.Delta(5300);
    EXPECT_NEAR(1.8f, provider.Time(), 1e-4);
    EXPECT_LT(provider.Phase(), 6.2831855f);
    // With a cycle of zero there is nothing to divide by, so the phase is held at 0.
    provider.CycleTime(0.0f);
    provider.Delta(100);
    EXPECT_EQ(0.0f, provider.Phase());
}

// Rebuilds the table in the same integer steps as the provider. The phase and the amplitude are
// accumulated from truncated increments, so the expected values have to be accumulated too;
// computing each entry directly would drift from the table.
TEST_F(OffsetProviderTest, BottomTableFadesAtBothEnds)
{
    TextureAlignedOffsetProvider provider;
    provider.Amplitude(4.0f);
    provider.Frequency(3.0f);
    provider.Init(100.0f, 256);
    provider.CycleTime(4.0f);
    provider.Delta(500);
    provider.BuildBottomTable();
    const tavik::WaterBottomTable& table = provider.GetBottomProvider();
    ASSERT_EQ(256u, table.Size());
    EXPECT_EQ(0, table[0]);
    EXPECT_EQ(0, table[255]);
    // Unfaded in the middle: (a × Sin(p)) >> 20 with the amplitude at its
    // peak, the centre factor; at most amplitude pixels.
    const WaterFastSin* sine = WaterFastSin::GetSingletonInstance();
    const int32_t step = static_cast<int32_t>(3.0f * 6.2831855f / 256.0f * 16384.0f);
    int64_t p = static_cast<int32_t>(provider.Phase() * 16384.0f);
    // The amplitude starts at 0.625 × 4 × 16384 = 40960 and da is 192, so after 128 entries it
    // reaches 40960 + 24576 = 65536, which is the full amplitude of 4.
    int64_t a = static_cast<int32_t>(0.625f * 4.0f * 16384.0f);
    const int64_t da = static_cast<int32_t>(4.0f * (1.0f - 0.625f) / 128.0f * 16384.0f);
    int maxAbs = 0;
    for (int i = 0; i < 256; ++i) {
        // One subtraction is enough, as each step of 1206 is far shorter than a turn.
        if (p > 102942)
            p -= 102943;
        // At the peak (65536 × 16384) >> 20 = 1024, which is 4 pixels in 256ths. The product needs
        // 64 bits before the shift once the amplitude grows.
        const int expected = static_cast<int>((a * sine->Sin(static_cast<int32_t>(p))) >> 20);
        if (i >= 30 && i < 226) {
            ASSERT_EQ(expected, table[i]) << i;
        } else {
            // Over the outer 30 entries the value is scaled by the distance k from the nearer end.
            // 546 × 30 = 16380 is almost 16384, so the fade joins the full wave without a visible
            // jump; at k = 10 a value of 900 becomes 900 × 5460 >> 14 = 299.
            const int k = i < 30 ? i : 255 - i;
            ASSERT_EQ((expected * 546 * k) >> 14, table[i]) << i;
        }
        maxAbs = std::max(maxAbs, std::abs(static_cast<int>(table[i])));
        a += i < 128 ? da : -da;
        p += step;
    }
    EXPECT_LE(maxAbs, 4 * 256);
    // The lower limit guards against a flat table, which would satisfy the upper one.
    EXPECT_GT(maxAbs, 2 * 256);
}

TEST_F(OffsetProviderTest, SideTablesStillAboveTheHorizonAndFadedAtTheEdges)
{
    TextureAlignedOffsetProvider provider;
    provider.Horizon(0.5f);
    provider.Amplitude(3.0f);
    provider.Frequency(4.0f);
    provider.Init(100.0f, 256);
    provider.Delta(250);
    provider.BuildSideTables();
    const tavik::WaterSideTables& side = provider.GetSideProvider();
    // Rows counted from the bottom beyond n × horizon are still.
    for (uint32_t row = 0; row + 128 < 255; ++row)
        ASSERT_EQ(0, side.Rows()[row]) << row;
    int moving = 0;
    // Not each row below the horizon has to move, since the sine crosses zero, so only a share of
    // more than 64 of the 128 rows is asked for.
    for (uint32_t row = 128; row < 256; ++row)
        moving += side.Rows()[row] != 0;
    EXPECT_GT(moving, 64);
    for (uint32_t k = 0; k < TextureAlignedOffsetProvider::kLevelCount; ++k) {
        // Each level starts with a zero entry so that the water is fixed at the edge of the face.
        EXPECT_EQ(0, side.Level(k)[0]);
        EXPECT_LE(std::abs(side.Level(k)[100]), 3 * 128 + 1);
    }
    // Levels by the height of the region on the face.
    EXPECT_EQ(4u, provider.SideLevel(0));
    EXPECT_EQ(4u, provider.SideLevel(128));
    // With the horizon at 128 rows, row 192 is halfway between it and the lower edge and gets
    // level 2 of 4; rows at or above the horizon stay at the top level.
    EXPECT_EQ(2u, provider.SideLevel(192));
    // A negative horizon still has to give a level within the table.
    provider.Horizon(-1.0f);
    EXPECT_EQ(0u, provider.SideLevel(10));
}

// The combined provider works on the two providers it is handed, so each call is checked by its
// effect on them. They are declared before it and therefore outlive it.
TEST_F(OffsetProviderTest, CombinedProviderDrawsEveryFaceAndInteractiveOnlyTheBottom)
{
    TextureAlignedOffsetProvider aligned;
    tavik::InteractiveOffsetProvider interactive;
    tavik::CombineOffsetProvider combined(&aligned, &interactive);
    combined.Init(100.0f, 64);
    EXPECT_EQ(64u, aligned.FaceSize());
    // The interactive grid has one point for every four pixels, so 64 gives 16.
    EXPECT_EQ(16u, interactive.GridSize());
    combined.UpdateBegin();
    EXPECT_TRUE(aligned.IsUpdating());
    EXPECT_TRUE(interactive.IsUpdating());
    combined.Delta(40);
    EXPECT_FLOAT_EQ(0.04f, interactive.TimeStep());
    EXPECT_FLOAT_EQ(0.04f, aligned.Time());
    for (const tavik::FaceType type :
         {tavik::FACE_BACK, tavik::FACE_FRONT, tavik::FACE_LEFT, tavik::FACE_RIGHT, tavik::FACE_BOTTOM}) {
        tavik::WaterFace face;
        face.Type(type);
        // The combined provider accepts all five faces because the aligned one draws them; the
        // interactive one accepts just the bottom, which the direct call below confirms.
        EXPECT_TRUE(combined.Update(&face)) << type;
        EXPECT_EQ(type == tavik::FACE_BOTTOM, combined.IsBottom());
        EXPECT_EQ(type == tavik::FACE_BOTTOM, interactive.Update(&face)) << type;
        EXPECT_EQ(type, aligned.CurrentFaceType());
    }
    combined.UpdateEnd();
    EXPECT_FALSE(aligned.IsUpdating());
    combined.Clear();
    // Clear reaches the interactive provider through the combined one, before the engine singleton
    // is destroyed.
    EXPECT_EQ(0u, interactive.GridSize());
    tavik::Engine::DestroySingletonInstance();
}

TEST_F(OffsetProviderTest, ProvidersRoundTripTheirBinaryForms)
{
    // Both byte orders are tested, so a field written as raw memory instead of through the
    // serializer would fail in the swapped pass.
    for (const tavik_test::Format format : {tavik_test::Format::Native, tavik_test::Format::Swapped}) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        TextureAlignedOffsetProvider aligned;
        aligned.SetUsed(true);
        aligned.Horizon(0.75f);
        aligned.SetSideLevelFrequencyFactor(3, 2.5f);
        aligned.SetBottomEdgeAmplitudeFactor(0.25f);
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) { aligned.Serialize(s); });
        TextureAlignedOffsetProvider read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { read.Serialize(s); });
        EXPECT_TRUE(read.IsUsed());
        EXPECT_FLOAT_EQ(0.75f, read.Horizon());
        EXPECT_FLOAT_EQ(2.5f, read.GetSideLevelFrequencyFactor(3));
        EXPECT_FLOAT_EQ(0.25f, read.GetBottomEdgeAmplitudeFactor());
        // This factor was not set above, so its default has to survive the trip.
        EXPECT_FLOAT_EQ(0.5f, read.GetSideLevelAmplitudeFactor(4));

        tavik::InteractiveOffsetProvider interactive;
        interactive.SetUsed(true);
        interactive.Viscosity(0.97f);
        interactive.DropVelocity(-12.5f);
        interactive.UpdateRepeats(3);
        interactive.MaxDropRadius(0.9f);
        const std::string more = tavik_test::Write(format, [&](oxa::Serializer& s) { interactive.Serialize(s); });
        tavik::InteractiveOffsetProvider back;
        tavik_test::Read(format, more, [&](oxa::Serializer& s) { back.Serialize(s); });
        EXPECT_TRUE(back.IsUsed());
        // Viscosity is kept in 256ths: 0.97 × 256 = 248.32 is cut to 248 and comes back as
        // 0.96875, not 0.97.
        EXPECT_FLOAT_EQ(static_cast<int>(0.97f * 256) / 256.0f, back.Viscosity());
        EXPECT_FLOAT_EQ(-12.5f, back.DropVelocity());
        EXPECT_EQ(3u, back.UpdateRepeats());
        EXPECT_FLOAT_EQ(0.9f, back.MaxDropRadius());
    }
}

TEST_F(OffsetProviderTest, TheLoaderReadsProvidersByClassIdentifier)
{
    tavik::InteractiveOffsetProvider interactive;
    interactive.SetUsed(true);
    interactive.UpdateRepeats(4);
    TextureAlignedOffsetProvider aligned;
    aligned.Amplitude(2.5f);
    // Each record alone is a seed of the resource-file fuzzer.
    const auto record = [](tavik::OffsetProvider& provider) {
        return tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            provider.Serialize(s);
            s.End();
        });
    };
    tavik_test::KeepResourceFileSeed("interactive-offset-provider.bin", 43, record(interactive));
    tavik_test::KeepResourceFileSeed("texture-aligned-offset-provider.bin", 44, record(aligned));
    // Two records share one stream, so they must be read in the order written; if the first were
    // read short or long, the second would fail.
    const std::string bytes = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        interactive.Serialize(s);
        s.End();
        s.Begin();
        aligned.Serialize(s);
        s.End();
    });
    tavik_test::Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        std::unique_ptr<tavik::Resource> first(tavik::ResourceLoader::Create(43, s));
        ASSERT_NE(nullptr, first);
        // The type is asserted before the static cast below. Inside this lambda a failed ASSERT
        // returns from the lambda alone, not from the test.
        ASSERT_EQ(tavik::InteractiveOffsetProvider::GetStaticType(), first->GetType());
        EXPECT_EQ(4u, static_cast<tavik::InteractiveOffsetProvider*>(first.get())->UpdateRepeats());
        std::unique_ptr<tavik::Resource> second(tavik::ResourceLoader::Create(44, s));
        ASSERT_NE(nullptr, second);
        ASSERT_EQ(TextureAlignedOffsetProvider::GetStaticType(), second->GetType());
        EXPECT_FLOAT_EQ(2.5f, static_cast<TextureAlignedOffsetProvider*>(second.get())->Amplitude());
    });
}

TEST_F(OffsetProviderTest, FactoryMakesProvidersByTypeName)
{
    tavik::OffsetProviderFactory* factory = tavik::OffsetProviderFactory::GetSingletonInstance();
    std::unique_ptr<tavik::OffsetProvider> aligned(factory->Create("texture_aligned"));
    ASSERT_NE(nullptr, aligned);
    EXPECT_EQ(TextureAlignedOffsetProvider::GetStaticType(), aligned->GetType());
    std::unique_ptr<tavik::OffsetProvider> interactive(factory->Create("interactive"));
    ASSERT_NE(nullptr, interactive);
    EXPECT_EQ(43u, interactive->ID());
    // An unknown name and a null name both give a null provider.
    EXPECT_EQ(nullptr, factory->Create("waves"));
    EXPECT_EQ(nullptr, factory->Create(nullptr));

    oxa::test::TempFolder folder("water-provider");
    folder.WriteText("waves.dsc", "{texture_aligned amplitude(f32, 3)}\n");
    folder.WriteText("odd.dsc", "{whirlpool amplitude(f32, 3)}\n");
    tavik_test::WarningRecorder warnings;
    {
        // The entry gives the kind, the resource name and the path of a description file; the file
        // in turn names the provider type.
        tavik_test::Description entry("resource(texture_aligned, waves, \"" + folder.Virtual("waves.dsc") + "\");");
        std::unique_ptr<tavik::Resource> made(tavik::OffsetProviderFactory::CreateResource(entry.Entry()));
        ASSERT_NE(nullptr, made);
        auto* provider = static_cast<TextureAlignedOffsetProvider*>(made.get());
        EXPECT_FALSE(provider->IsUsed()); // text providers keep their defaults
        // The file says amplitude 3, yet the default of 1 is expected.
        EXPECT_FLOAT_EQ(1.0f, provider->Amplitude());
    }
    {
        // The entry itself names a known kind, but the file holds an unknown type, so nothing is
        // created and the warning quotes the name from the file.
        tavik_test::Description entry("resource(texture_aligned, odd, \"" + folder.Virtual("odd.dsc") + "\");");
        EXPECT_EQ(nullptr, tavik::OffsetProviderFactory::CreateResource(entry.Entry()));
        EXPECT_TRUE(warnings.Contains("whirlpool"));
    }
    // Exactly one warning is allowed. The successful creation ran under the same recorder, so it
    // must not have added any.
    EXPECT_EQ(0u, warnings.Count() - 1);
}

} // namespace
} // namespace water_test
