#pragma once

#include <QThreadPool>

#include <functional>

// Runs tasks off the calling thread one at a time, in the order they were started, on a thread
// of Qt's pool. Qt's libraries are not built with the thread checker, so the pool's hand-overs
// and its wait are told to it here: what a task did is seen as done once waitForDone returns.
class SerialPool
{
public:
    SerialPool();
    void start(std::function<void()> task);
    void waitForDone();

private:
    QThreadPool pool_;
};
