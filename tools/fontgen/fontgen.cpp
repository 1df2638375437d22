// Build-time generator of the code page 437 screen font.
//
// Reads an 8x14 bitmap font with FreeType (a PCF font, gzip-compressed or
// plain), takes the glyphs of the 256 code page 437 characters and writes a C++
// source file holding them as 14 row bytes each (bit 7 = leftmost pixel)
// together with the code page 437 to Unicode table. Any missing code point or
// glyph that leaves the cell stops the generation with a message and a
// non-zero exit, so a build never ships a partial font.
//
// Usage: fontgen FONT.pcf[.gz] OUTPUT.cpp
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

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

// FreeType's own texts for its error codes, built the way its fterrors.h
// offers (FT_Error_String is empty unless FreeType was built with them).
struct FreetypeErrorText {
    int code;
    const char* text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
// clang-format off
#define FT_ERROR_END_LIST {0, nullptr}}
// clang-format on
constexpr FreetypeErrorText kFreetypeErrors[] =
#include FT_ERRORS_H
    ;

std::string freetypeError(FT_Error error) {
    if (const char* text = FT_Error_String(error)) return text;
    for (const FreetypeErrorText& e : kFreetypeErrors)
        if (e.text && e.code == error) return std::string(e.text);
    return "FreeType error " + std::to_string(error);
}

// The font's first bitmap strike with its Unicode character map selected.
class BitmapFont {
  public:
    explicit BitmapFont(const std::string& path) {
        FT_Library library = nullptr;
        if (FT_Error e = FT_Init_FreeType(&library))
            fail("cannot start FreeType: " + freetypeError(e));
        library_.reset(library);
        // FreeType opens gzip-compressed PCF files itself.
        FT_Face face = nullptr;
        if (FT_Error e = FT_New_Face(library, path.c_str(), 0, &face))
            fail("cannot read " + path + ": " + freetypeError(e));
        face_.reset(face);
        select(path);
    }

    bool has(char32_t codePoint) const { return FT_Get_Char_Index(face_.get(), codePoint) != 0; }

    // The glyph placed in the 8x14 cell: its top row sits bitmap_top rows above
    // the baseline, which lies ascent_ rows below the top of the cell.
    std::array<uint8_t, kCellHeight> cellGlyph(char32_t codePoint) const {
        FT_UInt index = FT_Get_Char_Index(face_.get(), codePoint);
        if (FT_Error e = FT_Load_Glyph(face_.get(), index, FT_LOAD_DEFAULT))
            fail("cannot load the glyph of " + hex(codePoint) + ": " + freetypeError(e));
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP || bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            fail("glyph of " + hex(codePoint) + " is not a one-bit bitmap");
        std::array<uint8_t, kCellHeight> rows{};
        for (unsigned gy = 0; gy < bitmap.rows; ++gy) {
            const unsigned char* row = bitmap.buffer + int(gy) * bitmap.pitch;
            for (unsigned gx = 0; gx < bitmap.width; ++gx) {
                if (!(row[gx / 8] & (0x80 >> (gx % 8)))) continue;
                int x = slot->bitmap_left + int(gx);
                int y = ascent_ - slot->bitmap_top + int(gy);
                if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight)
                    fail("glyph of " + hex(codePoint) + " has ink outside the 8x14 cell");
                rows[size_t(y)] |= static_cast<uint8_t>(0x80 >> x);
            }
        }
        return rows;
    }

  private:
    void select(const std::string& path) {
        if (face_->num_fixed_sizes < 1) fail(path + " is not a bitmap font");
        if (FT_Error e = FT_Select_Size(face_.get(), 0))
            fail("cannot select the bitmap size of " + path + ": " + freetypeError(e));
        if (FT_Error e = FT_Select_Charmap(face_.get(), FT_ENCODING_UNICODE))
            fail(path + " has no Unicode encoding: " + freetypeError(e));
        // A bitmap strike's ascender and descender are whole pixels.
        ascent_ = int(face_->size->metrics.ascender / 64);
        int descent = int(-face_->size->metrics.descender / 64);
        if (ascent_ < 0 || descent < 0 || ascent_ + descent > kCellHeight)
            fail("font is not 14 pixels high (ascent " + std::to_string(ascent_) + ", descent " +
                 std::to_string(descent) + ")");
    }

    // Declared in this order so that the face goes before its library.
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_{nullptr, FT_Done_FreeType};
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> face_{nullptr, FT_Done_Face};
    int ascent_ = 0;
};

// The display symbols of the control positions, which the C library's
// conversion leaves as controls. Position 0 is a blank cell.
constexpr std::array<char32_t, 32> kControlSymbols = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHouse = 0x2302; // position 127

// Upper half of the code page through iconv, so the table is the C library's.
std::array<char32_t, 128> upperHalfFromIconv() {
    // iconv_open's failure value, as the C library defines it.
    const auto failed = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == failed) cd = iconv_open("UTF-32LE", "IBM437");
    if (cd == failed) fail("iconv has no conversion from CP437 or IBM437 to UTF-32LE");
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
cellGlyphs(const BitmapFont& font, const std::array<char32_t, 256>& unicode,
           const std::string& fontPath) {
    std::array<std::array<uint8_t, kCellHeight>, 256> glyphs{};
    std::string missing;
    for (int c = 1; c < 256; ++c) { // position 0 stays a blank cell
        if (!font.has(unicode[c])) {
            missing += " " + std::to_string(c) + "=" + hex(unicode[c]);
            continue;
        }
        glyphs[c] = font.cellGlyph(unicode[c]);
    }
    if (!missing.empty()) fail(fontPath + " lacks glyphs for code page 437 characters:" + missing);
    return glyphs;
}

int run(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontgen FONT.pcf[.gz] OUTPUT.cpp\n";
        return 2;
    }
    std::string fontPath = argv[1], outPath = argv[2];
    BitmapFont font(fontPath);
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
