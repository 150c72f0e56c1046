// Preloaded into the game by one end-to-end test (LD_PRELOAD): the model importer fails with an
// exception, as it might on memory running out. The game's first import comes after its physics
// is up (the fish's model), so start-up is left by an exception with the physics to tear down.
#include <assimp/Importer.hpp>

#include <stdexcept>

const aiScene* Assimp::Importer::ReadFile(const char* /*file*/, unsigned int /*flags*/)
{
    throw std::runtime_error("the model importer gave up");
}
