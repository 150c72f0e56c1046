#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs saves one after another, in the order they came, on a thread of its own: writing a file and
// flushing it to the disk can take longer than a frame lasts. The thread is made with the first
// save, so that a game never won costs none; where no thread can be had, each save runs as it is
// posted. A save must not throw: nothing on that thread could tell the game.
class SaveQueue {
public:
    SaveQueue() = default;
    // Runs every save still queued, then ends the thread.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void post(std::function<void()> save);
    // Returns once every save posted before has run.
    void waitUntilDone();

private:
    bool startWorker();
    void runSaves();

    std::mutex lock;
    std::condition_variable changed;           // a save was posted or has run, or the queue is ending
    std::deque<std::function<void()>> saves;   // the one running first; popped once it has run
    bool ending = false;                       // the destructor has begun
    std::thread worker;                        // runs `saves`; none before the first
};
