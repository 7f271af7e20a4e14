#pragma once

#include <functional>

// Runs fn on the main (GUI) thread and waits until it is done: inline when already there
// (a blocking queued call to one's own thread would deadlock), else a blocking queued call.
void runOnMainAndWait(const std::function<void()> &fn);
bool isMainThread();
// Main thread only: waits until done() holds, asking it every millisecond and serving
// hand-overs meanwhile, for a worker waited for may itself be waiting to hand something over.
void waitServingHandOvers(const std::function<bool()> &done);
// Called on the main thread just before each handed-over function runs (a test probe; empty
// removes it).
void setHandOverListener(std::function<void()> listener);
