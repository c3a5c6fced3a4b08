#pragma once

// Whether this build can start threads. A browser build without shared
// memory cannot (no worker may share the heap with the page's thread); the
// few places that use workers then do the same work on the main thread
// between frames instead. Everything else is single-threaded anyway.
#ifndef ENGINE_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ENGINE_THREADS 0
#else
#define ENGINE_THREADS 1
#endif
#endif
