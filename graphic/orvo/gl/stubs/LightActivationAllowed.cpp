// Until the OpenGL back end answers it with the signature the core calls,
// its tests and benchmarks take the answer both back ends give: a render
// task may always activate a light.

#include <orvo/Light.h>
#include <orvo_api/Module.h>

namespace orvo_api {

bool IsLightActivationAllowed(const oxa::Vector<oxa::RefPtr<orvo::Light>>&, uint32_t, uint32_t, int32_t)
{
    return true;
}

} // namespace orvo_api
