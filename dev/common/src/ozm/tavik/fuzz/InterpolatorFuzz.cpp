// Interpolator descriptions from arbitrary bytes. Bit 0 of the first byte
// picks the form. Binary (0): the rest is an interpolator record with its
// modifier records, starting with its byte-order header. Text (1): the rest
// is a description file, the one member of an in-memory drive, loaded
// through a listing entry as a context loads it. Whatever is made is then
// played on a few engine frames, cloned and evaluated through its chain.

#include "FuzzSetup.h"
#include "MemoryDrive.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Interpolator.h>

#include <ozm_base/Any.h>


#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kInterpolatorDrive = "/fuzzmem/";

tavik::Resource* ReadInterpolatorText(const uint8_t* data, size_t size)
{
    return tavik_fuzz::CreateFromListedFile(kInterpolatorDrive, "interpolator", "curve", "curve.dsc", data, size);
}

void Exercise(tavik::Interpolator& interpolator)
{
    interpolator.Play();
    for (uint32_t frame = 1; frame <= 4; ++frame)
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(frame * 97, frame);
    const std::unique_ptr<tavik::Interpolator> clone(interpolator.Clone());
    ozm_base::Any value;
    clone->EvaluateInstant(250.0f, value);
    oxa::BasicString text;
    interpolator.ToString(text);
    if (text.size() > 255)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(0);
    if (!Accept(size))
        return 0;
    std::unique_ptr<tavik::Resource> made(data[0] % 2 == 0
                                              ? ReadRecord(tavik::Interpolator::ResourceID(), data + 1, size - 1)
                                              : ReadInterpolatorText(data + 1, size - 1));
    if (made) {
        if (!made->IsInstanceOf(tavik::Interpolator::GetStaticType()))
            __builtin_trap();
        Exercise(static_cast<tavik::Interpolator&>(*made));
    }
    tavik::Engine::DestroySingletonInstance();
    return 0;
}
