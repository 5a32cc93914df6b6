/*
 * Registers the scene loader's error category and class descriptors on the first counted Init, and
 * keeps the count that Shutdown lowers. The count and the registrations are separate state:
 * resetting the count does not undo a registration.
 */
#include <nevra_loader/Module.h>

#include <nevra_loader/SceneHelpers.h>

#include <base/LibraryErrorCategory.h>

namespace nevra_loader {

namespace {

int32_t s_initCount = 0;
uint32_t s_errorCategory = 0;
bool s_categoryRegistered = false;

// Function-local statics: the first call registers them, later calls find
// them made, and they unregister (in reverse order) when the program ends.
void RegisterDescriptors()
{
    static ResourceDescriptor<CameraOrthogonalHelper> cameraOrthogonal(nevra::CameraOrthogonal::ClassName());
    static ResourceDescriptor<CameraPerspectiveHelper> cameraPerspective(nevra::CameraPerspective::ClassName());
    static ResourceDescriptor<GeometricInstanceHelper> instance(nevra::GeometricInstance::ClassName());
    static ResourceDescriptor<GeometricInstanceLODHelper> level(nevra::GeometricInstanceLOD::ClassName());
    static ResourceDescriptor<NodeHelper> node(nevra::Node::ClassName());
    static ResourceDescriptor<LightHelper> light(nevra::Light::ClassName());
}

} // namespace

void Init()
{
    // Only the step from 0 to 1 goes on to register.
    if (++s_initCount != 1)
        return;
    // The count can return to 1 after a Shutdown or SetInitCount, so a flag of its own keeps the
    // category from being registered twice.
    if (!s_categoryRegistered) {
        s_errorCategory = oxa::RegisterLibraryErrorCategory("Nevra_Loader");
        s_categoryRegistered = true;
    }
    RegisterDescriptors();
}

void Shutdown()
{
    --s_initCount;
}

int32_t GetInitCount()
{
    return s_initCount;
}

void SetInitCount(int32_t count)
{
    s_initCount = count;
}

uint32_t GetErrorCategory()
{
    return s_errorCategory;
}

} // namespace nevra_loader
