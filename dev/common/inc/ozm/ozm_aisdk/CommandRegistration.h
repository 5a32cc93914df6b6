#pragma once

namespace ai {

// The registration functions of the command families, each adding its
// family's commands in a fixed order; RegisterCommandsAll runs them all.
void RegisterCommandsEngine();
void RegisterCommandsGeometry();
void RegisterCommandsFlare();
void RegisterCommandsAnim();
void RegisterCommandsCommandBlock();
void RegisterCommandsPanel();
void RegisterCommandsVideo();
void RegisterCommandsOrientation();
void RegisterCommandsCamera();
void RegisterCommandsCursor();
void RegisterCommandsInterpolator();
void RegisterCommandsVariable();
void RegisterCommandsHotspot();
void RegisterCommandsLightset();
void RegisterCommandsAfx();
void RegisterCommandsPfx();
void RegisterCommandsWater();
void RegisterCommandsWidget();
void RegisterCommandsConsole();
void RegisterCommandsLayer();
void RegisterCommandsResource();
void RegisterCommandsSound();
void RegisterCommandsSequence();
void RegisterCommandsZPlanes();
void RegisterCommandsParticleSystem();
void RegisterCommandsNevraNode();
void RegisterCommandsHelpers();
void RegisterCommandsLight();

} // namespace ai
