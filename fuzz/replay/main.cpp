// Replays inputs through one harness without libFuzzer, so that the seeds
// and every finding kept as a file run with the test suite.
//
//   replay_NAME --seeds TESTS_DIR   every file below TESTS_DIR/*/corpus/NAME/
//   replay_NAME PATH...             the files, and every file below the directories
//
// Inputs run in name order, each from a buffer of its exact size, and each
// file's name is printed before it runs, so that a crash names its input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

void AddFiles(const fs::path &path, std::vector<fs::path> &files)
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (const auto &entry : fs::recursive_directory_iterator(path, error))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    } else {
        std::fprintf(stderr, "replay: no such input: %s\n", path.c_str());
        std::exit(2);
    }
}

std::vector<fs::path> SeedFiles(const fs::path &tests)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto &module : fs::directory_iterator(tests, error)) {
        fs::path corpus = module.path() / "corpus" / IRU_FUZZ_NAME;
        if (fs::is_directory(corpus, error))
            AddFiles(corpus, files);
    }
    return files;
}

struct Input {
    std::string name;
    std::vector<char> bytes;
};

}  // namespace

int main(int argc, char **argv)
{
    std::vector<fs::path> files;
    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) {
        files = SeedFiles(argv[2]);
        if (files.empty()) {
            std::fprintf(stderr, "replay: no seeds in %s/*/corpus/%s/\n", argv[2], IRU_FUZZ_NAME);
            return 1;
        }
    } else {
        for (int i = 1; i < argc; i++)
            AddFiles(argv[i], files);
    }
    std::sort(files.begin(), files.end());
    // Read everything first: a harness may change the working directory.
    std::vector<Input> inputs;
    for (const fs::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.push_back({file.string(), std::vector<char>(std::istreambuf_iterator<char>(in), {})});
    }
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const Input &input : inputs) {
        std::fprintf(stderr, "%s\n", input.name.c_str());
        size_t size = input.bytes.size();
        std::unique_ptr<uint8_t[]> data(new uint8_t[size ? size : 1]);
        if (size)
            std::memcpy(data.get(), input.bytes.data(), size);
        LLVMFuzzerTestOneInput(data.get(), size);
    }
    std::printf("%s: %zu inputs replayed\n", IRU_FUZZ_NAME, inputs.size());
    return 0;
}
