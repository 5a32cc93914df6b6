#pragma once

// The one way into Direct3D 9 and D3DX 9 for the back end's platform files.
// This build has no Direct3D: the stand-in of ../standin provides the
// declarations the back end uses, behind the platform's names.

#include "../standin/Direct3D9.h"
