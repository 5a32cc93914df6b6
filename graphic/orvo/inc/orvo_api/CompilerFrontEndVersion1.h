#pragma once

#include <orvo/CompilerFrontEndVersion1.h>

namespace orvo_api {

// The back end's effect compiler. Each back end derives its own compiler
// from this class in its private sources, overriding the description
// operations its platform serves, and creates the one instance through
// CreateSingletonInstance; the core reaches it only through
// orvo::CompilerFrontEndVersion1::GetCompilerInstance.
class CompilerFrontEndVersion1 : public orvo::CompilerFrontEndVersion1 {
public:
    // Creates the back end's compiler once, under the instance manager's
    // lock, and registers its destruction at exit; later calls return it.
    static orvo::CompilerFrontEndVersion1* CreateSingletonInstance();

protected:
    CompilerFrontEndVersion1() = default;
    ~CompilerFrontEndVersion1() = default;
};

} // namespace orvo_api
