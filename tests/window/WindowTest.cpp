// The real game in a real window: each test starts an X server of its own (Xvfb), runs the
// game binary on it with SDL's X11 driver, and looks at the window from outside with Xlib as
// a window manager would: title and icon, the letterboxed picture at several shapes, full
// screen by F11 and by the settings pop-up, a focus loss that pauses the level, and a close
// request that saves the store. Xvfb runs without a window manager, so the test does the
// manager's part itself: it resizes the window, moves the focus and asks it to close.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "support/TempDir.h"
#include "window/XSession.h"

using namespace xsession;

namespace {
const std::string kGame = std::string(ORBIT_BIN_DIR) + "/orbit-raid";
const std::string kTools = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools";
// Room for the largest window shape where the game centres its window (X reads back no pixels
// of a window that reaches past the screen).
constexpr int kScreenWidth = 2560;
constexpr int kScreenHeight = 1440;
constexpr const char* kStartButton = "MainCanvas/StartLevelPanel/Card/StartButton";

bool XvfbRequired() {
    const char* v = std::getenv("ORBIT_REQUIRE_XVFB");
    return v && std::string(v) == "1";
}

// The key-value store of a data folder as the developer tool prints it: key -> value.
std::map<std::string, std::string> Prefs(const std::string& dataDir) {
    std::map<std::string, std::string> out;
    FILE* p = popen((kTools + " prefs --data-dir " + dataDir + " dump 2>/dev/null").c_str(), "r");
    char line[4096];
    while (p && fgets(line, sizeof line, p)) {
        std::string s(line);
        const size_t a = s.find('\t'), b = s.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        out[s.substr(0, a)] = s.substr(b + 1, s.find_last_not_of("\r\n") - b);
    }
    if (p) pclose(p);
    return out;
}

void SetPref(const std::string& dataDir, const std::string& key, int value) {
    const std::string command = kTools + " prefs --data-dir " + dataDir + " set " + key + " int " +
                                std::to_string(value) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string WriteScript(const TempDir& dir, const std::vector<std::string>& lines) {
    const std::string path = dir.File("window.script");
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
    return path;
}

// The picture in a window, read back from the X server.
struct Grab {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    // Share of the pixels in [x0, x1) x [y0, y1) that are not black.
    double Drawn(int x0, int y0, int x1, int y1) const {
        long drawn = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) drawn += At(x, y) != 0 ? 1 : 0;
        return all ? static_cast<double>(drawn) / all : 0.0;
    }
    int Colours() const {
        std::vector<uint32_t> seen(rgb);
        std::sort(seen.begin(), seen.end());
        return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }
};

// The letterboxed picture the game says it draws: "Window WxH pixels: picture WxH at X,Y".
struct Viewport {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0, x = 0, y = 0;
    double scale = 0.0;
};
std::optional<Viewport> ParseViewport(const std::string& line) {
    std::smatch m;
    static const std::regex re(
        R"(Window (\d+)x(\d+) pixels: picture (\d+)x(\d+) at (\d+),(\d+) \(scale ([0-9.]+)\))");
    if (!std::regex_search(line, m, re)) return std::nullopt;
    return Viewport{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                    std::stoi(m[5]), std::stoi(m[6]), std::stod(m[7])};
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            if (XvfbRequired())
                FAIL() << "Xvfb is not installed, but ORBIT_REQUIRE_XVFB=1 says this machine "
                          "has it (scripts/install-deps.sh --tests installs xvfb)";
            GTEST_SKIP() << "no X server: Xvfb is not installed (apt-get install xvfb), so the "
                            "real-window test cannot run here";
        }
        if (!x_.Start(xvfb, kScreenWidth, kScreenHeight)) {
            if (XvfbRequired()) FAIL() << "Xvfb did not start: " << x_.Error();
            GTEST_SKIP() << "no X server could be started: " << x_.Error();
        }
        // Requests to the window manager are sent to the root window; listening there is how
        // the test hears them.
        XSelectInput(Dpy(), x_.Root(), SubstructureNotifyMask);
    }

    // Does the window manager's part for full screen, which Xvfb has none for: a window that
    // asks for _NET_WM_STATE_FULLSCREEN is given the whole screen. (Leaving full screen, the
    // game gives its window its size back itself.) Called whenever the test looks at the
    // window's size.
    void ActAsWindowManager() {
        while (XPending(Dpy()) > 0) {
            XEvent e;
            XNextEvent(Dpy(), &e);
            if (e.type != ClientMessage || e.xclient.message_type != AtomOf("_NET_WM_STATE") ||
                static_cast<Atom>(e.xclient.data.l[1]) != AtomOf("_NET_WM_STATE_FULLSCREEN"))
                continue;
            const bool add = e.xclient.data.l[0] == 1;
            fullscreenRequests_.push_back(add);
            if (add) XMoveResizeWindow(Dpy(), e.xclient.window, 0, 0, kScreenWidth, kScreenHeight);
            XFlush(Dpy());
        }
    }

    Display* Dpy() const { return x_.Dpy(); }
    Atom AtomOf(const char* name) const { return XInternAtom(Dpy(), name, False); }

    // Starts a run of the game (a fresh one each time) and waits until its window shows a
    // frame: only then is it the window for good (SDL may make it anew for its renderer).
    bool StartGame(const std::vector<std::string>& args,
                   std::vector<std::pair<std::string, std::string>> env = {}) {
        game_ = std::make_unique<Game>();
        fullscreenRequests_.clear();
        if (!game_->Start(kGame, x_.Name(), args, std::move(env))) return false;
        if (!game_->WaitForLine(" pixels: picture ")) return false;
        window_ = 0;
        return WaitUntil([this] {
            ActAsWindowManager();
            window_ = WindowOfGame();
            return window_ != 0 && Attributes().map_state == IsViewable;
        });
    }

    // The top-level window whose _NET_WM_PID is the game's.
    Window WindowOfGame() const {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(Dpy(), x_.Root(), &root, &parent, &children, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            std::vector<unsigned long> pid = Cardinals(children[i], "_NET_WM_PID");
            if (!pid.empty() && static_cast<pid_t>(pid[0]) == game_->Pid()) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    XWindowAttributes Attributes() const {
        XWindowAttributes a{};
        XGetWindowAttributes(Dpy(), window_, &a);
        return a;
    }
    bool HasSize(int width, int height) {
        ActAsWindowManager();
        const XWindowAttributes a = Attributes();
        return a.width == width && a.height == height;
    }

    std::vector<unsigned long> Cardinals(Window w, const char* property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        if (XGetWindowProperty(Dpy(), w, AtomOf(property), 0, 1 << 22, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            out.assign(items, items + count);
        }
        if (data) XFree(data);
        return out;
    }
    std::string Text(const char* property, Atom type) const {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(Dpy(), window_, AtomOf(property), 0, 1024, False, type, &actual,
                               &format, &count, &after, &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
        return out;
    }

    Grab GrabWindow() const {
        Grab g;
        const XWindowAttributes a = Attributes();
        XImage* image = XGetImage(Dpy(), window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) return g;
        g.width = a.width;
        g.height = a.height;
        g.rgb.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.rgb[static_cast<size_t>(y) * g.width + x] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff);
        XDestroyImage(image);
        return g;
    }

    void Resize(int width, int height) {
        XResizeWindow(Dpy(), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(Dpy());
    }
    void SendKey(KeySym key) {
        XEvent e{};
        e.xkey.display = Dpy();
        e.xkey.window = window_;
        e.xkey.root = x_.Root();
        e.xkey.time = CurrentTime;
        e.xkey.same_screen = True;
        e.xkey.keycode = XKeysymToKeycode(Dpy(), key);
        for (int type : {KeyPress, KeyRelease}) {
            e.type = type;
            XSendEvent(Dpy(), window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        }
        XFlush(Dpy());
    }
    void FocusTo(Window w) {
        XSetInputFocus(Dpy(), w, RevertToPointerRoot, CurrentTime);
        XFlush(Dpy());
    }
    // What a window manager sends when the player closes the window.
    void AskToClose() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = AtomOf("WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(AtomOf("WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(Dpy(), window_, False, NoEventMask, &e);
        XFlush(Dpy());
    }
    std::optional<int> WaitForExit() {
        WaitUntil([this] { return game_->Ended().has_value(); });
        return game_->Ended();
    }

    // The next report of the picture's place after output line `from`, for a window of that
    // size ("1280x720"; empty: any).
    std::optional<Viewport> NextViewport(size_t from, const std::string& window = "") {
        auto line = game_->WaitForLine(
            window.empty() ? std::string(" pixels: picture ") : "Window " + window + " pixels",
            from);
        if (!line) return std::nullopt;
        return ParseViewport(*line);
    }

    // The picture at this window shape: the game reports the letterbox it draws, black bars
    // fill the rest of the window, and the picture itself is drawn.
    void CheckLetterbox(int width, int height, int logicalWidth, int logicalHeight) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const size_t from = game_->LineCount();
        Resize(width, height);
        ASSERT_TRUE(WaitUntil([&] { return HasSize(width, height); }));
        const auto v = NextViewport(from, std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(v) << game_->Output();
        const double scale = std::min(static_cast<double>(width) / logicalWidth,
                                      static_cast<double>(height) / logicalHeight);
        EXPECT_NEAR(v->scale, scale, 0.01);
        EXPECT_NEAR(v->width, logicalWidth * scale, 1.0);
        EXPECT_NEAR(v->height, logicalHeight * scale, 1.0);
        EXPECT_NEAR(v->x, (width - logicalWidth * scale) / 2, 1.0);
        EXPECT_NEAR(v->y, (height - logicalHeight * scale) / 2, 1.0);

        // A frame drawn at the new size, with the bars (when there are any) black; a pixel
        // of the picture's edge may round either way.
        Grab g;
        const int left = v->x, top = v->y, right = v->x + v->width, bottom = v->y + v->height;
        const bool drawn = WaitUntil([&] {
            g = GrabWindow();
            return g.width == width && g.Drawn(left + 2, top + 2, right - 2, bottom - 2) > 0.5;
        });
        SaveGrabIfAsked(g, "letterbox-" + std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(drawn) << "the picture inside the letterbox stays blank";
        if (left > 2) {
            EXPECT_EQ(g.Drawn(0, 0, left - 2, height), 0.0);
            EXPECT_EQ(g.Drawn(right + 2, 0, width, height), 0.0);
        }
        if (top > 2) {
            EXPECT_EQ(g.Drawn(0, 0, width, top - 2), 0.0);
            EXPECT_EQ(g.Drawn(0, bottom + 2, width, height), 0.0);
        }
        EXPECT_GT(g.Colours(), 50);
    }

    // ORBIT_WINDOW_GRABS=DIR keeps the grabs as PPM pictures, to look at.
    static void SaveGrabIfAsked(const Grab& g, const std::string& name) {
        const char* dir = std::getenv("ORBIT_WINDOW_GRABS");
        if (!dir || !*dir) return;
        std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
        out << "P6\n" << g.width << " " << g.height << "\n255\n";
        for (uint32_t p : g.rgb) {
            const char px[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                                static_cast<char>(p)};
            out.write(px, 3);
        }
    }

    XServer x_;
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    Window window_ = 0;
    /// What the game asked the window manager, in order: true to enter full screen.
    std::vector<bool> fullscreenRequests_;
    TempDir dir_;
};

// The window's look from outside, then its picture letterboxed into every shape.
TEST_F(WindowTest, TheWindowHasItsTitleAndIconAndLetterboxesThePictureAtEveryShape) {
    ASSERT_TRUE(StartGame({"--data-dir", dir_.Path(), "--planet", "0", "--level", "1"}))
        << game_->Output();
    EXPECT_EQ(Text("_NET_WM_NAME", AtomOf("UTF8_STRING")), "Orbit Raid");
    EXPECT_EQ(Text("WM_NAME", XA_STRING), "Orbit Raid");

    // _NET_WM_ICON: width, height, then ARGB pixels: the green planet in its golden orbit.
    const std::vector<unsigned long> icon = Cardinals(window_, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    const unsigned long w = icon[0], h = icon[1];
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 128u);
    ASSERT_EQ(icon.size(), 2 + w * h);
    int opaque = 0, green = 0, gold = 0;
    for (size_t i = 2; i < icon.size(); ++i) {
        const unsigned long p = icon[i];
        const int a = (p >> 24) & 255, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (a < 200) continue;
        ++opaque;
        green += g > r + 40 && g > b + 40 ? 1 : 0;
        gold += r > 180 && g > 120 && b < 90 ? 1 : 0;
    }
    EXPECT_GT(opaque, static_cast<int>(w * h / 4));
    EXPECT_GT(green, static_cast<int>(w * h / 20));
    EXPECT_GT(gold, static_cast<int>(w * h / 100));

    // The first frame: the window at the logical size, the picture filling it.
    const auto first = NextViewport(0, "1280x720");
    ASSERT_TRUE(first) << game_->Output();
    EXPECT_EQ(first->width, 1280);
    EXPECT_EQ(first->height, 720);
    EXPECT_DOUBLE_EQ(first->scale, 1.0);
    game_->WaitForLine("Level started");
    const struct {
        int width, height;
    } shapes[] = {{1600, 900}, {1024, 768}, {1680, 720}};  // 16:9, 4:3, 21:9
    for (const auto& s : shapes) CheckLetterbox(s.width, s.height, 1280, 720);

    AskToClose();
    EXPECT_EQ(WaitForExit(), 0) << game_->Output();
}

// A render scale of 2 (window pixels per logical pixel) stands in for a high-density display:
// X has no such thing, so ORBIT_RENDER_SCALE=2 has the game open its window at twice the
// logical size, as SDL's drawable is on such a display.
TEST_F(WindowTest, AtARenderScaleOfTwoTheWindowHasTwiceThePixelsAndStillLetterboxes) {
    ASSERT_TRUE(StartGame(
        {"--data-dir", dir_.Path(), "--planet", "0", "--level", "1", "--window", "640x360"},
        {{"ORBIT_RENDER_SCALE", "2"}}))
        << game_->Output();
    EXPECT_TRUE(HasSize(1280, 720));
    const auto first = NextViewport(0, "1280x720");
    ASSERT_TRUE(first) << game_->Output();
    EXPECT_EQ(first->width, 1280);
    EXPECT_DOUBLE_EQ(first->scale, 2.0);  // texts are rasterised at twice their size
    game_->WaitForLine("Level started");
    CheckLetterbox(1280, 960, 640, 360);   // 4:3
    CheckLetterbox(1680, 720, 640, 360);   // 21:9
    CheckLetterbox(1920, 1080, 640, 360);  // 16:9, three window pixels to a logical one

    AskToClose();
    EXPECT_EQ(WaitForExit(), 0) << game_->Output();
}

TEST_F(WindowTest, LosingTheFocusPausesTheLevelF11FillsTheScreenAndClosingSavesTheStore) {
    const std::string paused = dir_.File("paused.png");
    const std::string script = WriteScript(
        dir_, {"wait-object " + std::string(kStartButton), "tap " + std::string(kStartButton),
               "wait-object MainCanvas/PauseOverlay", "screenshot " + paused});
    ASSERT_TRUE(StartGame(
        {"--data-dir", dir_.Path(), "--planet", "0", "--level", "1", "--input-script", script}))
        << game_->Output();
    ASSERT_TRUE(game_->WaitForLine("input script: tapped " + std::string(kStartButton)))
        << game_->Output();

    // Another window takes the focus, as a click on it would: the level pauses (the script
    // sees its pause panel and takes the screenshot) and the sound is held.
    FocusTo(window_);
    Window other = XCreateSimpleWindow(Dpy(), x_.Root(), 0, 0, 200, 200, 0, 0, 0xffffff);
    XMapWindow(Dpy(), other);
    XSync(Dpy(), False);
    ASSERT_TRUE(WaitUntil([&] {
        XWindowAttributes a{};
        XGetWindowAttributes(Dpy(), other, &a);
        return a.map_state == IsViewable;
    }));
    size_t from = game_->LineCount();
    FocusTo(other);
    EXPECT_TRUE(game_->WaitForLine("Sound held", from)) << game_->Output();
    EXPECT_TRUE(game_->WaitForLine("Screenshot saved: " + paused, from)) << game_->Output();
    EXPECT_TRUE(std::filesystem::exists(paused));
    const Grab pausedGrab = GrabWindow();
    EXPECT_GT(pausedGrab.Drawn(0, 0, pausedGrab.width, pausedGrab.height), 0.5);
    SaveGrabIfAsked(pausedGrab, "paused");
    from = game_->LineCount();
    FocusTo(window_);
    EXPECT_TRUE(game_->WaitForLine("Sound back", from)) << game_->Output();

    // F12: the window's frame as a PNG in the data folder.
    from = game_->LineCount();
    SendKey(XK_F12);
    const auto shot = game_->WaitForLine("Screenshot saved: " + dir_.Path() + "/screenshot-", from);
    ASSERT_TRUE(shot) << game_->Output();
    const std::string shotPath = shot->substr(shot->find(dir_.Path()), std::string::npos);
    std::ifstream png(shotPath.substr(0, shotPath.find_last_not_of("\r\n") + 1), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shotPath;

    // F11 fills the screen and gives the window its size back; the third press leaves it full.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "F11 on" : "F11 off");
        from = game_->LineCount();
        SendKey(XK_F11);
        ASSERT_TRUE(game_->WaitForLine(on ? "Full screen on" : "Full screen off", from))
            << game_->Output();
        const int w = on ? kScreenWidth : 1280, h = on ? kScreenHeight : 720;
        EXPECT_TRUE(WaitUntil([&] { return HasSize(w, h); }))
            << Attributes().width << "x" << Attributes().height;
        ASSERT_FALSE(fullscreenRequests_.empty());
        EXPECT_EQ(fullscreenRequests_.back(), on);
        const auto v = NextViewport(from, std::to_string(w) + "x" + std::to_string(h));
        ASSERT_TRUE(v) << game_->Output();
        EXPECT_EQ(v->width, w);
        EXPECT_EQ(v->height, h);
    }
    // The choice is in memory only until the store's next save...
    EXPECT_EQ(Prefs(dir_.Path()).count("fullscreen"), 0u);
    // ... which closing the window makes.
    AskToClose();
    EXPECT_EQ(WaitForExit(), 0) << game_->Output();
    EXPECT_EQ(Prefs(dir_.Path())["fullscreen"], "1");
    XDestroyWindow(Dpy(), other);
}

TEST_F(WindowTest, TheStoredFullScreenOpensTheNextRunAndTheSettingsPopupTurnsItOff) {
    SetPref(dir_.Path(), "completedTutorial", 1);
    SetPref(dir_.Path(), "fullscreen", 1);
    const std::string box = "Canvas/MainMenuTab/SettingsPopup/Box/";
    const std::string script = WriteScript(
        dir_, {"wait-scene Scenes/MainMenu", "wait-object Canvas/TopBar/SettingsButton",
               "tap Canvas/TopBar/SettingsButton", "wait-object " + box + "FullscreenButton",
               "wait-frames 5", "tap " + box + "FullscreenButton", "tap " + box + "VsyncButton"});
    ASSERT_TRUE(StartGame({"--data-dir", dir_.Path(), "--input-script", script}))
        << game_->Output();
    const auto first = NextViewport(0);
    ASSERT_TRUE(first) << game_->Output();
    EXPECT_EQ(first->windowWidth, kScreenWidth);
    EXPECT_EQ(first->windowHeight, kScreenHeight);
    EXPECT_TRUE(game_->WaitForLine("vsync on"));

    ASSERT_TRUE(game_->WaitForLine("Full screen off")) << game_->Output();
    EXPECT_TRUE(WaitUntil([&] { return HasSize(1280, 720); }))
        << Attributes().width << "x" << Attributes().height << "\n"
        << game_->Output();
    ASSERT_FALSE(fullscreenRequests_.empty());
    EXPECT_FALSE(fullscreenRequests_.back());
    EXPECT_TRUE(game_->WaitForLine("Vsync off")) << game_->Output();
    AskToClose();
    EXPECT_EQ(WaitForExit(), 0) << game_->Output();
    auto prefs = Prefs(dir_.Path());
    EXPECT_EQ(prefs["fullscreen"], "0");
    EXPECT_EQ(prefs["vsync"], "0");

    // --fullscreen holds for its run only: the stored choice stays the player's.
    ASSERT_TRUE(StartGame({"--data-dir", dir_.Path(), "--fullscreen"})) << game_->Output();
    const auto full = NextViewport(0);
    ASSERT_TRUE(full) << game_->Output();
    EXPECT_EQ(full->windowWidth, kScreenWidth);
    EXPECT_TRUE(game_->WaitForLine("vsync off"));
    AskToClose();
    EXPECT_EQ(WaitForExit(), 0) << game_->Output();
    EXPECT_EQ(Prefs(dir_.Path())["fullscreen"], "0");
}
}  // namespace
