#pragma once

// The sound engine's C interface as the game's sound layer calls it: the
// engine's own declaration, so that the layer and the engine cannot differ.

#include <sibbe/SndInterface.h>
