#pragma once

#include "render/ModelFile.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Model files imported once for all the placements that name them while the scene is furnished:
// nine mines, five starfish and fifteen stones share a handful of files. A file that failed to
// import is not kept, so every placement that names it tries again and prints its own line.
// Files can be imported ahead on a second thread; a placement then takes its file from there, and
// prints a failure then, so the lines keep the placements' order.
class ModelFileCache {
public:
    ModelFileCache() = default;
    ~ModelFileCache();
    // The importer's thread holds its own jobs, not the cache: a cache moves with it running.
    ModelFileCache(ModelFileCache&&) = default;
    ModelFileCache& operator=(ModelFileCache&&) = delete;

    void importAhead(const std::vector<std::string>& paths);
    std::shared_ptr<ModelFile> get(const std::string& path);
    void clear();

private:
    using File = std::shared_ptr<ModelFile>;

    File takeImportedAhead(const std::string& path);
    void waitForImporter();

    std::map<std::string, File> files;                  // imported and kept
    std::map<std::string, std::future<File>> ahead;     // imported ahead, taken by the first placement
    std::thread importer;                               // imports `ahead` in order; joined when done with
};
