#include "save/SaveQueue.h"

#include <system_error>

SaveQueue::~SaveQueue()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        ending = true;
    }
    changed.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void SaveQueue::post(std::function<void()> save)
{
    std::unique_lock<std::mutex> guard(lock);
    if (!worker.joinable() && !startWorker()) {
        guard.unlock();
        // No thread to be had (a process limit, or a browser, which gives the game none): the save
        // runs now, in the frame, as it would have on its own thread.
        save();
        return;
    }
    saves.push_back(std::move(save));
    guard.unlock();
    changed.notify_all();
}

bool SaveQueue::startWorker()
{
    try {
        worker = std::thread(&SaveQueue::runSaves, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void SaveQueue::waitUntilDone()
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return saves.empty(); });
}

void SaveQueue::runSaves()
{
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        changed.wait(guard, [this] { return ending || !saves.empty(); });
        if (saves.empty()) {
            return;
        }
        const std::function<void()> save = std::move(saves.front());
        guard.unlock();
        save();
        guard.lock();
        saves.pop_front();
        changed.notify_all();
    }
}
