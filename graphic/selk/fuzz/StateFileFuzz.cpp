// Arbitrary bytes loaded as a particle-system state file into a system that
// holds a channel of every element type, one of them in interleaved renderer
// storage: from memory, and as the file a saved state is, through its path.
// A load either commits within the channels' storage or changes nothing,
// both ways alike; the sanitizers catch any access past the storage.

#include "../tests/TestSystem.h"

#include <selk/ParticleInterfaces.h>

#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Loads a state into a fresh system of three particles, then plays a frame
// over it; whether it loaded.
bool LoadAndPlay(const std::function<bool(selk::ParticleSystem&)>& load)
{
    using namespace selk;
    selk_test::TestSystem system;
    auto* renderer = new selk_test::RecordingRenderer(system.log());
    renderer->Serve(ILifeTime::ClassInterfaceID, 8);
    system.SetRenderer(renderer);
    system.channels = {new IVelocityV3(),        new IAccelerationV3(),  new ILifeTime(),
                       new ILifeStages(),        new IColorRGBA(),       new IColorRGBAF(),
                       new ISpriteWidthHeight(), new IOrientationQuat(), new ISpritePendulumRotation(),
                       new IOrbitalData(),       new IScaleV3(),         new ISpriteRotation()};
    system.maxCount = 8;
    system.Initialize();
    system.Start();
    system.GenerateNewParticles(3);

    bool loaded = false;
    try {
        loaded = load(system);
    } catch (const UnknownFormat&) {
    } catch (const oxa::Exception&) {
    }
    if (system.GetCurPartCount() > system.GetMaxPartCount() || (!loaded && system.GetCurPartCount() != 3))
        std::abort();
    // A frame over what was loaded.
    system.Update(0.1f);
    system.Shutdown();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const oxa::test::TempFolder folder("selk-fuzz-state");
    if (size > (1u << 16))
        return 0;
    const bool fromMemory = LoadAndPlay([&](selk::ParticleSystem& system) {
        oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        return reader && system.LoadSystemState(*reader);
    });
    {
        std::ofstream file(folder.Native("fuzz.state"), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string path = folder.Virtual("fuzz.state");
    const bool fromFile =
        LoadAndPlay([&](selk::ParticleSystem& system) { return system.LoadSystemState(path.c_str()); });
    if (fromFile != fromMemory)
        std::abort();
    return 0;
}
