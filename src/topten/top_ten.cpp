#include "topten/top_ten.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "runtime/format.h"
#include "shell/game.h"
#include "topten/top_ten_places.h"

namespace rw {

namespace {

constexpr size_t kRecordBytes = kChampRecordSize;
constexpr size_t kRankedBytes = kRecordBytes * kLastWinnerRecord;

// Byte by byte by character code: the blank sorts below the digits, so
// right-justified totals order by value.
int compareScores(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void append(std::vector<uint8_t>& out, const ChampionRecord& r) {
    std::vector<uint8_t> bytes = encodeChampionRecord(r);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void fill(Canvas& c, const PixelBox& box, int attr) {
    fillBox(c, box.left, box.top, box.right, box.bottom, attr);
}

} // namespace

void rankEntries(RankingEntries& entries) {
    constexpr int count = kLastWinnerRecord;
    // Entries are numbered from 1 here, as in the table.
    auto entry = [&](int n) -> ChampionRecord& { return entries[static_cast<size_t>(n - 1)]; };
    int gap = 1;
    while (gap <= count) gap *= 2;
    for (gap /= 2; gap > 0; gap /= 2) {
        for (int i = 1; i <= count - gap; ++i) {
            for (int j = i; j > 0; j -= gap) {
                if (compareScores(entry(j).championScore, entry(j + gap).championScore) >= 0) break;
                std::swap(entry(j), entry(j + gap));
            }
        }
    }
}

ChampionTable rankWinner(const std::vector<uint8_t>& old, std::string_view name, double total,
                         std::vector<uint8_t>& content) {
    RankingEntries entries;
    for (int i = 1; i <= kTableEntries; ++i) {
        size_t offset = static_cast<size_t>(i - 1) * kRecordBytes;
        // A record the file does not hold whole is taken as never written.
        entries[static_cast<size_t>(i - 1)] = old.size() >= offset + kRecordBytes
                                                  ? decodeChampionRecord(old, offset)
                                                  : clearedRecord(i);
    }
    const ChampionRecord newcomer = makeChampionRecord(name, total);
    entries[kLastWinnerRecord - 1] = newcomer;
    // A zero total leaves the table as it was.
    if (scoreTextValue(newcomer.championScore) != 0) rankEntries(entries);

    content.clear();
    content.reserve(std::max(old.size(), kRankedBytes));
    ChampionTable table;
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = entries[i];
        append(content, table[i]);
    }
    // Record 11 is the winner as offered, whether or not it entered the table.
    append(content, newcomer);
    if (old.size() > kRankedBytes)
        content.insert(content.end(), old.begin() + kRankedBytes, old.end());
    return table;
}

ChampionTable offerWinner(Files& files, std::string_view name, double total) {
    // The table as it stands when the winner is offered: another game may have
    // written it since this one started.
    Files::Lock lock(files, kChampFileName);
    std::vector<uint8_t> content;
    ChampionTable table = rankWinner(files.readAll(kChampFileName), name, total, content);
    files.replace(kChampFileName, content);
    return table;
}

void updateTopTen(Game& g) {
    Display& d = g.m.display;
    d.setActivePage(0);
    d.setShownPage(0);
    g.con.cls();

    const PlayerState& winner = g.st.player(g.st.winner);
    // A table that cannot be saved is still shown, with a notice, and the game
    // goes on; the program's exit status tells of it at the end.
    std::string unsaved;
    ChampionTable table;
    try {
        table = offerWinner(g.m.files, winner.name, winner.gameTotal);
    } catch (const FatalError& e) {
        unsaved = e.what();
        std::vector<uint8_t> old;
        try {
            old = g.m.files.readAll(kChampFileName);
        } catch (const FatalError&) {
            // unreadable too: the table is ranked as if cleared
        }
        std::vector<uint8_t> content;
        table = rankWinner(old, winner.name, winner.gameTotal, content);
        g.topTenUnsaved = true;
    }

    Canvas c = g.canvas();
    fill(c, kTopTenBackdrop, 3);
    g.drawn();
    fill(c, kTopTenPanel, 4);
    g.drawn();
    // The panel's shadow along its bottom and right edges.
    fill(c, kTopTenShadowBelow, 1);
    g.drawn();
    fill(c, kTopTenShadowRight, 1);
    g.drawn();
    // Five overlapping discs behind the title.
    for (int i = 1; i <= 5; ++i) {
        drawCircle(c, topTenDiscX(i), kTopTenDiscY_px, kTopTenDiscRadius_px, 9);
        g.drawn();
        drawString(c, "P9,9");
        g.drawn();
    }

    g.con.colour(14, 0);
    g.con.printAt(kTopTenTitleRow, kTopTenTitleCol, "TOP TEN WHEELERS");
    g.con.printAt(kTopTenHeadingRow, kTopTenHeadingCol,
                  "No." + std::string(15, ' ') + "NAME" + std::string(20, ' ') + "SCORE");
    for (int i = 1; i <= kTableEntries; ++i) {
        g.con.printAt(topTenRow(i), kTopTenRankCol, "   ");
        std::string rank = numberToText(i);
        g.con.printAt(topTenRow(i), kTopTenRankLastCol + 1 - static_cast<int>(rank.size()), rank);
    }
    for (int i = 1; i <= kTableEntries; ++i) {
        const ChampionRecord& r = table[static_cast<size_t>(i - 1)];
        g.con.printAt(topTenRow(i), kTopTenNameCol, r.championName);
        g.con.printAt(topTenRow(i), kTopTenScoreCol, r.championScore);
    }
    if (!unsaved.empty()) {
        std::string notice = "Not saved: " + unsaved;
        if (notice.size() > kTopTenNoticeWidth)
            notice = notice.substr(0, kTopTenNoticeWidth - 3) + "...";
        g.con.colour(15, 0);
        g.con.printAt(kTopTenNoticeRow, kTopTenNoticeCol, notice);
        g.con.colour(14, 0);
    }
}

} // namespace rw
