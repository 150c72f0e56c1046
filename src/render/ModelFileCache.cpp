#include "render/ModelFileCache.h"

std::shared_ptr<const ModelFile> ModelFileCache::get(const std::string& path)
{
    const auto kept = files.find(path);
    if (kept != files.end()) {
        return kept->second;
    }
    auto file = std::make_shared<const ModelFile>(path);
    if (!file->directory.empty()) {
        files.emplace(path, file);
    }
    return file;
}

void ModelFileCache::clear()
{
    files.clear();
}
