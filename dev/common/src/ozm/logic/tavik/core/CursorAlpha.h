#pragma once

namespace ai {

// The 3D hand cursor's alpha, through the render module's cursor renderer;
// nothing before the module has one.
void SetCursorAlpha(float alpha);
float GetCursorAlpha();

} // namespace ai
