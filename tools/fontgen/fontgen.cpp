// Build-time generator of the code page 437 screen font.
//
// Reads an 8x14 PCF font (gzip-compressed or plain), takes the glyphs of the
// 256 code page 437 characters and writes a C++ source file holding them as 14
// row bytes each (bit 7 = leftmost pixel) together with the code page 437 to
// Unicode table. Any missing code point or malformed table stops the generation
// with a message and a non-zero exit, so a build never ships a partial font.
//
// Usage: fontgen FONT.pcf[.gz] OUTPUT.cpp
//        fontgen --check-formats FONT.pcf[.gz]   (self-check of the PCF reader)
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

struct GenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) {
    throw GenError(message);
}

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", v);
    return buf;
}

// gzread passes plain files through unchanged, so an uncompressed .pcf works too.
std::vector<uint8_t> readFontFile(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) fail("cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> data;
    std::array<uint8_t, 65536> chunk;
    for (;;) {
        int n = gzread(f, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            int err = 0;
            std::string what = gzerror(f, &err);
            gzclose(f);
            fail("cannot decompress " + path + ": " + what);
        }
        if (n == 0) break;
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(f);
    return data;
}

// PCF table types and format bits.
constexpr uint32_t kPcfAccelerators = 1u << 1;
constexpr uint32_t kPcfMetrics = 1u << 2;
constexpr uint32_t kPcfBitmaps = 1u << 3;
constexpr uint32_t kPcfBdfEncodings = 1u << 5;
constexpr uint32_t kPcfBdfAccelerators = 1u << 8;

constexpr uint32_t kFormatMask = 0xffffff00u;
constexpr uint32_t kDefaultFormat = 0x00000000u;
constexpr uint32_t kCompressedMetrics = 0x00000100u;
constexpr uint32_t kGlyphPadMask = 3u;
constexpr uint32_t kByteMsbFirst = 1u << 2;
constexpr uint32_t kBitMsbFirst = 1u << 3;
constexpr uint32_t kScanUnitShift = 4;

// Bounds-checked reader over one table; integers after the format word use the
// byte order that the format word names.
class Reader {
  public:
    Reader(const std::vector<uint8_t>& data, size_t begin, size_t end, const char* table)
        : data_(data), pos_(begin), end_(end), table_(table) {}

    void setBigEndian(bool big) { big_ = big; }
    size_t pos() const { return pos_; }
    void seek(size_t pos) {
        if (pos > end_) truncated();
        pos_ = pos;
    }

    uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    uint16_t u16() {
        need(2);
        uint16_t a = data_[pos_], b = data_[pos_ + 1];
        pos_ += 2;
        return big_ ? static_cast<uint16_t>(a << 8 | b) : static_cast<uint16_t>(b << 8 | a);
    }
    int16_t s16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t byte = data_[pos_ + i];
            v |= big_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        pos_ += 4;
        return v;
    }
    int32_t s32() { return static_cast<int32_t>(u32()); }
    // Always little-endian: the format word that opens every table.
    uint32_t formatWord() {
        bool saved = big_;
        big_ = false;
        uint32_t v = u32();
        big_ = saved;
        return v;
    }
    const uint8_t* bytes(size_t n) {
        need(n);
        const uint8_t* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }

  private:
    void need(size_t n) const {
        if (n > end_ - pos_) truncated();
    }
    [[noreturn]] void truncated() const {
        fail(std::string("PCF ") + table_ + " table is truncated");
    }

    const std::vector<uint8_t>& data_;
    size_t pos_;
    size_t end_;
    const char* table_;
    bool big_ = false;
};

// Serialises one table in a given byte order (the format word is always
// little-endian).
class Writer {
  public:
    explicit Writer(bool big) : big_(big) {}
    void formatWord(uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u16(uint32_t v) {
        if (big_) {
            out_.push_back(static_cast<uint8_t>(v >> 8));
            out_.push_back(static_cast<uint8_t>(v));
        } else {
            out_.push_back(static_cast<uint8_t>(v));
            out_.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<uint8_t>(v >> (8 * (big_ ? 3 - i : i))));
    }
    void append(const std::vector<uint8_t>& bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    const std::vector<uint8_t>& bytes() const { return out_; }

  private:
    bool big_;
    std::vector<uint8_t> out_;
};

struct TableEntry {
    uint32_t format;
    uint32_t size;
    uint32_t offset;
};

struct Metrics {
    int leftBearing;
    int rightBearing;
    int width;
    int ascent;
    int descent;
};

class PcfFont {
  public:
    explicit PcfFont(std::vector<uint8_t> data) : data_(std::move(data)) {
        readToc();
        readAccelerators();
        readMetrics();
        readBitmaps();
        readEncodings();
    }

    // A copy of the font file whose metrics (uncompressed), bitmaps and
    // encodings tables are rewritten in another layout: `format` gives the
    // glyph padding, scan unit and bit and byte order. Used by --check-formats
    // to prove that every layout decodes to the same glyphs.
    std::vector<uint8_t> reencoded(uint32_t format) const;

    // Glyph index of a code point, or -1 when the font has none.
    int glyphIndex(uint32_t codePoint) const {
        uint32_t byte1 = codePoint >> 8, byte2 = codePoint & 0xff;
        if (codePoint > 0xffff || byte1 < minByte1_ || byte1 > maxByte1_ || byte2 < minByte2_ ||
            byte2 > maxByte2_)
            return -1;
        size_t slot = (byte1 - minByte1_) * (maxByte2_ - minByte2_ + 1) + (byte2 - minByte2_);
        uint16_t index = encoding_[slot];
        if (index == 0xffff || index >= metrics_.size()) return -1;
        return index;
    }

    // The glyph placed in the 8x14 cell: its top row sits `ascent` rows above
    // the baseline, which lies fontAscent rows below the top of the cell.
    std::array<uint8_t, kCellHeight> cellGlyph(int index, uint32_t codePoint) const {
        const Metrics& m = metrics_[index];
        std::array<uint8_t, kCellHeight> rows{};
        int width = m.rightBearing - m.leftBearing;
        int height = m.ascent + m.descent;
        for (int gy = 0; gy < height; ++gy) {
            for (int gx = 0; gx < width; ++gx) {
                if (!pixel(index, gx, gy)) continue;
                int x = m.leftBearing + gx;
                int y = fontAscent_ - m.ascent + gy;
                if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight)
                    fail("glyph of " + hex(codePoint) + " has ink outside the 8x14 cell");
                rows[y] |= static_cast<uint8_t>(0x80 >> x);
            }
        }
        return rows;
    }

  private:
    const TableEntry& table(uint32_t type, const char* name) const {
        auto it = toc_.find(type);
        if (it == toc_.end()) fail(std::string("PCF font has no ") + name + " table");
        return it->second;
    }

    // Opens a table: checks its bounds, reads the format word and sets the
    // byte order for the rest of it.
    Reader open(const TableEntry& t, const char* name) const {
        if (t.offset > data_.size())
            fail(std::string("PCF ") + name + " table lies outside the file");
        // Some writers overstate the size of the last table; reads past the
        // real end of the file are still caught by the reader.
        size_t end = t.offset + std::min<size_t>(t.size, data_.size() - t.offset);
        Reader r(data_, t.offset, end, name);
        uint32_t format = r.formatWord();
        if (format != t.format) fail(std::string("PCF ") + name + " table format mismatch");
        r.setBigEndian((format & kByteMsbFirst) != 0);
        return r;
    }

    void readToc() {
        Reader r(data_, 0, data_.size(), "header");
        const uint8_t* magic = r.bytes(4);
        if (std::memcmp(magic, "\1fcp", 4) != 0) fail("not a PCF font (bad signature)");
        uint32_t count = r.u32();
        if (count > 64) fail("PCF header names too many tables");
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t type = r.u32();
            TableEntry e{};
            e.format = r.u32();
            e.size = r.u32();
            e.offset = r.u32();
            toc_[type] = e;
        }
    }

    void readAccelerators() {
        // The BDF accelerators hold the exact ascent of the bitmaps; the older
        // table is an acceptable fallback.
        uint32_t type = toc_.count(kPcfBdfAccelerators) ? kPcfBdfAccelerators : kPcfAccelerators;
        Reader r = open(table(type, "accelerators"), "accelerators");
        r.bytes(8); // flags and padding
        fontAscent_ = r.s32();
        fontDescent_ = r.s32();
        if (fontAscent_ < 0 || fontDescent_ < 0 || fontAscent_ + fontDescent_ > kCellHeight)
            fail("font is not 14 pixels high (ascent " + std::to_string(fontAscent_) +
                 ", descent " + std::to_string(fontDescent_) + ")");
    }

    void readMetrics() {
        const TableEntry& t = table(kPcfMetrics, "metrics");
        Reader r = open(t, "metrics");
        if ((t.format & kFormatMask) == kCompressedMetrics) {
            uint16_t count = r.u16();
            metrics_.resize(count);
            for (Metrics& m : metrics_) {
                m.leftBearing = int(r.u8()) - 0x80;
                m.rightBearing = int(r.u8()) - 0x80;
                m.width = int(r.u8()) - 0x80;
                m.ascent = int(r.u8()) - 0x80;
                m.descent = int(r.u8()) - 0x80;
            }
        } else if ((t.format & kFormatMask) == kDefaultFormat) {
            uint32_t count = r.u32();
            if (count > 0x10000) fail("PCF metrics table is too large");
            metrics_.resize(count);
            for (Metrics& m : metrics_) {
                m.leftBearing = r.s16();
                m.rightBearing = r.s16();
                m.width = r.s16();
                m.ascent = r.s16();
                m.descent = r.s16();
                r.u16(); // attributes
            }
        } else {
            fail("PCF metrics table has an unknown format");
        }
        for (const Metrics& m : metrics_)
            if (m.rightBearing < m.leftBearing || m.ascent + m.descent < 0)
                fail("PCF metrics table holds a glyph of negative size");
    }

    void readBitmaps() {
        const TableEntry& t = table(kPcfBitmaps, "bitmaps");
        Reader r = open(t, "bitmaps");
        uint32_t format = t.format;
        if ((format & kFormatMask) != kDefaultFormat)
            fail("PCF bitmaps table has an unknown format");
        uint32_t count = r.u32();
        if (count != metrics_.size()) fail("PCF bitmaps and metrics tables disagree on the count");
        offsets_.resize(count);
        for (uint32_t& o : offsets_) o = r.u32();
        uint32_t sizes[4];
        for (uint32_t& s : sizes) s = r.u32();
        padBytes_ = 1u << (format & kGlyphPadMask);
        uint32_t size = sizes[format & kGlyphPadMask];
        const uint8_t* raw = r.bytes(size);
        bitmaps_.assign(raw, raw + size);

        // Bring the data to one order: bytes left to right, bit 7 leftmost.
        // Pixels run along the scan unit (an integer of 1, 2 or 4 bytes in the
        // stored byte order) from its most or least significant bit.
        uint32_t unit = 1u << ((format >> kScanUnitShift) & 3);
        bool msbBit = (format & kBitMsbFirst) != 0;
        bool msbByte = (format & kByteMsbFirst) != 0;
        if (!msbBit)
            for (uint8_t& b : bitmaps_) b = reverseBits(b);
        if (msbBit != msbByte && unit > 1) {
            if (size % unit != 0) fail("PCF bitmap size is not a multiple of its scan unit");
            for (size_t i = 0; i < size; i += unit)
                for (uint32_t a = 0, b = unit - 1; a < b; ++a, --b)
                    std::swap(bitmaps_[i + a], bitmaps_[i + b]);
        }

        for (size_t i = 0; i < count; ++i) {
            const Metrics& m = metrics_[i];
            size_t need = size_t(stride(m)) * size_t(m.ascent + m.descent);
            if (offsets_[i] > bitmaps_.size() || need > bitmaps_.size() - offsets_[i])
                fail("PCF bitmap of glyph " + std::to_string(i) + " lies outside its table");
        }
    }

    void readEncodings() {
        const TableEntry& t = table(kPcfBdfEncodings, "encodings");
        Reader r = open(t, "encodings");
        if ((t.format & kFormatMask) != kDefaultFormat)
            fail("PCF encodings table has an unknown format");
        minByte2_ = r.u16();
        maxByte2_ = r.u16();
        minByte1_ = r.u16();
        maxByte1_ = r.u16();
        r.u16(); // default character
        if (maxByte2_ < minByte2_ || maxByte1_ < minByte1_ || maxByte2_ > 0xff || maxByte1_ > 0xff)
            fail("PCF encodings table has a bad range");
        size_t slots = size_t(maxByte2_ - minByte2_ + 1) * size_t(maxByte1_ - minByte1_ + 1);
        encoding_.resize(slots);
        for (uint16_t& e : encoding_) e = r.u16();
    }

    static uint8_t reverseBits(uint8_t b) {
        uint8_t out = 0;
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i)) out |= static_cast<uint8_t>(0x80 >> i);
        return out;
    }

    // Bytes per glyph row: the row width rounded up to the glyph padding.
    uint32_t stride(const Metrics& m) const {
        uint32_t bytes = (uint32_t(m.rightBearing - m.leftBearing) + 7) / 8;
        return (bytes + padBytes_ - 1) / padBytes_ * padBytes_;
    }

    bool pixel(int index, int x, int y) const {
        const Metrics& m = metrics_[index];
        size_t at = offsets_[index] + size_t(y) * stride(m) + size_t(x / 8);
        return (bitmaps_[at] & (0x80 >> (x % 8))) != 0;
    }

    std::vector<uint8_t> data_;
    std::map<uint32_t, TableEntry> toc_;
    int fontAscent_ = 0;
    int fontDescent_ = 0;
    std::vector<Metrics> metrics_;
    std::vector<uint32_t> offsets_;
    std::vector<uint8_t> bitmaps_;
    uint32_t padBytes_ = 1;
    uint32_t minByte2_ = 0, maxByte2_ = 0, minByte1_ = 0, maxByte1_ = 0;
    std::vector<uint16_t> encoding_;
};

std::vector<uint8_t> PcfFont::reencoded(uint32_t format) const {
    bool big = (format & kByteMsbFirst) != 0;
    bool msbBit = (format & kBitMsbFirst) != 0;
    uint32_t pad = 1u << (format & kGlyphPadMask);
    uint32_t unit = 1u << ((format >> kScanUnitShift) & 3);

    Writer metrics(big);
    metrics.formatWord(format & ~kFormatMask);
    metrics.u32(static_cast<uint32_t>(metrics_.size()));
    for (const Metrics& m : metrics_) {
        for (int v : {m.leftBearing, m.rightBearing, m.width, m.ascent, m.descent})
            metrics.u16(static_cast<uint16_t>(v));
        metrics.u16(0);
    }

    // Each row is a run of scan units; pixel k of a unit is bit (bits-1-k) of
    // the unit's value when the bit order is MSB first, bit k otherwise, and
    // the value is stored in the table's byte order.
    std::vector<uint8_t> data;
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < metrics_.size(); ++i) {
        const Metrics& m = metrics_[i];
        uint32_t width = uint32_t(m.rightBearing - m.leftBearing);
        uint32_t rowBytes = ((width + 7) / 8 + pad - 1) / pad * pad;
        offsets.push_back(static_cast<uint32_t>(data.size()));
        for (int y = 0; y < m.ascent + m.descent; ++y) {
            for (uint32_t u = 0; u < rowBytes; u += unit) {
                uint32_t value = 0, bits = unit * 8;
                for (uint32_t k = 0; k < bits; ++k) {
                    uint32_t x = u * 8 + k;
                    if (x < width && pixel(int(i), int(x), y))
                        value |= 1u << (msbBit ? bits - 1 - k : k);
                }
                for (uint32_t b = 0; b < unit; ++b)
                    data.push_back(static_cast<uint8_t>(value >> (8 * (big ? unit - 1 - b : b))));
            }
        }
    }
    Writer bitmaps(big);
    bitmaps.formatWord(format);
    bitmaps.u32(static_cast<uint32_t>(offsets.size()));
    for (uint32_t o : offsets) bitmaps.u32(o);
    for (uint32_t p = 0; p < 4; ++p)
        bitmaps.u32(p == (format & kGlyphPadMask) ? static_cast<uint32_t>(data.size()) : 0);
    bitmaps.append(data);

    Writer encodings(big);
    encodings.formatWord(format & ~kFormatMask & (kByteMsbFirst | kBitMsbFirst));
    for (uint32_t v : {minByte2_, maxByte2_, minByte1_, maxByte1_, 0u}) encodings.u16(v);
    for (uint16_t e : encoding_) encodings.u16(e);

    // Append the new tables and point their table-of-contents entries at them.
    std::vector<uint8_t> out = data_;
    auto replace = [&](uint32_t type, const Writer& w) {
        while (out.size() % 4) out.push_back(0);
        uint32_t offset = static_cast<uint32_t>(out.size());
        out.insert(out.end(), w.bytes().begin(), w.bytes().end());
        uint32_t count = out[4] | out[5] << 8 | out[6] << 16 | uint32_t(out[7]) << 24;
        for (uint32_t t = 0; t < count; ++t) {
            uint8_t* entry = out.data() + 8 + 16 * t;
            if ((entry[0] | entry[1] << 8 | entry[2] << 16 | uint32_t(entry[3]) << 24) != type)
                continue;
            uint32_t fields[3] = {uint32_t(w.bytes()[0]) | uint32_t(w.bytes()[1]) << 8,
                                  uint32_t(w.bytes().size()), offset};
            for (int f = 0; f < 3; ++f)
                for (int b = 0; b < 4; ++b)
                    entry[4 + 4 * f + b] = static_cast<uint8_t>(fields[f] >> (8 * b));
        }
    };
    replace(kPcfMetrics, metrics);
    replace(kPcfBitmaps, bitmaps);
    replace(kPcfBdfEncodings, encodings);
    return out;
}

// The display symbols of the control positions, which the C library's
// conversion leaves as controls. Position 0 is a blank cell.
constexpr std::array<char32_t, 32> kControlSymbols = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHouse = 0x2302; // position 127

// Upper half of the code page through iconv, so the table is the C library's.
std::array<char32_t, 128> upperHalfFromIconv() {
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-32LE", "IBM437");
    if (cd == reinterpret_cast<iconv_t>(-1))
        fail("iconv has no conversion from CP437 or IBM437 to UTF-32LE");
    std::array<char32_t, 128> out{};
    for (int i = 0; i < 128; ++i) {
        char in = static_cast<char>(128 + i);
        unsigned char buf[8];
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(buf);
        size_t outLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof buf - outLeft != 4) {
            iconv_close(cd);
            fail("iconv cannot convert code page 437 character " + std::to_string(128 + i));
        }
        out[i] = char32_t(buf[0]) | char32_t(buf[1]) << 8 | char32_t(buf[2]) << 16 |
                 char32_t(buf[3]) << 24;
    }
    iconv_close(cd);
    return out;
}

std::array<char32_t, 256> codePageTable() {
    std::array<char32_t, 256> table{};
    for (int i = 0; i < 32; ++i) table[i] = kControlSymbols[i];
    for (int i = 32; i < 127; ++i) table[i] = char32_t(i);
    table[127] = kHouse;
    auto upper = upperHalfFromIconv();
    for (int i = 0; i < 128; ++i) table[128 + i] = upper[i];
    return table;
}

void writeSource(const std::string& path, const std::string& fontPath,
                 const std::array<char32_t, 256>& unicode,
                 const std::array<std::array<uint8_t, kCellHeight>, 256>& glyphs) {
    std::ostringstream out;
    out << "// Generated by fontgen from " << fontPath.substr(fontPath.find_last_of('/') + 1)
        << ". Do not edit.\n"
        << "#include <array>\n#include <cstdint>\n\nnamespace rw {\n\n"
        << "extern const std::array<std::array<uint8_t, 14>, 256> kCp437Glyphs;\n"
        << "extern const std::array<char32_t, 256> kCp437Unicode;\n\n"
        << "const std::array<std::array<uint8_t, 14>, 256> kCp437Glyphs = {{\n";
    char buf[16];
    for (int c = 0; c < 256; ++c) {
        out << "    {{";
        for (int y = 0; y < kCellHeight; ++y) {
            std::snprintf(buf, sizeof buf, "0x%02X", glyphs[c][y]);
            out << (y ? ", " : "") << buf;
        }
        out << "}}, // " << c << " " << hex(unicode[c]) << "\n";
    }
    out << "}};\n\nconst std::array<char32_t, 256> kCp437Unicode = {\n";
    for (int c = 0; c < 256; ++c) {
        std::snprintf(buf, sizeof buf, "0x%04X", unsigned(unicode[c]));
        out << (c % 8 == 0 ? "    " : " ") << buf << (c == 255 ? "" : ",")
            << (c % 8 == 7 ? "\n" : "");
    }
    out << "};\n\n} // namespace rw\n";

    // Written beside the target and renamed, so an interrupted run leaves no
    // half file that the build would take as up to date.
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << out.str();
        f.close();
        if (!f) fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        fail("cannot rename " + tmp + " to " + path + ": " + std::strerror(errno));
}

std::array<std::array<uint8_t, kCellHeight>, 256>
cellGlyphs(const PcfFont& font, const std::array<char32_t, 256>& unicode,
           const std::string& fontPath) {
    std::array<std::array<uint8_t, kCellHeight>, 256> glyphs{};
    std::string missing;
    for (int c = 1; c < 256; ++c) { // position 0 stays a blank cell
        int index = font.glyphIndex(unicode[c]);
        if (index < 0) {
            missing += " " + std::to_string(c) + "=" + hex(unicode[c]);
            continue;
        }
        glyphs[c] = font.cellGlyph(index, unicode[c]);
    }
    if (!missing.empty()) fail(fontPath + " lacks glyphs for code page 437 characters:" + missing);
    return glyphs;
}

std::string formatName(uint32_t format) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", unsigned(format));
    return buf;
}

// Rewrites the font in every valid PCF layout (padding 1 to 8 bytes, scan
// unit 1 to 4 bytes no larger than the padding, either bit and byte order)
// and checks that each one yields the same code page 437 glyphs.
int checkFormats(const std::string& fontPath) {
    PcfFont font(readFontFile(fontPath));
    std::array<char32_t, 256> unicode = codePageTable();
    auto reference = cellGlyphs(font, unicode, fontPath);
    int layouts = 0;
    for (uint32_t pad = 0; pad < 4; ++pad) {
        for (uint32_t unit = 0; unit <= pad && unit < 3; ++unit) {
            for (uint32_t order = 0; order < 4; ++order) {
                uint32_t format = pad | unit << kScanUnitShift | (order & 1 ? kByteMsbFirst : 0) |
                                  (order & 2 ? kBitMsbFirst : 0);
                PcfFont copy(font.reencoded(format));
                if (cellGlyphs(copy, unicode, fontPath) != reference)
                    fail("PCF layout " + formatName(format) + " decodes to other glyphs");
                ++layouts;
            }
        }
    }
    std::cout << "fontgen: " << layouts << " PCF layouts decode to the same glyphs\n";
    return 0;
}

int run(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check-formats") return checkFormats(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: fontgen FONT.pcf[.gz] OUTPUT.cpp\n"
                     "       fontgen --check-formats FONT.pcf[.gz]\n";
        return 2;
    }
    std::string fontPath = argv[1], outPath = argv[2];
    PcfFont font(readFontFile(fontPath));
    std::array<char32_t, 256> unicode = codePageTable();
    writeSource(outPath, fontPath, unicode, cellGlyphs(font, unicode, fontPath));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << "\n";
        return 1;
    }
}
