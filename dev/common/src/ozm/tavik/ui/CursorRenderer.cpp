#include <ozm_tavik/CursorRenderer.h>

namespace tavik {

// The hand actor is not installed yet: there is nothing to prepare or draw.
void CursorRenderer::Init() {}

void CursorRenderer::Shutdown() {}

void CursorRenderer::RenderCursor(nevra::NodeVisitorRenderLighted*) {}

} // namespace tavik
