#pragma once

#include <gtest/gtest.h>

#include "engine/core/Threads.h"

// What a test needs of the build it runs in. The browser build (its suites
// run under Node) has no threads, starts no programs and has no per-process
// limits; a test that needs one of those says so and is skipped there.
#if ENGINE_THREADS
#define LUMIVALE_SKIP_WITHOUT_THREADS() (void)0
#else
#define LUMIVALE_SKIP_WITHOUT_THREADS() GTEST_SKIP() << "this build has no threads"
#endif

#ifdef __EMSCRIPTEN__
#define LUMIVALE_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "this build starts no programs and sets no process limits"
#else
#define LUMIVALE_SKIP_WITHOUT_PROCESSES() (void)0
#endif
