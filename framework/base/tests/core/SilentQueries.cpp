#include <base/QueryDevice.h>

namespace {

// The tests run unattended: every question takes its default answer at once,
// set before any test (or any death-test child) starts. Tests that look at the
// questions turn silent mode off for themselves and put it back.
const bool g_Silent = [] {
    oxa::QueryDevice::SetSilent(true);
    return true;
}();

} // namespace
