#include "data/CustomWordModel.h"

#include "platform/foundation/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// One keystroke in the word editor with a full list: load the 200 saved words (each of the
// longest length the editor allows, 14 characters) from the user defaults, change one, and
// store the whole list again.
static void BM_CustomWordKeystroke(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    UserDefaults::setConfigHome(folder);
    UserDefaults::resetStandard();

    WordList words;
    for (int i = 0; i < 200; ++i)
        words.push_back(std::make_shared<WordModel>("CUSTOM WORD" + std::to_string(100 + i)));
    saveUserSavedWords(words);

    int keystroke = 0;
    for (auto _ : state) {
        auto list = loadUserSavedWords();
        auto& word = list[keystroke % list.size()]->word;
        *word = word->substr(0, 13) + static_cast<char>('A' + keystroke % 26);
        saveUserSavedWords(list);
        ++keystroke;
    }

    UserDefaults::standard().synchronize();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CustomWordKeystroke)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
