// Writes the decoded pixels of a PNG as a binary PPM, so that scripts can
// compare screenshots by what they show rather than by how they were packed:
//   png_pixels IN.png OUT.ppm
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/png.h"
#include "platform/run_end.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_pixels IN.png OUT.ppm\n");
        return 2;
    }
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    try {
        rgb = rw::readPng(argv[1], width, height);
    } catch (const rw::FatalError& e) {
        std::fprintf(stderr, "png_pixels: %s\n", e.what());
        return 1;
    }
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (uint32_t px : rgb) {
        out += static_cast<char>(px >> 16);
        out += static_cast<char>(px >> 8);
        out += static_cast<char>(px);
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "png_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
