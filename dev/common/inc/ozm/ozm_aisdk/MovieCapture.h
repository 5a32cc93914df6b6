#pragma once

namespace ai {

// Frame capture through the framework's movie maker, which this build
// leaves empty: the calls are forwarded and have no visible effect.
// Scripts have no movie commands.

// Whether a capture started is not reported.
void MovieBeginCapture(const char* name);
void MovieEndCapture();
void MovieGrabFrame(const char* name);

} // namespace ai
