#include <base/QueryDevice.h>

namespace {

// The tests run unattended: every question takes its default answer at once.
const bool g_Silent = [] {
    oxa::QueryDevice::SetSilent(true);
    return true;
}();

} // namespace
