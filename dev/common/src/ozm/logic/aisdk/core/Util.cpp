#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Engine.h>

namespace ai {

oxa::RandomUniform& Util::RandNum()
{
    // A seed of 0 would take the generator's own clock; the engine's count
    // is never 0 once it runs, and |1 keeps it so before.
    static oxa::RandomUniform generator(
        static_cast<int64_t>(tavik::Engine::GetSingletonInstance()->GetCurrentTimer() | 1u));
    return generator;
}

} // namespace ai
