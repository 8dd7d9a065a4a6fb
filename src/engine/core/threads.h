// Whether this build can start threads. The browser build has none (shared memory needs a page
// served with cross-origin isolation, which a plain static folder does not give), so work that
// runs in the background on the desktop runs on the caller's thread there.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
