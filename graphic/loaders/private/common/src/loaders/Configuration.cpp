#include <loaders/Configuration.h>

namespace gfx_tools {

namespace {

// Constant-initialised, so it holds the defaults before any code runs.
Configuration g_current;

} // namespace

void Configuration::Set(const Configuration& configuration) { g_current = configuration; }

const Configuration& Configuration::Get() { return g_current; }

} // namespace gfx_tools
