// The library that compiles the precompiled standard headers every library
// shares (see oxa_reuse_headers); nothing links it.
