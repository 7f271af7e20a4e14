#pragma once

#include <functional>

// Runs fn on the main (GUI) thread and waits until it is done: inline when already there
// (a blocking queued call to one's own thread would deadlock), else a blocking queued call.
void runOnMainAndWait(const std::function<void()> &fn);
bool isMainThread();
// Main thread only: runs the hand-overs waiting now. For a wait on the main thread for a
// worker that may itself be waiting to hand something over.
void serveHandOvers();
// Called on the main thread just before each handed-over function runs (a test probe; empty
// removes it).
void setHandOverListener(std::function<void()> listener);
