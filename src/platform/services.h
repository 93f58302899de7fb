#pragma once

// The outside services the game calls: adverts, usage analytics, and the system shell (open a
// link, end the application). Every call returns at once; the only answers the game reads are
// the banner's width and height and the interstitial status.
//
// The advert and analytics services cannot be reached from this build, so the game gets local
// stand-ins that keep a log of every call (tests read it). The shell's stand-in logs too, and
// opens links with the system's handler where the window backend installs one. The unit
// identifiers, the analytics property and the store link come from platform/build_config.h
// (CMake cache variables); callers pass them in, nothing here holds one.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class World;

class AdService {
public:
    virtual ~AdService() = default;
    // Banner: add with a unit identifier and a size code, move to a display position, size.
    virtual void banner_add(std::string_view unit, int size_code) = 0;
    virtual void banner_move(double x, double y) = 0;
    virtual double banner_width() = 0;
    virtual double banner_height() = 0;
    // Interstitials: initialise with a unit identifier (the last one given is in force), request
    // a load, read the status ("Ready" when one can be shown), show.
    virtual void interstitial_init(std::string_view unit) = 0;
    virtual void interstitial_load() = 0;
    virtual std::string interstitial_status() = 0;
    virtual void interstitial_show() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void init(std::string_view property, int value) = 0;
    virtual void screen_view(int value) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a link in the system's store or browser.
    virtual void open_url(std::string_view url) = 0;
    // Asks for the application to end (the frame loop decides when).
    virtual void quit() = 0;
};

// Stand-in adverts. Log entries: "banner_add <unit> <size>", "banner_move <x> <y>",
// "banner_width", "banner_height", "interstitial_init <unit>", "interstitial_load",
// "interstitial_status", "interstitial_show" (numbers as in the INI files: "2000", "80.5").
class LocalAds : public AdService {
public:
    void banner_add(std::string_view unit, int size_code) override;
    void banner_move(double x, double y) override;
    double banner_width() override;   // 0 until a banner is added, then banner_w
    double banner_height() override;  // 0 until a banner is added, then banner_h
    void interstitial_init(std::string_view unit) override;
    void interstitial_load() override;          // status "Ready" (or "Loading" if !ready_after_load)
    std::string interstitial_status() override; // returns `status`
    void interstitial_show() override;          // when "Ready": shows +1, status "NotReady"

    std::vector<std::string> log;
    // Configuration.
    double banner_w = 320, banner_h = 50;  // size of an added banner, whatever its size code
    bool ready_after_load = true;
    // State, readable and settable by tests.
    bool banner_added = false;
    std::string banner_unit;
    int banner_size_code = 0;
    double banner_x = 0, banner_y = 0;
    std::string interstitial_unit;
    std::string status = "NotReady";
    int shows = 0;
};

// Stand-in analytics. Log entries: "init <property> <value>", "screen_view <value>".
class LocalAnalytics : public Analytics {
public:
    void init(std::string_view property, int value) override;
    void screen_view(int value) override;

    std::vector<std::string> log;
};

// Stand-in shell. Opening a link logs it ("open_url <url>") and hands it to `system_open`
// when one is installed; a handler that fails is said on stderr. The window backend installs
// the system's handler while it runs; headless runs and tests leave it empty, and nothing is
// ever run there. quit() logs "quit" and sets quit_requested.
class LocalShell : public Shell {
public:
    void open_url(std::string_view url) override;
    void quit() override;

    std::vector<std::string> log;
    bool quit_requested = false;
    // Opens a link with the system's handler; false when it could not.
    std::function<bool(const std::string& url)> system_open;
};

// What the screens use. Any pointer may be replaced (tests inject their own).
struct Services {
    AdService* ads = nullptr;
    Analytics* analytics = nullptr;
    Shell* shell = nullptr;
};

// The process-wide stand-ins, made on first use; `local_ads() = LocalAds{}` starts one afresh.
LocalAds& local_ads();
LocalAnalytics& local_analytics();
LocalShell& local_shell();
// The three process-wide stand-ins as one Services value.
Services local_services();

// The services of a world (its Services): each one given, or else the process-wide stand-in.
AdService& ads_of(World& w);
Analytics& analytics_of(World& w);
Shell& shell_of(World& w);

}  // namespace plat
