#include <base/Provider.h>

namespace oxa {

// Most providers have nothing to do with a partly used window.
void Provider::Return(uint8_t*, uint8_t*) {}

uint32_t Provider::ReadDirect(uint32_t, uint8_t*, uint32_t) { return 0; }

} // namespace oxa
