#include "save/SaveQueue.h"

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
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!worker.joinable()) {
            worker = std::thread(&SaveQueue::runSaves, this);
        }
        saves.push_back(std::move(save));
    }
    changed.notify_all();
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
