// The parts of the window front end that need no display: host keys to PC
// key presses, the 4:3 scaler and the speaker synthesiser.
#include <SDL.h>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontends/window/frame_scaler.h"
#include "frontends/window/key_input.h"
#include "frontends/window/tone_synth.h"
#include "platform/keyboard.h"

namespace rw {
namespace {

// ---- keys -------------------------------------------------------------------

SDL_Event keyDown(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
    // The event starts zeroed, so every field not set here is zero; `repeat` marks an auto-repeat
    // of a key already held.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event textInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The copy stops one byte short of the buffer, and the zeroed event supplies the terminating
    // zero for text of any length.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// The three expected vectors run in parallel: entry i of `reads`, `scans` and `greys` describes
// the i-th press, and each holds one entry per expected press.
struct KeyCase {
    const char* what;
    std::vector<SDL_Event> events;
    // What the program reads for each press, with Caps Lock on (the game's
    // state); empty when no press is expected.
    std::vector<std::string> reads;
    // The scan code each press carries; 0 where the character has no key of its own, as with the
    // AltGr symbol and the composed character.
    std::vector<uint8_t> scans;
    // True for keys of the grey block: grey Enter, keypad slash, the arrows and Delete.
    std::vector<bool> greys;
};

// The expected read of an extended key is two bytes, a zero and then the scan code; ext(72) is the
// read for Up.
std::string ext(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

TEST(KeyInput, EachHostKeyGivesExactlyOneFittingPress) {
    const std::vector<KeyCase> cases = {
        {"letter, its text swallowed",
         {keyDown(SDL_SCANCODE_A, SDLK_a), textInput("a")},
         {"A"},
         {30},
         {false}},
        {"shifted letter follows the program's Caps Lock",
         {keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), textInput("A")},
         {"a"},
         {30},
         {false}},
        {"letter by the layout's letter (AZERTY A on the Q key)",
         {keyDown(SDL_SCANCODE_Q, SDLK_a), textInput("a")},
         {"A"},
         {30},
         {false}},
        {"digit through its text",
         {keyDown(SDL_SCANCODE_1, SDLK_1), textInput("1")},
         {"1"},
         {2},
         {false}},
        {"shifted digit as the layout gives it",
         {keyDown(SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT), textInput("\"")},
         {"\""},
         {3},
         {false}},
        {"AZERTY digit row",
         {keyDown(SDL_SCANCODE_1, SDLK_AMPERSAND), textInput("&")},
         {"&"},
         {2},
         {false}},
        {"space", {keyDown(SDL_SCANCODE_SPACE, SDLK_SPACE), textInput(" ")}, {" "}, {57}, {false}},
        {"Enter", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {"\r"}, {28}, {false}},
        {"grey Enter", {keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {"\r"}, {28}, {true}},
        {"grey slash",
         {keyDown(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE), textInput("/")},
         {"/"},
         {53},
         {true}},
        {"grey Up", {keyDown(SDL_SCANCODE_UP, SDLK_UP)}, {ext(72)}, {72}, {true}},
        {"grey Del", {keyDown(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {ext(83)}, {83}, {true}},
        {"keypad 8 is movement while the program's Num Lock is off, whatever the host sends",
         {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), textInput("8")},
         {ext(72)},
         {72},
         {false}},
        {"keypad minus",
         {keyDown(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), textInput("-")},
         {"-"},
         {74},
         {false}},
        {"F1", {keyDown(SDL_SCANCODE_F1, SDLK_F1)}, {ext(59)}, {59}, {false}},
        {"Alt+F1", {keyDown(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT)}, {ext(104)}, {59}, {false}},
        {"Ctrl+digit goes by the key, its text swallowed",
         {keyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), textInput("1")},
         {""},
         {2},
         {false}},
        {"Alt+letter",
         {keyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), textInput("x")},
         {ext(45)},
         {45},
         {false}},
        {"AltGr character (German AltGr+7)",
         {keyDown(SDL_SCANCODE_7, SDLK_7, KMOD_RALT), textInput("{")},
         {"{"},
         {8},
         {false}},
        {"right Alt on a layout without AltGr is Alt",
         {keyDown(SDL_SCANCODE_1, SDLK_1, KMOD_RALT), textInput("1")},
         {ext(120)},
         {2},
         {false}},
        {"AltGr letter key giving a symbol (German AltGr+Q)",
         {keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), textInput("@")},
         {"@"},
         {0},
         {false}},
        {"composed character without a key of its own",
         {textInput("\xc3\xa9")},
         {"\x82"},
         {0},
         {false}},
        {"dead key gives nothing, the letter after it one press",
         {keyDown(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), keyDown(SDL_SCANCODE_E, SDLK_e),
          textInput("\xc3\xa9")},
         {"E"},
         {18},
         {false}},
        {"character missing from the code page is ignored",
         {keyDown(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), textInput("\xe2\x82\xac")},
         {},
         {},
         {}},
        {"held key repeats",
         {keyDown(SDL_SCANCODE_B, SDLK_b), textInput("b"), keyDown(SDL_SCANCODE_B, SDLK_b, 0, true),
          textInput("b")},
         {"B", "B"},
         {48, 48},
         {false, false}},
        {"modifiers alone press nothing", {keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)}, {}, {}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh KeyInput for each case, so dead-key or repeat state cannot carry from one case
        // into the next.
        KeyInput input;
        std::vector<HostKeyAction> out;
        for (const SDL_Event& e : c.events) input.handle(e, out);
        // ASSERT rather than EXPECT, because the loop below indexes `scans` and `greys` by the
        // output index.
        ASSERT_EQ(out.size(), c.reads.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, HostKeyAction::Press);
            EXPECT_EQ(out[i].press.scan, c.scans[i]);
            EXPECT_EQ(out[i].press.grey, c.greys[i]);
            // A new Keyboard for each press with Caps Lock set, so an unshifted letter reads upper
            // case ("A") and a shifted one lower case ("a").
            Keyboard kb;
            kb.setStatus(kStatusCapsLock);
            kb.press(out[i].press);
            EXPECT_EQ(kb.read(), c.reads[i]);
        }
    }
}

TEST(KeyInput, LockKeysToggleTheProgramsStateOncePerPress) {
    KeyInput input;
    std::vector<HostKeyAction> out;
    input.handle(keyDown(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS), out);
    input.handle(keyDown(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS, true), out);
    input.handle(keyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), out);
    // The auto-repeat of Caps Lock adds nothing, leaving one press each for Caps Lock and Num
    // Lock.
    ASSERT_EQ(out.size(), 2u);
    Keyboard kb;
    kb.setStatus(kStatusCapsLock);
    // Trace: the status starts as Caps Lock on; the Caps Lock press turns it off and the Num Lock
    // press turns Num Lock on, leaving Num Lock alone.
    for (const auto& a : out) kb.press(a.press);
    // The host said Caps Lock was on; the program's own state decides.
    EXPECT_EQ(kb.status(), kStatusNumLock);
}

TEST(KeyInput, WindowKeysNeverReachTheProgram) {
    KeyInput input;
    std::vector<HostKeyAction> out;
    input.handle(keyDown(SDL_SCANCODE_F11, SDLK_F11), out);
    input.handle(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), out);
    input.handle(keyDown(SDL_SCANCODE_F12, SDLK_F12), out);
    input.handle(keyDown(SDL_SCANCODE_F12, SDLK_F12, 0, true), out); // held: one shot
    // F11 and Alt+Enter each give a fullscreen toggle and F12 one screenshot; none of the three is
    // a key press for the program.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, HostKeyAction::ToggleFullscreen);
    EXPECT_EQ(out[1].kind, HostKeyAction::ToggleFullscreen);
    EXPECT_EQ(out[2].kind, HostKeyAction::SaveScreenshot);
}

// ---- shape and scaling ------------------------------------------------------

TEST(FrameScaler, LetterboxKeepsFourByThreeCentred) {
    // A window size and the 4:3 rectangle expected inside it.
    struct Case {
        int w, h;
        ScreenRect want;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},      {800, 480, {80, 0, 640, 480}},
        {640, 600, {0, 60, 640, 480}},     {1920, 1080, {240, 0, 1440, 1080}},
        {1000, 1000, {0, 125, 1000, 750}}, {0, 480, {0, 0, 0, 0}},
    };
    // Worked cases: 800x480 is limited by height, 480*4/3 = 640 wide, x = (800-640)/2 = 80;
    // 1000x1000 is limited by width, 1000*3/4 = 750 high, y = (1000-750)/2 = 125; a zero width
    // gives an empty rectangle.
    for (const Case& c : cases) {
        ScreenRect r = letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
    }
    int w = 0, h = 0;
    // With 2 the size is 640x480 doubled; with 0 it must be 4:3 and about nine tenths of the given
    // height, 1050*9/10 = 945, so h lies in 942..945.
    initialWindowSize(2, 800, 600, w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    initialWindowSize(0, 1920, 1050, w, h);
    EXPECT_EQ(h * 4, w * 3);
    EXPECT_LE(h, 1050 * 9 / 10);
    EXPECT_GE(h, 1050 * 9 / 10 - 3);
}

// A 640x350 image in 8-by-14 blocks, alternating grey 0xA8A8A8 with a ramp in the low byte,
// (x*7+y*3)&0xFF, so neighbouring pixels differ and a misplaced copy shows.
std::vector<uint32_t> testImage() {
    std::vector<uint32_t> img(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            img[static_cast<size_t>(y) * 640 + x] =
                ((x / 8 + y / 14) % 2) ? 0xA8A8A8u : static_cast<uint32_t>((x * 7 + y * 3) & 0xFF);
    return img;
}

TEST(FrameScaler, WholeMultiplesCopyPixels) {
    auto img = testImage();
    FrameScaler s;
    // Exactly twice the size in both directions, so each output pixel must be the source pixel at
    // (x/2, y/2); only every third row and fifth column are checked.
    s.setSizes(640, 350, 1280, 700);
    auto out = s.scaleAll(img);
    for (int y = 0; y < 700; y += 3)
        for (int x = 0; x < 1280; x += 5)
            ASSERT_EQ(out[static_cast<size_t>(y) * 1280 + x], img[(y / 2) * 640 + x / 2]);
}

TEST(FrameScaler, EveryRowKeepsItsWeightAtFourByThree) {
    // One white row on black: its light spreads over the rows it covers and
    // adds up to its share of 480/350.
    FrameScaler s;
    // Only the height changes, 350 to 480 rows; the width stays 640.
    s.setSizes(640, 350, 640, 480);
    for (int row : {0, 100, 173, 349}) {
        std::vector<uint32_t> img(640 * 350, 0);
        std::fill(img.begin() + row * 640, img.begin() + (row + 1) * 640, 0xFFFFFFu);
        auto out = s.scaleAll(img);
        int total = 0, rows = 0;
        for (int y = 0; y < 480; ++y) {
            // White is 255 in each channel, so the low byte at the middle column measures how much
            // of the row reached this output row.
            int v = static_cast<int>(out[static_cast<size_t>(y) * 640 + 320] & 0xFF);
            total += v;
            rows += v > 0;
            // Columns are untouched at this width.
            EXPECT_EQ(out[static_cast<size_t>(y) * 640 + 320], out[static_cast<size_t>(y) * 640]);
        }
        // The row's light must add up to 255*480/350, about 349.7, within 3.
        EXPECT_NEAR(total, 255.0 * 480 / 350, 3) << "row " << row;
        // Each source row covers 480/350, about 1.37 output rows, so its light can touch at most
        // three of them.
        EXPECT_LE(rows, 3) << "row " << row;
    }
}

TEST(FrameScaler, PartOfTheImageScalesAsInTheWhole) {
    // The window redraws only the changed part: it must equal the same part
    // of a full redraw, at sizes up and down.
    auto img = testImage();
    // Two scale-ups, one scale-down (500x375) and one large size, each 4:3.
    for (auto [w, h] : {std::pair{640, 480}, {1152, 864}, {500, 375}, {1440, 1080}}) {
        FrameScaler s;
        s.setSizes(640, 350, w, h);
        auto whole = s.scaleAll(img);
        auto changed = img;
        // Cell at x = 136, y = 137, 8 wide and 2 high.
        ScreenRect cell{8 * 17, 14 * 9 + 11, 8, 2}; // a cursor
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x; x < cell.x + cell.w; ++x) changed[y * 640 + x] = 0xFFFF55;
        auto expected = s.scaleAll(changed);
        auto patched = whole;
        // `affected` gives the output rectangle the changed source cell influences; `scale` fills
        // just that rectangle, handing the callback runs of n pixels that start at output (x, y).
        ScreenRect dst = s.affected(cell);
        s.scale(changed.data(), dst, [&](int x, int y, const uint32_t* px, int n) {
            std::copy(px, px + n, patched.begin() + static_cast<ptrdiff_t>(y) * w + x);
        });
        // Patching only that rectangle onto the old output must give the full rescale of the
        // changed image exactly.
        EXPECT_EQ(patched, expected) << w << "x" << h;
        // The rectangle must stay under one per cent of the window's area, so a cursor blink
        // redraws only a small part.
        EXPECT_LT(dst.w * dst.h, w * h / 100) << w << "x" << h;
    }
}

// ---- speaker synthesis --------------------------------------------------------

std::vector<int16_t> render(ToneSynth& s, int n) {
    std::vector<int16_t> out(static_cast<size_t>(n));
    // Fills n samples, continuing from wherever the synthesiser's queue stands.
    s.render(out.data(), n);
    return out;
}

int crossings(const std::vector<int16_t>& v) {
    int n = 0;
    // Counts sign changes between neighbouring samples, with zero counted as non-negative; a tone
    // of f Hz gives about 2f crossings a second.
    for (size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
}

int peak(const std::vector<int16_t>& v) {
    int p = 0;
    // Works in int, since the absolute value of -32768 does not fit in int16_t.
    for (int16_t x : v) p = std::max(p, std::abs(static_cast<int>(x)));
    return p;
}

TEST(ToneSynth, TonesPlayInOrderAndStopDropsEverything) {
    // At 48000 samples a second, 4800 samples are 0.1 s and 2400 are 0.05 s, so the three renders
    // line up with the three queued parts.
    ToneSynth s(48000);
    EXPECT_TRUE(s.silent());
    s.queue(1000, 0.1);
    s.queue(0, 0.05);
    s.queue(2000, 0.1);
    auto first = render(s, 4800);
    auto rest = render(s, 2400);
    auto second = render(s, 4800);
    // 1000 Hz for 0.1 s is 100 cycles, 200 crossings; 2000 Hz gives 400.
    EXPECT_NEAR(crossings(first), 200, 3);
    EXPECT_NEAR(crossings(second), 400, 3);
    EXPECT_GT(peak(first), 4000); // a moderate volume
    EXPECT_LT(peak(first), 16000);
    // The first 96 samples (2 ms) of the gap may still carry sound; everything after them must be
    // silence.
    EXPECT_EQ(peak(std::vector<int16_t>(rest.begin() + 96, rest.end())), 0);

    // A ten-second tone of which only 480 samples (10 ms) are rendered, so most of it is still
    // queued when stop() is called.
    s.queue(500, 10);
    render(s, 480);
    EXPECT_FALSE(s.silent());
    s.stop();
    auto fade = render(s, 96); // the cut is softened over a millisecond
    EXPECT_EQ(peak(render(s, 4800)), 0);
    EXPECT_TRUE(s.silent());
    EXPECT_GT(peak(fade), 0);
    // After 48 samples, one millisecond, the fade must be over.
    EXPECT_EQ(peak(std::vector<int16_t>(fade.begin() + 48, fade.end())), 0);
}

TEST(ToneSynth, ClickIsOneShortPulse) {
    ToneSynth s(48000);
    s.click();
    auto v = render(s, 480);
    int loud = 0;
    // Counts samples above 1000: more than 5 and fewer than 48 (one millisecond) are expected.
    for (int16_t x : v) loud += x > 1000;
    EXPECT_GT(loud, 5);
    EXPECT_LT(loud, 48); // well under a millisecond
    // No sign change means the click is a single one-sided pulse, not an oscillation.
    EXPECT_EQ(crossings(v), 0);
    EXPECT_TRUE(s.silent());
}

TEST(ToneSynth, HighNotesAreBandLimited) {
    // A naive square wave at 7902 Hz puts strong partials past the Nyquist
    // frequency that fold back; the band-limited one keeps them small. The
    // sample-to-sample step shows it: a naive edge jumps the full height.
    ToneSynth s(48000);
    // 0.2 s at 48000 is 9600 samples, the length rendered next.
    s.queue(7902, 0.2);
    auto v = render(s, 9600);
    int bigSteps = 0;
    // The first and last 100 samples are skipped so the tone's start and end do not count.
    for (size_t i = 100; i + 100 < v.size(); ++i)
        bigSteps += std::abs(v[i] - v[i - 1]) > static_cast<int>(peak(v) * 1.75);
    EXPECT_EQ(bigSteps, 0);
    // 7902 Hz for 0.2 s is 1580.4 cycles, about 3161 crossings.
    EXPECT_NEAR(crossings(v), 2 * 7902 * 0.2, 20);
}

} // namespace
} // namespace rw
