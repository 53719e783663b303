#pragma once

#include <functional>

// The system's requests to end the program, outside the window system:
// SIGTERM, SIGHUP and SIGINT on Unix-like systems; console control events
// (Ctrl+C, closing the console, log-off, shut-down) on Windows. The request
// is handed to the user-interface thread and handled there, from the event
// loop, by onRequest; the program ends when onRequest returns on Windows
// (the system ends a console program after its handler), and as onRequest
// decides elsewhere. The platform code of this lives in TerminateRequests.cpp
// alone. A later call replaces the handler.
void WatchTerminateRequests(std::function<void()> onRequest);
