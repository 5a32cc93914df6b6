#include "Module.h"

#include <orvo_dx/Module.h>

#include <orvo/Configuration.h>

#include <base/ErrorManager.h>

namespace orvo {

// Runs in the configuration's constructor, before the XML overrides: what
// the adapter reports is written here so that a configuration file can
// still override any of it.
void Configuration::PlatformOverride()
{
    if (orvo_api::GetDirect3D() == nullptr) {
        oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(
            orvo_dx::GetErrorCategory(), "Direct3D 9 is not available: the capabilities keep their defaults.");
        return;
    }
}

} // namespace orvo
