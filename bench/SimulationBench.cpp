// The simulation without any drawing: the world update of one frame and the particle pass.
// A 60 Hz frame has about 16.7 ms for everything.
// Run from anywhere: build/SimulationBench

#include "app/SceneLayout.h"
#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "physics/PhysicsHandler.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;       // seconds; the world steps by at most this much per frame
constexpr int fallingFrames = 120;              // the stones fall to the floor in the first seconds
constexpr int settlingFrames = 600;
constexpr float swimmingSpeed = 20.0f;          // world units per second, the fish's cruising speed
constexpr float swimmingTurn = 1.0f;            // radians per second
// Seconds; outlives any run of a benchmark (millions of 1/60 s passes over a short list), so that
// every pass sees the whole list.
constexpr float endlessLife = 1.0e9f;

// A model file's triangles as the physics reads them: positions and faces only, so no GL is needed.
struct Surface {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;
};

std::vector<Surface> readSurfaces(const char* path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    std::vector<Surface> surfaces;
    for (unsigned int m = 0; scene != nullptr && m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        Surface& surface = surfaces.emplace_back();
        for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
            surface.vertices.push_back(MeshVertex{});
            surface.vertices.back().position = {mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z};
        }
        for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
            surface.indices.insert(surface.indices.end(), mesh.mFaces[f].mIndices,
                                   mesh.mFaces[f].mIndices + mesh.mFaces[f].mNumIndices);
        }
    }
    return surfaces;
}

std::vector<MeshSurface> meshSurfaces(const std::vector<Surface>& surfaces)
{
    std::vector<MeshSurface> views;
    for (const Surface& surface : surfaces) {
        views.push_back({surface.vertices, surface.indices});
    }
    return views;
}

// The level's bodies in a Bullet world of their own, each made as the world factories make it.
class SimulatedTank {
public:
    SimulatedTank()
    {
        if (chdir(BRINE_SOURCE_DIR) != 0) {
            return;
        }
        for (const ScenePlacement& row : sceneLayout()) {
            place(row);
        }
    }

    // The physics of one frame's world update: the step, then the fish's contacts. With nothing
    // touched, the rules have nothing to do.
    void update()
    {
        physics.dynamicsWorld->stepSimulation(frameTime, 1, static_cast<float>(PhysicsHandler::fixedStep));
        physics.collectContacts();
    }

    void swimInCircle()
    {
        heading += swimmingTurn * frameTime;
        const btVector3 front(std::cos(heading), 0.0f, std::sin(heading));
        physics.characterController->setWalkDirection(front * (swimmingSpeed * frameTime));
    }

    PhysicsHandler physics;

private:
    void place(const ScenePlacement& row)
    {
        switch (row.placement) {
        case Placement::Plane: physics.addStaticPlane(row.normal, row.position, row.mass); break;
        case Placement::Bomb: physics.addBomb(row.radius, row.position); break;
        case Placement::Star: physics.addStar(row.radius, row.position); break;
        case Placement::Cylinder: physics.addRigidCylinder(row.height, row.radius, row.position, row.mass); break;
        case Placement::Sphere: physics.addRigidSphere(row.radius, row.position, row.mass); break;
        case Placement::LightmappedModel:
        case Placement::Model: placeModel(row); break;
        }
    }

    void placeModel(const ScenePlacement& row)
    {
        if (row.withPhysics != 1) {
            return;
        }
        const std::vector<Surface> surfaces = readSurfaces(row.model);
        const std::vector<MeshSurface> views = meshSurfaces(surfaces);
        if (row.placement == Placement::Model && row.flag == VisualFlag::TexturedDynamic) {
            physics.addComplexDynamicModel(views, row.position, row.scale);
        } else if (row.placement == Placement::LightmappedModel || row.flag == VisualFlag::TexturedStatic) {
            physics.addComplexStaticModel(views, row.position, row.scale);
        }
    }

    float heading = 0.0f;  // radians
};

// The first seconds of a game, while the stones fall and settle; a fresh tank every two seconds.
void worldUpdateWhileStonesFall(benchmark::State& state)
{
    std::unique_ptr<SimulatedTank> tank;
    int frame = fallingFrames;
    for (auto _ : state) {
        if (frame == fallingFrames) {
            state.PauseTiming();
            tank = std::make_unique<SimulatedTank>();
            frame = 0;
            state.ResumeTiming();
        }
        tank->update();
        ++frame;
    }
}
BENCHMARK(worldUpdateWhileStonesFall)->Unit(benchmark::kMicrosecond);

// Later on, with the stones at rest: the fish idle at its start, or swimming round.
void worldUpdateSettled(benchmark::State& state)
{
    SimulatedTank tank;
    for (int frame = 0; frame < settlingFrames; ++frame) {
        tank.update();
    }
    const bool swimming = state.range(0) != 0;
    for (auto _ : state) {
        if (swimming) {
            tank.swimInCircle();
        }
        tank.update();
    }
}
BENCHMARK(worldUpdateSettled)->ArgName("swimming")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame's particle pass over a list of the given length; nothing dies meanwhile.
void updateParticlesPass(benchmark::State& state)
{
    Texture fireAtlas;
    fireAtlas.numberOfRows = 4;
    ParticleSystem fire(fireAtlas, static_cast<float>(state.range(0)), 0.15f, -0.1f, endlessLife, 2.0f);
    fire.generateParticles(glm::vec3(0.0f));
    for (auto _ : state) {
        updateParticles(frameTime);
        benchmark::DoNotOptimize(liveParticles.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(liveParticles.size()));
    liveParticles.clear();
}
BENCHMARK(updateParticlesPass)->ArgName("particles")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The renderer's copy of the list, taken every frame.
void copyParticleList(benchmark::State& state)
{
    Texture star;
    ParticleSystem sparkles(star, static_cast<float>(state.range(0)), 0.3f, 0.0f, endlessLife, 0.3f);
    sparkles.generateParticles(glm::vec3(0.0f));
    for (auto _ : state) {
        ParticleSnapshot snapshot = snapshotOfLiveParticles();
        benchmark::DoNotOptimize(snapshot.data());
    }
    liveParticles.clear();
}
BENCHMARK(copyParticleList)->ArgName("particles")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Half of a burst dies in one pass: the removal must stay linear.
void removeHalfOfHundredThousandParticles(benchmark::State& state)
{
    Texture star;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100000; ++i) {
            Particle::spawn(star, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, i % 2 == 0 ? 0.001f : 10.0f, 1.0f);
        }
        state.ResumeTiming();
        updateParticles(0.01f);
        state.PauseTiming();
        liveParticles.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(removeHalfOfHundredThousandParticles)->Unit(benchmark::kMillisecond);

} // namespace
