#include "effects/Particle.h"
#include "effects/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

// One frame's pass over a crowded list; a 60 Hz frame has about 16 ms for everything.
void updateHundredThousandParticles(benchmark::State& state)
{
    Texture fireAtlas;
    fireAtlas.numberOfRows = 4;
    ParticleSystem fire(fireAtlas, 100000.0f, 0.15f, -0.1f, 1000.0f, 2.0f);
    fire.generateParticles(glm::vec3(0.0f));
    for (auto _ : state) {
        updateParticles(1.0f / 60.0f);
        benchmark::DoNotOptimize(liveParticles.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(liveParticles.size()));
    liveParticles.clear();
}
BENCHMARK(updateHundredThousandParticles)->Unit(benchmark::kMillisecond);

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
