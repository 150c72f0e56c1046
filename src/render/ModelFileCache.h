#pragma once

#include "render/ModelFile.h"

#include <map>
#include <memory>
#include <string>

// Model files imported once for all the placements that name them while the scene is furnished:
// nine mines, five starfish and fifteen stones share a handful of files. A file that failed to
// import is not kept, so every placement that names it tries again and prints its own line.
class ModelFileCache {
public:
    std::shared_ptr<const ModelFile> get(const std::string& path);
    void clear();

private:
    std::map<std::string, std::shared_ptr<const ModelFile>> files;
};
