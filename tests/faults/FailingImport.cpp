// Preloaded into the game by one end-to-end test (LD_PRELOAD): the model importer fails with an
// exception, as it might on memory running out. The game's first import comes after its physics
// is up (the fish's model), so start-up is left by an exception with the physics to tear down.
// The exception's text is BRINE_FAILING_IMPORT_TEXT when that is set (even to nothing).
#include <assimp/Importer.hpp>

#include <cstdlib>
#include <stdexcept>

const aiScene* Assimp::Importer::ReadFile(const char* /*file*/, unsigned int /*flags*/)
{
    const char* text = std::getenv("BRINE_FAILING_IMPORT_TEXT");
    throw std::runtime_error(text != nullptr ? text : "the model importer gave up");
}
