// The time the imports take for one question of N characters, N from 64 KiB to 4 MiB: an Open
// Trivia DB record (its entities decoded, its text made plain, wrapped or refused), a sheet's
// cell, and the wrap alone. Each is fitted to a complexity: linear is what the tools promise,
// so that a file of any length is answered in time its length bounds. The question is words of
// six letters, each a blank apart, so that every blank is a place the wrap could break.

#include "csv_volume.hpp"
#include "opentdb_import.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

std::string words(std::size_t length) {
    std::string text;
    text.reserve(length);
    while (text.size() < length) {
        text += text.size() % 7 == 6 ? ' ' : 'x';
    }
    return text;
}

void OpenTriviaDbRecord(benchmark::State& state) {
    const std::string json =
        R"({"results": [{"type": "multiple", "category": "C", "question": ")" +
        words(static_cast<std::size_t>(state.range(0))) +
        R"(&amp;?", "correct_answer": "A", "incorrect_answers": ["B", "C", "D"]}]})";
    const std::vector<ImportSource> sources = {{"q.json", json}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(importOpenTriviaDb(sources));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(OpenTriviaDbRecord)->RangeMultiplier(2)->Range(1 << 16, 1 << 22)->Complexity();

void SheetCell(benchmark::State& state) {
    const std::string sheet = "category,question,right answer,wrong answer 1,wrong answer 2,"
                              "wrong answer 3\nC," +
                              words(static_cast<std::size_t>(state.range(0))) + ",A,B,C,D\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(importCsv("q.csv", sheet));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SheetCell)->RangeMultiplier(2)->Range(1 << 16, 1 << 22)->Complexity();

void Wrap(benchmark::State& state) {
    const std::string text = words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(wrapImportedText(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Wrap)->RangeMultiplier(2)->Range(1 << 16, 1 << 22)->Complexity();

} // namespace
} // namespace vantaborne
