/*
 * Hands imported models from a worker thread to get through one promise and future per path. The
 * worker owns the promises and touches neither map, so the maps need no lock while one thread
 * calls the cache. A lookup tries the kept files, then the futures, and imports on the spot when
 * both miss.
 */
#include "render/ModelFileCache.h"

#include <exception>
#include <system_error>
#include <utility>

ModelFileCache::~ModelFileCache()
{
    waitForImporter();
}

void ModelFileCache::importAhead(const std::vector<std::string>& paths)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous batch is
    // joined first.
    waitForImporter();
    std::vector<std::pair<std::string, std::promise<File>>> jobs;
    for (const std::string& path : paths) {
        if (!ahead.contains(path)) {
            std::promise<File> imported;
            // Filed before the thread starts, so a path listed twice becomes one job.
            ahead.emplace(path, imported.get_future());
            jobs.emplace_back(path, std::move(imported));
        }
    }
    try {
        importer = std::thread([jobs = std::move(jobs)]() mutable {
            for (auto& [path, imported] : jobs) {
                try {
                    auto file = std::make_shared<ModelFile>(path);
                    file->decodeImages();
                    imported.set_value(std::move(file));
                } catch (...) {
                    // Thrown again where the placement takes the file, as if imported there.
                    imported.set_exception(std::current_exception());
                }
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had (a process limit): each placement imports its own file, as it would
        // have without importing ahead.
        ahead.clear();
    }
}

std::shared_ptr<ModelFile> ModelFileCache::get(const std::string& path)
{
    const auto kept = files.find(path);
    if (kept != files.end()) {
        return kept->second;
    }
    File file = takeImportedAhead(path);
    if (file == nullptr) {
        file = std::make_shared<ModelFile>(path);
    }
    file->printFailure();
    if (file->imported) {
        files.emplace(path, file);
    }
    return file;
}

ModelFileCache::File ModelFileCache::takeImportedAhead(const std::string& path)
{
    auto entry = ahead.extract(path);
    // Blocks until this path's promise is met, not the whole batch, and rethrows what its import
    // threw.
    return entry.empty() ? nullptr : entry.mapped().get();
}

void ModelFileCache::clear()
{
    waitForImporter();
    ahead.clear();
    files.clear();
}

void ModelFileCache::waitForImporter()
{
    if (importer.joinable()) {
        importer.join();
    }
}
