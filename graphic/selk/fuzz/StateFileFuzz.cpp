// Arbitrary bytes loaded as a particle-system state file into a system that
// holds a channel of every element type, one of them in interleaved renderer
// storage. A load either commits within the channels' storage or changes
// nothing; the sanitizers catch any access past the storage.

#include "../tests/TestSystem.h"

#include <selk/ParticleInterfaces.h>

#include <base/Exception.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace selk;
    if (size > (1u << 16))
        return 0;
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

    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    bool loaded = false;
    try {
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        loaded = reader && system.LoadSystemState(*reader);
    } catch (const UnknownFormat&) {
    } catch (const oxa::Exception&) {
    }
    if (system.GetCurPartCount() > system.GetMaxPartCount() || (!loaded && system.GetCurPartCount() != 3))
        std::abort();
    // A frame over what was loaded.
    system.Update(0.1f);
    system.Shutdown();
    return 0;
}
