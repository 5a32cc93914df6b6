#include <ozm_tavik/ContextIdentifier.h>

namespace tavik {

const char* ContextIdentifier::Alias() const
{
    if (IsGlobal())
        return "/common/";
    if (IsShared())
        return "/shared/";
    return "/node/";
}

} // namespace tavik
