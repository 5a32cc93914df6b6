#pragma once

// The steps the world's linking books share: a book opened by dragging its
// cover along a rail, which opens for good at the rail's end and then shows
// its looping fly-by picture, whose hotspot links. Each book node keeps its
// own handlers and state and calls these from them.

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai::w1 {

// The book opens for good: the rail lets go, the cover's hotspot goes off
// and the book plays on from its open key frame to its end. The rail's
// release handler runs within this call, so the node counts the book open
// before it calls this.
void OpenBook(const ResPtr& rail, ResPtr& coverHotspot, const ResPtr& book, const ResPtr& openKeyFrame);
// A cover let go before the book opened falls shut: the book plays back
// from where it is to frame 1.
void CloseBook(const ResPtr& book);
// The book's video ended. Shut again (at frame 1), the rail starts from its
// first vertex; open, the fly-by picture loops and its hotspot takes clicks.
void BookVideoEnded(const ResPtr& book, const ResPtr& rail, ResPtr& flybyPanel, ResPtr& flybyState,
                    ResPtr& flybyHotspot);

} // namespace ai::w1
