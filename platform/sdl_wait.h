// Waits of the SDL backend that no event runs during (a pause, a sound
// waited for) still end when the user closes the window or the session asks
// the program to end; the request stays queued for the next DoEvents.
#pragma once

#include <functional>

namespace plat {

// Whether a window close or a quit request is waiting in SDL's queue.
bool CloseRequested();

// Sleeps for at most `seconds`, in short steps, until `finished` (when
// given) says so or a close is requested.
void WaitUnlessClosed(double seconds, const std::function<bool()>& finished = {});

}  // namespace plat
