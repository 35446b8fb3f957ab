// Runs a fuzz target without a fuzzing engine: every seed file as it is, then a fixed
// number of mutated copies of it (bytes flipped, cut, doubled, dropped), from a fixed
// random sequence so that a failure repeats. Under the sanitizer build this is a cheap,
// deterministic fuzz pass in every test run; with clang the same targets link against
// libFuzzer for long runs (configure with -DBABY_FUZZ=ON).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct Mutator {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    size_t below(size_t n) { return n == 0 ? 0 : next() % n; }

    std::vector<uint8_t> mutate(std::vector<uint8_t> bytes) {
        const int edits = 1 + static_cast<int>(below(4));
        static const char* const kTokens[] = {"\"", "{", "}", "[", "]", ",", ":", "<", ">", "</", "-1", "1e39", "NaN",
                                              "0", "\n", "<real>", "<integer>", "<string>", "null", "true"};
        for (int e = 0; e < edits; ++e) {
            switch (below(6)) {
                case 0:  // flip a byte
                    if (!bytes.empty()) bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
                    break;
                case 1:  // cut the tail
                    bytes.resize(below(bytes.size() + 1));
                    break;
                case 2: {  // drop a run
                    if (bytes.empty()) break;
                    const size_t at = below(bytes.size());
                    const size_t n = std::min(bytes.size() - at, 1 + below(16));
                    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
                    break;
                }
                case 3: {  // double a run
                    if (bytes.empty()) break;
                    const size_t at = below(bytes.size());
                    const size_t n = std::min(bytes.size() - at, 1 + below(64));
                    std::vector<uint8_t> run(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
                    bytes.insert(bytes.begin() + static_cast<long>(at), run.begin(), run.end());
                    break;
                }
                default: {  // drop in a token of the formats
                    const std::string token = kTokens[below(sizeof kTokens / sizeof kTokens[0])];
                    const size_t at = below(bytes.size() + 1);
                    bytes.insert(bytes.begin() + static_cast<long>(at), token.begin(), token.end());
                    break;
                }
            }
        }
        return bytes;
    }
};

bool readFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("BABY_FUZZ_MUTATIONS");
    const long mutations = env ? std::strtol(env, nullptr, 10) : 400;
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file()) seeds.push_back(entry.path());
        } else {
            seeds.push_back(p);
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "usage: %s SEED_FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    long runs = 0;
    for (const auto& seed : seeds) {
        std::vector<uint8_t> bytes;
        if (!readFile(seed, bytes)) {
            std::fprintf(stderr, "cannot read seed %s\n", seed.string().c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        Mutator mutator{std::hash<std::string>{}(seed.filename().string())};
        for (long m = 0; m < mutations; ++m) {
            const std::vector<uint8_t> mutated = mutator.mutate(bytes);
            LLVMFuzzerTestOneInput(mutated.data(), mutated.size());
        }
        runs += 1 + mutations;
    }
    std::printf("%ld inputs from %zu seeds ran without a fault\n", runs, seeds.size());
    return 0;
}
