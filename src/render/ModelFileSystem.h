#pragma once

#include <assimp/DefaultIOSystem.h>
#include <assimp/MemoryIOWrapper.h>

#include <string>

// The files an import reads, as Assimp sees them: each regular file is read whole and served from
// memory, so every byte the importer parses passes through here first.
//
// A Wavefront model opens its material libraries while it is itself still open, and Assimp 5.2.5
// crashes on a library whose first texture line (map_Kd, bump, ...) comes before its first newmtl:
// such a line has no material to belong to. So every file opened while a Wavefront model (a .obj
// file) is open starts with a material of our own, which takes those lines and which no mesh
// names. What other formats open beside themselves (buffers, textures) is served as it is.
class ModelFileSystem final : public Assimp::DefaultIOSystem {
public:
    bool Exists(const char* path) const override;
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;

private:
    // A file's bytes, counted among the open files while it lives: Assimp ends some streams with
    // Close and deletes others itself.
    class OpenFile final : public Assimp::MemoryIOStream {
    public:
        OpenFile(const std::string& bytes, int& openFiles);
        ~OpenFile() override;
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;

    private:
        int& openFiles;
    };

    int openFiles = 0;             // streams alive now
    bool readingWavefront = false; // the first of them is a Wavefront model: the others are its libraries
};
