/*
 * Takes over a context's identifier and picks its alias, testing global before shared and giving
 * the rest "/node/".
 */
#include <ozm_tavik/ContextIdentifier.h>

#include <ozm_tavik/Context.h>

namespace tavik {

ContextIdentifier::ContextIdentifier(const Context& context) : ContextIdentifier(context.Identifier()) {}

const char* ContextIdentifier::Alias() const
{
    if (IsGlobal())
        return "/common/";
    if (IsShared())
        return "/shared/";
    return "/node/";
}

} // namespace tavik
