#pragma once

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

// Runs body on a detached thread (nobody joins it, so nothing can deadlock on its end or
// destroy it while it runs). running reads true until body has returned; it must outlive
// the thread. Returns false, with running cleared, when no thread could be made.
template <class Body>
bool startDetachedWorker(std::atomic<bool> &running, Body body)
{
    running = true;
    try {
        std::thread([&running, body = std::move(body)]() mutable {
            body();
            running = false;
        }).detach();
    } catch (const std::system_error &) {
        running = false;
        return false;
    }
    return true;
}
