/*
 * Provides services that log each call before acting on it, and the lookup that picks a service
 * for a world. An interstitial becomes Ready through a load, and showing it takes it back to
 * NotReady.
 */
#include "platform/services.h"

#include <cstdio>

#include "platform/numbers.h"
#include "platform/world.h"

namespace plat {

namespace {

std::string call(std::string_view name, std::string_view arg) {
    std::string s(name);
    s += ' ';
    s += arg;
    return s;
}

}  // namespace

void LocalAds::banner_add(std::string_view unit, int size_code) {
    log.push_back(call("banner_add", unit) + " " + std::to_string(size_code));
    banner_added = true;
    banner_unit = unit;
    banner_size_code = size_code;
}

void LocalAds::banner_move(double x, double y) {
    log.push_back("banner_move " + format_number(x) + " " + format_number(y));
    banner_x = x;
    banner_y = y;
}

double LocalAds::banner_width() {
    log.push_back("banner_width");
    return banner_added ? banner_w : 0;
}

double LocalAds::banner_height() {
    log.push_back("banner_height");
    return banner_added ? banner_h : 0;
}

void LocalAds::interstitial_init(std::string_view unit) {
    log.push_back(call("interstitial_init", unit));
    interstitial_unit = unit;
}

void LocalAds::interstitial_load() {
    log.push_back("interstitial_load");
    // Nothing here turns Loading into Ready later; that takes another load with ready_after_load
    // set, or a caller writing status.
    status = ready_after_load ? "Ready" : "Loading";
}

std::string LocalAds::interstitial_status() {
    log.push_back("interstitial_status");
    return status;
}

void LocalAds::interstitial_show() {
    log.push_back("interstitial_show");
    // A show that is refused is still in the log, but shows counts only those made from Ready, so
    // two shows in a row count once.
    if (status != "Ready") return;
    ++shows;
    status = "NotReady";
}

void LocalAnalytics::init(std::string_view property, int value) {
    log.push_back(call("init", property) + " " + std::to_string(value));
}

void LocalAnalytics::screen_view(int value) { log.push_back("screen_view " + std::to_string(value)); }

void LocalShell::open_url(std::string_view url) {
    log.push_back(call("open_url", url));
    // The handler takes a std::string and the message needs a terminated one, which a string_view
    // does not promise.
    const std::string link(url);
    if (system_open && !system_open(link))
        std::fprintf(stderr, "tamurix: the system could not open %s\n", link.c_str());
}

void LocalShell::quit() {
    log.push_back("quit");
    quit_requested = true;
}

LocalAds& local_ads() {
    // Built on the first call and kept until the process ends, so the pointers handed out by
    // local_services stay valid.
    static LocalAds ads;
    return ads;
}

LocalAnalytics& local_analytics() {
    static LocalAnalytics analytics;
    return analytics;
}

LocalShell& local_shell() {
    static LocalShell shell;
    return shell;
}

Services local_services() { return Services{&local_ads(), &local_analytics(), &local_shell()}; }

AdService& ads_of(World& w) {
    // Each pointer is tested by itself, so a world can replace the adverts alone and keep the
    // local analytics and shell.
    AdService* a = w.service<Services>().ads;
    return a ? *a : local_ads();
}

Analytics& analytics_of(World& w) {
    Analytics* a = w.service<Services>().analytics;
    return a ? *a : local_analytics();
}

Shell& shell_of(World& w) {
    Shell* s = w.service<Services>().shell;
    return s ? *s : local_shell();
}

}  // namespace plat
