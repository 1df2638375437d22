// The 4-connected fill of the drawing language, run by run.
#include <cstring>
#include <vector>

#include "wheel/draw_string.h"

namespace rw {

namespace {

constexpr int kWords = (kScreenWidth + 63) / 64;

// Pixels filled so far, one bit each; needed only when the paint is not the
// border, as otherwise the page itself shows what is done.
class DoneMap {
  public:
    explicit DoneMap(bool needed)
        : bits_(needed ? static_cast<size_t>(kWords * kScreenHeight) : 0, 0) {}
    bool done(int x, int y) const {
        if (bits_.empty()) return false;
        const auto bit = static_cast<size_t>(x);
        return (bits_[static_cast<size_t>(y * kWords) + bit / 64] >> (bit % 64) & 1) != 0;
    }
    void mark(int y, int left, int right) {
        if (bits_.empty()) return;
        uint64_t* row = &bits_[static_cast<size_t>(y * kWords)];
        const int first = left / 64, last = right / 64;
        const uint64_t head = ~uint64_t{0} << (left % 64);
        const uint64_t tail = ~uint64_t{0} >> (63 - right % 64);
        if (first == last) {
            row[first] |= head & tail;
            return;
        }
        row[first] |= head;
        for (int w = first + 1; w < last; ++w) row[w] = ~uint64_t{0};
        row[last] |= tail;
    }

  private:
    std::vector<uint64_t> bits_;
};

struct Seed {
    int x, y;
};

} // namespace

void floodFill(PageCanvas& page, int x, int y, int paint, int border) {
    if (!Page::inside(x, y) || page.get(x, y) == border) return;
    const auto p = static_cast<uint8_t>(paint & 15);
    const auto b = static_cast<uint8_t>(border & 15);
    const uint8_t* px = page.page().px.data();
    // Every run filled reaches the border (or the page's edge) at both ends,
    // so a run is done as a whole: one pixel of it tells.
    DoneMap done(p != b);
    std::vector<Seed> seeds{{x, y}};
    seeds.reserve(256);
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        const uint8_t* row = px + static_cast<ptrdiff_t>(s.y) * kScreenWidth;
        if (row[s.x] == b || done.done(s.x, s.y)) continue;
        int left = s.x;
        while (left > 0 && row[left - 1] != b) --left;
        const void* end = std::memchr(row + s.x, b, static_cast<size_t>(kScreenWidth - s.x));
        const int right =
            end ? static_cast<int>(static_cast<const uint8_t*>(end) - row) - 1 : kScreenWidth - 1;
        done.mark(s.y, left, right);
        page.fillSpan(s.y, left, right, p);
        // One seed for each run of the rows above and below that touches this one.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= kScreenHeight) continue;
            const uint8_t* next = px + static_cast<ptrdiff_t>(ny) * kScreenWidth;
            int i = left;
            while (i <= right) {
                while (i <= right && next[i] == b) ++i;
                if (i > right) break;
                if (!done.done(i, ny)) seeds.push_back({i, ny});
                const void* stop = std::memchr(next + i, b, static_cast<size_t>(right - i + 1));
                if (!stop) break;
                i = static_cast<int>(static_cast<const uint8_t*>(stop) - next) + 1;
            }
        }
    }
}

} // namespace rw
