// Prints the activity table (Classes/app/Activities.cpp) as tab-separated text into the
// file given, for the scripts and the content tools, which read it instead of keeping
// lists of their own. The build runs it on every build: build/<preset>/activities.tsv.
#include <cstdio>

#include "Activities.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: activity_table OUTPUT.tsv\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string text = ActivityTableText();
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
