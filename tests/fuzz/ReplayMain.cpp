// Feeds every file of the folders (or files) named on the command line to the fuzz target's
// entry point, so the suite replays the seed corpus and every crash found before, with the
// normal compiler and no fuzzing engine.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
bool Feed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    int fed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) {
                    ok = Feed(entry.path()) && ok;
                    ++fed;
                }
        } else {
            ok = Feed(arg) && ok;
            ++fed;
        }
    }
    std::printf("replay: %d inputs\n", fed);
    // An empty corpus would replay nothing and pass: that is a fault of the set-up.
    return ok && fed > 0 ? 0 : 1;
}
