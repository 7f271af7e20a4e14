#pragma once

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace SVWorkerThreads {
// Keeps a started worker thread; joins those whose body has returned (they are only leaving),
// now and when the program ends, so no thread is still on its way out while the process exits.
void keep(std::thread thread, std::shared_ptr<const std::atomic<bool>> returned);
}

// Runs body on a thread of its own that nobody waits for while body runs (so nothing can
// deadlock on its end or destroy it while it runs). running reads true until body has
// returned; it must outlive body. Returns false, with running cleared, when no thread could be
// made.
template <class Body>
bool startWorkerThread(std::atomic<bool> &running, Body body)
{
    running = true;
    try {
        auto returned = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([&running, returned, body = std::move(body)]() mutable {
            body();
            running = false;
            *returned = true;
        });
        SVWorkerThreads::keep(std::move(thread), std::move(returned));
    } catch (const std::system_error &) {
        running = false;
        return false;
    }
    return true;
}
