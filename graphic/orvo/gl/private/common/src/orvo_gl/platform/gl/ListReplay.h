#pragma once

namespace orvo_api {

// Has every command list replay through the OpenGL back end's own loop
// (ListReplay.cpp); the module does it when it starts.
void InstallListReplay();

} // namespace orvo_api
