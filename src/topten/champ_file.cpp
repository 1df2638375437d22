/*
 * Builds, encodes and decodes the fixed-size champion records of CHAMP.DAT: a name fitted to 20
 * characters followed by a 6-character score text, 26 bytes in all. encodeChampionRecord joins the
 * two fields, and decodeChampionRecord splits 26 bytes taken at an offset. writeClearedChampFile
 * holds the file's lock across the read, the patch and the replace.
 */
#include "topten/champ_file.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace rw {
std::string scoreText(double total) {
    std::string digits = numberToText(std::round(total));
    // A total of six digits keeps all of them; the blank for the sign goes.
    if (digits.size() > static_cast<size_t>(kChampScoreWidth) && digits[0] == ' ')
        digits.erase(0, 1);
    // Any text still longer than six characters keeps only its first six.
    if (digits.size() > static_cast<size_t>(kChampScoreWidth)) digits.resize(kChampScoreWidth);
    // Blanks on the left bring every result to exactly six characters.
    return std::string(static_cast<size_t>(kChampScoreWidth) - digits.size(), ' ') + digits;
}

ChampionRecord makeChampionRecord(std::string_view name, double total) {
    return ChampionRecord{fitToWidth(name, kChampNameWidth), scoreText(total)};
}

long scoreTextValue(std::string_view score) {
    size_t i = 0;
    while (i < score.size() && score[i] == ' ') ++i;
    bool negative = false;
    // A '+' is consumed but leaves the value positive, so "  -120" gives -120 and "+12ab" gives
    // 12.
    if (i < score.size() && (score[i] == '-' || score[i] == '+')) negative = score[i++] == '-';
    long value = 0;
    for (; i < score.size() && score[i] >= '0' && score[i] <= '9'; ++i)
        value = value * 10 + (score[i] - '0');
    return negative ? -value : value;
}

ChampionRecord clearedRecord(int i) {
    return makeChampionRecord("PLAYER" + numberToText(i), 0);
}

std::vector<uint8_t> encodeChampionRecord(const ChampionRecord& r) {
    std::string s =
        fitToWidth(r.championName, kChampNameWidth) + fitToWidth(r.championScore, kChampScoreWidth);
    return std::vector<uint8_t>(s.begin(), s.end());
}

ChampionRecord decodeChampionRecord(const std::vector<uint8_t>& bytes, size_t offset) {
    // The caller must ensure offset + 26 is within bytes, because nothing here checks it.
    std::string s(bytes.begin() + static_cast<long>(offset),
                  bytes.begin() + static_cast<long>(offset + kChampRecordSize));
    return ChampionRecord{s.substr(0, kChampNameWidth),
                          s.substr(kChampNameWidth, kChampScoreWidth)};
}

void writeClearedChampFile(Files& files) {
    Files::Lock lock(files, kChampFileName);
    // Records after the eleventh stay as they are; the file is replaced in one
    // step so that it is never left half cleared.
    std::vector<uint8_t> content = files.readAll(kChampFileName);
    // The eleven records take 11 * 26 = 286 bytes, and a shorter or missing file is padded with
    // blanks to that length.
    const size_t table = static_cast<size_t>(kLastWinnerRecord) * kChampRecordSize;
    if (content.size() < table) content.resize(table, ' ');
    for (int i = 1; i <= kLastWinnerRecord; ++i) {
        auto rec = encodeChampionRecord(clearedRecord(i));
        std::copy(rec.begin(), rec.end(),
                  content.begin() + static_cast<long>(i - 1) * kChampRecordSize);
    }
    files.replace(kChampFileName, content);
}

} // namespace rw
