// The filter list helpers at the sizes the file dialogs allow: the longest
// filter, and indexes that make the walk go round the list many times.
#include "dialogs/FilterList.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <string>

namespace {

// A filter of `pairs` pairs, as long as the 16-bit counter allows at most.
std::u16string Filter(std::size_t pairs) {
    std::u16string filter;
    for (std::size_t i = 0; i < pairs; ++i) {
        filter += u"Files " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"|*.x|";
    }
    filter.resize(std::min<std::size_t>(filter.size(), tesmora::detail::FilterCounterLimit - 1));
    return filter;
}

void BuildLongestFilterList(benchmark::State& state) {
    const std::u16string filter = Filter(4000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tesmora::detail::BuildFilterList(filter));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(filter.size() * 2));
}
BENCHMARK(BuildLongestFilterList);

void PickFilterPatternAtIndex(benchmark::State& state) {
    const std::u16string list = tesmora::detail::BuildFilterList(Filter(4000));
    const auto index = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tesmora::detail::PickFilterPattern(list, index));
    }
}
BENCHMARK(PickFilterPatternAtIndex)->Arg(1)->Arg(2000)->Arg(INT_MAX);

} // namespace

BENCHMARK_MAIN();
