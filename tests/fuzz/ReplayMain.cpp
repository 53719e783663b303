// Runs a fuzz target without libFuzzer, with the ordinary compiler: every
// file given (or found in a folder given) on the command line is fed to the
// target, and with it a few cheap variations - every cut up to 64 bytes,
// cuts through the rest of the file, and bit flips at fixed pseudo-random
// places - so the test command re-checks the committed corpus and the
// reproducers of faults found earlier on every build.
//
//   fuzz_<target> FILE-OR-FOLDER...
//
// Exit status 0 when every input ran; a failed check or a crash aborts the
// program after naming the input. No input at all is an error, so a corpus
// folder gone missing cannot make the test pass.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// What is running now, for the crash handler (which may not allocate).
char current[1024] = "";

void describe(const std::string &file, const char *variation)
{
    std::snprintf(current, sizeof current, "%s (%s)", file.c_str(), variation);
}

extern "C" void onCrash(int signal)
{
    const char head[] = "\nfuzz replay: crashed on input ";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, head, sizeof head - 1);
    n = write(STDERR_FILENO, current, std::strlen(current));
    n = write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool readFile(const std::filesystem::path &path, std::vector<uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void run(const std::vector<uint8_t> &bytes, size_t size)
{
    // A copy of exactly the bytes of the input, so that reading past its
    // end reads memory that is not the input's.
    std::vector<uint8_t> input(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

// Deterministic, so a failure repeats: the flips depend on the file only.
uint64_t nextRandom(uint64_t &state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

size_t replay(const std::string &name, const std::vector<uint8_t> &bytes)
{
    size_t runs = 0;
    describe(name, "whole");
    run(bytes, bytes.size());
    ++runs;

    char what[64];
    for (size_t cut = 0; cut < bytes.size() && cut <= 64; ++cut) {
        std::snprintf(what, sizeof what, "cut to %zu bytes", cut);
        describe(name, what);
        run(bytes, cut);
        ++runs;
    }
    for (int eighth = 1; eighth < 8; ++eighth) {
        const size_t cut = bytes.size() * size_t(eighth) / 8;
        if (cut > 64) {
            std::snprintf(what, sizeof what, "cut to %zu bytes", cut);
            describe(name, what);
            run(bytes, cut);
            ++runs;
        }
    }
    if (bytes.empty())
        return runs;

    uint64_t state = bytes.size();
    for (uint8_t b : bytes)
        state = state * 131 + b;
    std::vector<uint8_t> allFlips = bytes;
    for (int flip = 0; flip < 8; ++flip) {
        const size_t at = size_t(nextRandom(state) % bytes.size());
        const uint8_t bit = uint8_t(1u << (nextRandom(state) % 8));
        std::vector<uint8_t> flipped = bytes;
        flipped[at] ^= bit;
        allFlips[at] ^= bit;
        std::snprintf(what, sizeof what, "bit 0x%02x of byte %zu flipped", unsigned(bit), at);
        describe(name, what);
        run(flipped, flipped.size());
        ++runs;
    }
    describe(name, "all eight bit flips");
    run(allFlips, allFlips.size());
    return runs + 1;
}

} // namespace

int main(int argc, char **argv)
{
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onCrash);

    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto &entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "fuzz replay: %s is neither a file nor a folder\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs (usage: %s FILE-OR-FOLDER...)\n", argc ? argv[0] : "");
        return 2;
    }
    std::sort(files.begin(), files.end());

    size_t runs = 0;
    for (const auto &file : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
            return 2;
        }
        runs += replay(file.string(), bytes);
    }
    std::printf("fuzz replay: %zu inputs from %zu files, no failure\n", runs, files.size());
    return 0;
}
