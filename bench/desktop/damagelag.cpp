// damagelag X Y W H SECONDS
// Watches the given rectangle of the screen of $DISPLAY for SECONDS through
// X DAMAGE reports (on the root window: everything drawn on the screen) and
// prints, for each wall-clock second in which the pixels there changed, how
// many milliseconds after the second's start the first change arrived. A
// report that leaves the pixels as they were (a repaint of the same face) is
// no change. Meant for one client alone on its own X server.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>

namespace {
double wallNow()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A hash of the rectangle's pixels, or 0 when they cannot be read.
unsigned long long picture(xcb_connection_t *c, xcb_window_t root, int x, int y, int w, int h)
{
    auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, short(x), short(y),
                                std::uint16_t(w), std::uint16_t(h), ~0u);
    xcb_get_image_reply_t *r = xcb_get_image_reply(c, cookie, nullptr);
    if (!r) return 0;
    const std::uint8_t *p = xcb_get_image_data(r);
    const int n = xcb_get_image_data_length(r);
    unsigned long long hash = 1469598103934665603ull;
    for (int i = 0; i < n; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    std::free(r);
    return hash | 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: damagelag X Y W H SECONDS\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const double seconds = std::atof(argv[5]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "damagelag: no X server\n");
        return 1;
    }
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "damagelag: the X server has no DAMAGE\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);

    unsigned long long shown = picture(c, root, x, y, w, h);
    long lastSecond = -1;
    const double end = wallNow() + seconds;
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        const double left = end - wallNow();
        if (left <= 0) break;
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            pollfd pfd{fd, POLLIN, 0};
            if (poll(&pfd, 1, int(left * 1000) + 1) < 0 && errno != EINTR) break;
            if (xcb_connection_has_error(c)) break;
            continue;
        }
        // The time it arrived, before anything else is asked of the server.
        const double at = wallNow();
        const bool isDamage = (e->response_type & 0x7f) == ext->first_event + XCB_DAMAGE_NOTIFY;
        bool inside = false;
        if (isDamage) {
            const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
            const xcb_rectangle_t &a = d->area;
            inside = a.x < x + w && a.x + a.width > x && a.y < y + h && a.y + a.height > y;
        }
        std::free(e);
        if (!inside) continue;
        const unsigned long long now = picture(c, root, x, y, w, h);
        if (now == shown) continue;
        shown = now;
        const long second = long(at);
        if (second == lastSecond) continue;
        lastSecond = second;
        std::printf("%.3f\n", (at - double(second)) * 1000.0);
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
