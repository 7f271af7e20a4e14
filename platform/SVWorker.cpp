#include "platform/SVWorker.h"

#include <mutex>
#include <vector>

namespace {

struct Kept
{
    std::thread thread;
    std::shared_ptr<const std::atomic<bool>> returned;
};

class Registry
{
public:
    ~Registry()
    {
        std::lock_guard lock(m_mutex);
        joinReturned();
        // Still in their body at the end of the program: left to the process's end, as before.
        for (Kept &kept : m_threads)
            kept.thread.detach();
    }

    void keep(std::thread thread, std::shared_ptr<const std::atomic<bool>> returned)
    {
        std::lock_guard lock(m_mutex);
        joinReturned();
        m_threads.push_back({std::move(thread), std::move(returned)});
    }

private:
    void joinReturned()
    {
        std::erase_if(m_threads, [](Kept &kept) {
            if (!kept.returned->load())
                return false;
            kept.thread.join();
            return true;
        });
    }

    std::mutex m_mutex;
    std::vector<Kept> m_threads;
};

Registry &registry()
{
    static Registry threads;
    return threads;
}

} // namespace

namespace SVWorkerThreads {

void keep(std::thread thread, std::shared_ptr<const std::atomic<bool>> returned)
{
    registry().keep(std::move(thread), std::move(returned));
}

} // namespace SVWorkerThreads
