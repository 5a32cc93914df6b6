/*
 * Forwards movie capture calls to the movie maker singleton.
 */
#include <ozm_aisdk/MovieCapture.h>

#include <ozm_tavik/MovieMaker.h>

namespace ai {

// The result is dropped, so the caller does not learn whether the capture began.
void MovieBeginCapture(const char* name) { (void)tavik::MovieMaker::GetSingletonInstance()->BeginCapture(name); }
void MovieEndCapture() { tavik::MovieMaker::GetSingletonInstance()->EndCapture(); }
void MovieGrabFrame(const char* name) { tavik::MovieMaker::GetSingletonInstance()->GrabFrame(name); }

} // namespace ai
