/*
 * Registers an Archive with ResourceManager on construction, unregisters it on destruction.
 */
#include <base/Archive.h>
#include <base/ResourceManager.h>

namespace oxa {

Archive::Archive()
{
    ResourceManager::Register(this);
}

Archive::~Archive()
{
    ResourceManager::Unregister(this);
}

} // namespace oxa
