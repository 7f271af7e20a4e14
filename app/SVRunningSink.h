#pragma once

#include <memory>
#include <mutex>

// Keeps a new sink reachable through its slot while one engine call runs, then clears the
// slot unless a later run has taken it over. The sink itself lives as long as anyone holds it.
template <class Sink>
class RunningSink
{
public:
    RunningSink(std::mutex &mutex, std::shared_ptr<Sink> &slot)
        : m_mutex(mutex), m_slot(slot), m_sink(std::make_shared<Sink>())
    {
    }
    ~RunningSink()
    {
        std::lock_guard lock(m_mutex);
        if (m_slot == m_sink)
            m_slot.reset();
    }
    RunningSink(const RunningSink &) = delete;
    RunningSink &operator=(const RunningSink &) = delete;

    Sink *get() const { return m_sink.get(); }
    // Publishes the sink once it is fully set up.
    void publish()
    {
        std::lock_guard lock(m_mutex);
        m_slot = m_sink;
    }

private:
    std::mutex &m_mutex;
    std::shared_ptr<Sink> &m_slot;
    std::shared_ptr<Sink> m_sink;
};
