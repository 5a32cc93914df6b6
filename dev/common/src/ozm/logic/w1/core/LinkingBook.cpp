/*
 * Opens and closes a linking book by playing its video forwards or in reverse. BookVideoEnded
 * belongs at the end of either run and tells them apart by the frame reached, so no separate flag
 * is kept.
 */
#include "LinkingBook.h"

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai::w1 {

void OpenBook(const ResPtr& rail, ResPtr& coverHotspot, const ResPtr& book, const ResPtr& openKeyFrame)
{
    CursorRailRelease(rail);
    GeometryEnable(coverHotspot, false);
    VideoPlay(book, openKeyFrame, VideoGetLastFrame(book));
}

// Starts from the current frame, so a book that is only partly open closes from where it stands.
void CloseBook(const ResPtr& book) { VideoPlayReverse(book, VideoGetCurrentFrame(book), 1u); }

void BookVideoEnded(const ResPtr& book, const ResPtr& rail, ResPtr& flybyPanel, ResPtr& flybyState,
                    ResPtr& flybyHotspot)
{
    // CloseBook plays down to frame 1, so this frame means closed and the rail returns to its
    // first vertex. Any other frame counts as open and starts the looping flyby.
    if (VideoGetCurrentFrame(book) == 1) {
        CursorRailSetControlPointPositionOnVertex(rail, 0);
        return;
    }
    PanelSetState(flybyPanel, flybyState);
    VideoSetLooping(flybyState, true);
    VideoPlay(flybyState);
    GeometryEnable(flybyHotspot, true);
}

} // namespace ai::w1
