/*
 * Checks how a particle system's state is written to bytes or to a file and read back. MakeSystem
 * builds and starts a system with eight slots, Fill gives the slots known values, Save and Load
 * carry the state through memory, and ExpectSame compares one particle of two systems. The
 * everyType flag decides which channels exist, so it has to agree between the calls made on a
 * system. Tests that measure or patch bytes rely on one layout: an 8-byte header, five 4-byte
 * words, then for each interface a 4-byte identifier and its packed data.
 */
#include "TestSystem.h"

#include <selk/ParticleInterfaces.h>

#include <test_support/FileSizeLimit.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/UnknownFormat.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace selk_test {
namespace {

using V = oxa::Vector3;

// A started system with `count` live particles and, besides its position,
// a channel of every element type (the age served interleaved by the
// renderer), or only velocity and age.
std::unique_ptr<TestSystem> MakeSystem(uint32_t count, bool everyType)
{
    auto system = std::make_unique<TestSystem>();
    auto* renderer = new RecordingRenderer(system->log());
    // Told before Initialize what to serve, because the channels ask the renderer for storage
    // while they are being set up there.
    renderer->Serve(selk::ILifeTime::ClassInterfaceID, 8);
    system->SetRenderer(renderer);
    // Leaves position as the one channel that OnInitialize adds; the record counts and byte
    // offsets below depend on it. OnInitialize reads this flag and maxCount, so both are set
    // before Initialize.
    system->withOldPositions = false;
    system->channels = {new selk::IVelocityV3(), new selk::ILifeTime()};
    if (everyType) {
        system->channels.insert(system->channels.end(),
                                {new selk::ILifeStages(), new selk::IColorRGBA(), new selk::IColorRGBAF(), new selk::ISpriteWidthHeight(),
                                 new selk::IOrientationQuat(), new selk::ISpritePendulumRotation(), new selk::IOrbitalData()});
    }
    system->maxCount = 8;
    system->Initialize();
    system->Start();
    system->GenerateNewParticles(count);
    return system;
}

// The pointer from GetInterface is used directly, so the system must hold the channel, and i must
// stay below its maximum of 8. Returning a reference lets the same call write in Fill and read in
// ExpectSame.
template <class Channel>
typename Channel::ElementType& At(TestSystem& system, uint32_t i)
{
    return system.GetInterface<Channel>()->GetData()[i];
}

// Values that differ per particle and per seed in every channel.
void Fill(TestSystem& system, float seed, bool everyType)
{
    // Covers all 8 slots and not just the live ones, so that a test can see whether a load touched
    // slots above the count. With seed 1, particle 1 has f = 2: position (2, 2.5, -2), velocity
    // (4, 0.25, 2) and age 0.5.
    for (uint32_t i = 0; i < system.GetMaxPartCount(); ++i) {
        const float f = seed + static_cast<float>(i);
        At<selk::IPositionV3>(system, i) = V(f, f + 0.5f, -f);
        At<selk::IVelocityV3>(system, i) = V(2.0f * f, 0.25f, f);
        At<selk::ILifeTime>(system, i) = f / 4.0f;
        if (!everyType)
            continue;
        // Converting a float outside the range of uint8_t is undefined, so seeds must stay small.
        // The largest used with every channel is 50, which gives 57 in the last slot.
        const auto b = static_cast<uint8_t>(f);
        At<selk::ILifeStages>(system, i) = b;
        At<selk::IColorRGBA>(system, i) = selk::ColorRGBA{b, uint8_t(b + 1), uint8_t(b + 2), uint8_t(b + 3)};
        At<selk::IColorRGBAF>(system, i) = selk::ColorRGBAF(f, f + 1.0f, f + 2.0f, f + 3.0f);
        // Cleared after the assignment, which may write the flag too. The byte order test needs it
        // to start from 0.
        At<selk::IColorRGBAF>(system, i).m_Modified = 0;
        At<selk::ISpriteWidthHeight>(system, i) = selk::SpriteWidthHeight{f, f * 2.0f};
        At<selk::IOrientationQuat>(system, i) = oxa::Quaternion(f, 0.5f, 0.25f, -f);
        At<selk::ISpritePendulumRotation>(system, i) = selk::SpritePendulumRotationData{f, f + 1.0f, 0.125f};
        At<selk::IOrbitalData>(system, i) = selk::OrbitalData{f, -f, V(1.0f, f, 2.0f), f * 3.0f, uint8_t(b + 7)};
    }
}

// Whether particle `i` of `a` and particle `j` of `b` hold the same values.
void ExpectSame(TestSystem& a, uint32_t i, TestSystem& b, uint32_t j, bool everyType)
{
    SCOPED_TRACE("particle " + std::to_string(i));
    EXPECT_EQ(At<selk::IPositionV3>(a, i), At<selk::IPositionV3>(b, j));
    EXPECT_EQ(At<selk::IVelocityV3>(a, i), At<selk::IVelocityV3>(b, j));
    EXPECT_EQ(At<selk::ILifeTime>(a, i), At<selk::ILifeTime>(b, j));
    if (!everyType)
        return;
    EXPECT_EQ(At<selk::ILifeStages>(a, i), At<selk::ILifeStages>(b, j));
    EXPECT_EQ(std::memcmp(&At<selk::IColorRGBA>(a, i), &At<selk::IColorRGBA>(b, j), sizeof(selk::ColorRGBA)), 0);
    // Compared by component because m_Modified is expected to differ: Fill leaves it 0 in the
    // source, and a load sets it to 3 in the target.
    const selk::ColorRGBAF& c = At<selk::IColorRGBAF>(a, i);
    const selk::ColorRGBAF& d = At<selk::IColorRGBAF>(b, j);
    EXPECT_TRUE(c.r == d.r && c.g == d.g && c.b == d.b && c.a == d.a);
    EXPECT_EQ(At<selk::ISpriteWidthHeight>(a, i).m_Height, At<selk::ISpriteWidthHeight>(b, j).m_Height);
    EXPECT_EQ(At<selk::IOrientationQuat>(a, i), At<selk::IOrientationQuat>(b, j));
    EXPECT_EQ(At<selk::ISpritePendulumRotation>(a, i).m_CycleTime, At<selk::ISpritePendulumRotation>(b, j).m_CycleTime);
    // Compared by member, as padding inside the structure would make a comparison of raw bytes
    // unreliable.
    const selk::OrbitalData& o = At<selk::IOrbitalData>(a, i);
    const selk::OrbitalData& p = At<selk::IOrbitalData>(b, j);
    EXPECT_TRUE(o.m_Radius == p.m_Radius && o.m_Speed == p.m_Speed && o.m_Axis == p.m_Axis &&
                o.m_OrbitChangeTime == p.m_OrbitChangeTime && o.m_ForceID == p.m_ForceID);
}

// The header is written here because SaveSystemState, given a writer, starts at the class
// identifier. Given a path it produces the header as well, which the test by path confirms by
// comparing the file with this result.
template <class Writer = oxa::BinaryWriter>
std::string Save(TestSystem& system)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        Writer writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        system.SaveSystemState(writer);
    });
}

bool Load(TestSystem& system, const std::string& bytes)
{
    // The stream reads from bytes and the reader from the stream, so the stream is declared first
    // and destroyed last. Create picks the reader by the header, which lets swapped bytes load
    // through the same function.
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
    return system.LoadSystemState(*reader);
}

// Copies the four bytes because an arbitrary offset in a string need not be aligned for uint32_t.
// The value is read in the machine's own byte order, and at + 4 must not pass the end.
uint32_t Word(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
void SetWord(std::string& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

TEST(StateFileTest, TheFileHoldsTheCountsThenEveryInterfaceInRegistrationOrder)
{
    auto system = MakeSystem(3, false);
    Fill(*system, 1.0f, false);
    const std::string bytes = Save(*system);
    // Header and counts take 28 bytes, five identifiers 20, and three particles of 12 + 12 + 4
    // bytes take 84.
    ASSERT_EQ(bytes.size(), 132u);
    EXPECT_EQ(bytes.substr(0, 8), oxa::BinaryWriter::GetHeader());
    EXPECT_EQ(Word(bytes, 8), TestSystem::kClassID);
    // The version number, followed by the maximum, the live count and the number of interface
    // records.
    EXPECT_EQ(Word(bytes, 12), 1u);
    EXPECT_EQ(Word(bytes, 16), 8u);
    EXPECT_EQ(Word(bytes, 20), 3u);
    EXPECT_EQ(Word(bytes, 24), 5u);
    // The death list and the accumulator have empty records.
    EXPECT_EQ(Word(bytes, 28), selk::IDeathList::ClassInterfaceID);
    EXPECT_EQ(Word(bytes, 32), selk::IPositionV3::ClassInterfaceID);
    float x = 0.0f;
    // Position data starts at 36, after its identifier, and each position takes 12 bytes. The x of
    // particle 1 is seed 1 plus index 1.
    std::memcpy(&x, bytes.data() + 36 + 12, 4);
    EXPECT_EQ(x, 2.0f); // particle 1's position
    // Three positions end at 36 + 36 = 72, three velocities at 76 + 36 = 112, and three ages at
    // 116 + 12 = 128.
    EXPECT_EQ(Word(bytes, 72), selk::IVelocityV3::ClassInterfaceID);
    EXPECT_EQ(Word(bytes, 112), selk::ILifeTime::ClassInterfaceID);
    EXPECT_EQ(Word(bytes, 128), selk::IAccumulatorV3::ClassInterfaceID);

    // Without live particles every interface is still named.
    auto empty = MakeSystem(0, false);
    EXPECT_EQ(Save(*empty).size(), 8u + 20u + 5u * 4u);
    system->Shutdown();
    empty->Shutdown();
}

TEST(StateFileTest, EveryElementTypeComesBackInEitherByteOrder)
{
    auto source = MakeSystem(5, true);
    Fill(*source, 1.0f, true);
    const std::string native = Save(*source);
    // 25 bytes an orbit, 17 the remaining channels of 12 interfaces.
    EXPECT_EQ(native.size(), 8u + 20u + 12u * 4u + 5u * (12 + 12 + 4 + 1 + 4 + 16 + 8 + 16 + 12 + 25));
    const std::string swapped = Save<oxa::BinarySwapperWriter>(*source);
    ASSERT_EQ(swapped.size(), native.size());
    // The header is left out, so the difference has to lie in the state itself.
    EXPECT_NE(swapped.substr(8), native.substr(8));

    for (const std::string* bytes : {&native, &swapped}) {
        // Starts with another live count and another seed, so that a match with the source has to
        // come from the loaded bytes.
        auto target = MakeSystem(2, true);
        Fill(*target, 50.0f, true);
        ASSERT_TRUE(Load(*target, *bytes));
        EXPECT_EQ(target->GetCurPartCount(), 5u);
        EXPECT_EQ(target->GetRenderer()->GetCurParticleCount(), 5u);
        for (uint32_t i = 0; i < 5; ++i) {
            ExpectSame(*target, i, *source, i, true);
            // Fill zeroed this flag, so the load must have set it.
            EXPECT_EQ(At<selk::IColorRGBAF>(*target, i).m_Modified, 3);
        }
        target->Shutdown();
    }
    source->Shutdown();
}

TEST(StateFileTest, ASmallerCountLeavesTheHigherElements)
{
    auto source = MakeSystem(2, false);
    Fill(*source, 1.0f, false);
    const std::string bytes = Save(*source);
    auto target = MakeSystem(4, false);
    Fill(*target, 20.0f, false);
    // Filled like the target but not loaded into, so it still shows what slots 2 and 3 held before
    // the load.
    auto reference = MakeSystem(4, false);
    Fill(*reference, 20.0f, false);
    ASSERT_TRUE(Load(*target, bytes));
    EXPECT_EQ(target->GetCurPartCount(), 2u);
    ExpectSame(*target, 1, *source, 1, false);
    for (uint32_t i = 2; i < 4; ++i)
        ExpectSame(*target, i, *reference, i, false);
    source->Shutdown();
    target->Shutdown();
    reference->Shutdown();
}

TEST(StateFileTest, AFileOfAnotherClassWithTheSameChannelsLoads)
{
    auto source = MakeSystem(3, false);
    Fill(*source, 1.0f, false);
    std::string bytes = Save(*source);
    // Class, version and maximum are all made to differ. A maximum of 1000 does not matter to a
    // target of 8 slots, because the 3 live particles still fit.
    SetWord(bytes, 8, 0x12345678);
    SetWord(bytes, 12, 9);
    SetWord(bytes, 16, 1000);
    auto target = MakeSystem(0, false);
    EXPECT_TRUE(Load(*target, bytes));
    ExpectSame(*target, 2, *source, 2, false);
    source->Shutdown();
    target->Shutdown();
}

// Whatever a load refuses, the count and every channel stay as they were.
TEST(StateFileTest, RefusedLoadsChangeNothing)
{
    auto source = MakeSystem(3, false);
    Fill(*source, 1.0f, false);
    const std::string good = Save(*source);

    std::string tooMany = good;
    // Nine live particles exceed the target's maximum of 8.
    SetWord(tooMany, 20, 9);
    std::string unknown = good;
    SetWord(unknown, 112, 0x0BADF00D); // the age record, after two channels
    // This file names channels that the target was made without.
    std::string lacking = Save(*MakeSystem(3, true));

    auto target = MakeSystem(2, false);
    Fill(*target, 40.0f, false);
    auto reference = MakeSystem(2, false);
    Fill(*reference, 40.0f, false);
    auto unchanged = [&] {
        EXPECT_EQ(target->GetCurPartCount(), 2u);
        EXPECT_EQ(target->GetRenderer()->GetCurParticleCount(), 2u);
        // The target has 2 live particles but the files hold at least 3, so a premature write
        // could also show in slot 2, above the live count.
        for (uint32_t i = 0; i < 4; ++i)
            ExpectSame(*target, i, *reference, i, false);
    };
    EXPECT_FALSE(Load(*target, tooMany));
    unchanged();
    EXPECT_FALSE(Load(*target, unknown));
    unchanged();
    EXPECT_FALSE(Load(*target, lacking));
    unchanged();
    // Every length short of the whole file, the channels' arrays cut anywhere.
    for (size_t size = 12; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(Load(*target, good.substr(0, size)), oxa::Exception);
        unchanged();
    }
    source->Shutdown();
    target->Shutdown();
    reference->Shutdown();
}

TEST(StateFileTest, StateFilesAreSavedAndLoadedByPath)
{
    oxa::test::TempFolder folder("selk-state");
    const std::string path = folder.Virtual("effect.state");
    auto source = MakeSystem(3, true);
    Fill(*source, 1.0f, true);
    source->SaveSystemState(path.c_str());
    EXPECT_EQ(folder.ReadText("effect.state"), Save(*source));
    // A second save replaces the first.
    Fill(*source, 7.0f, true);
    // The comparison below uses the values of seed 7, so it would fail if the first file were
    // still in place.
    source->SaveSystemState(path.c_str());

    auto target = MakeSystem(0, true);
    ASSERT_TRUE(target->LoadSystemState(path.c_str()));
    for (uint32_t i = 0; i < 3; ++i)
        ExpectSame(*target, i, *source, i, true);

    folder.WriteText("text.state", "oxa/t0-l and some text");
    EXPECT_THROW(target->LoadSystemState(folder.Virtual("text.state").c_str()), UnknownFormat);
    // The three particles loaded before are still there after the rejected file.
    EXPECT_EQ(target->GetCurPartCount(), 3u);
    source->Shutdown();
    target->Shutdown();
}

TEST(StateFileTest, AFailedSaveKeepsThePreviousFile)
{
    oxa::test::TempFolder folder("selk-state");
    const std::string path = folder.Virtual("effect.state");
    auto small = MakeSystem(1, false);
    small->SaveSystemState(path.c_str());
    const std::string before = folder.ReadText("effect.state");
    // Eight particles with every channel need 28 + 48 + 8 * 110 = 956 bytes. The small state takes
    // 76, so the limit of 92 stops the large one partway.
    auto large = MakeSystem(8, true);
    {
        // The disk fills up before the larger state is written.
        oxa::test::FileSizeLimit limit(before.size() + 16);
        // Without a working limit the save would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.IsActive());
        EXPECT_THROW(large->SaveSystemState(path.c_str()), oxa::Exception);
    }
    EXPECT_EQ(folder.ReadText("effect.state"), before);
    small->Shutdown();
    large->Shutdown();
}

} // namespace
} // namespace selk_test
