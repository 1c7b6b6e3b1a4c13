// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Watches what an X11 window shows: reads its picture every 10 ms and prints the wall-clock time,
// in seconds since the epoch, and a digest of the picture, once at the start and whenever the
// picture differs from the one before, until it is ended or the window goes. The times compare with bash's
// $EPOCHREALTIME. A region leaves out what changes by itself, such as a text field's blinking cursor. Usage:
// window_changes WINDOW_ID [X Y WIDTH HEIGHT]
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// FNV-1a: a changed picture is told from the one before, nothing more.
std::uint64_t digest(const std::uint8_t *bytes, int length)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

void printChange(std::uint64_t picture)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld.%06ld %016llx\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
                static_cast<unsigned long long>(picture));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 6) {
        std::fputs("usage: window_changes WINDOW_ID [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("window_changes: no X server\n", stderr);
        return 1;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto number = [argv](int index) { return static_cast<int>(std::strtol(argv[index], nullptr, 0)); };
    const int left = argc == 6 ? number(2) : 0;
    const int top = argc == 6 ? number(3) : 0;
    bool first = true;
    std::uint64_t last = 0;
    const timespec pause{0, 10'000'000};
    for (;;) {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (geometry == nullptr) {
            std::fputs("window_changes: the window is gone\n", stderr);
            break;
        }
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(left),
                          static_cast<std::int16_t>(top),
                          static_cast<std::uint16_t>(argc == 6 ? number(4) : geometry->width),
                          static_cast<std::uint16_t>(argc == 6 ? number(5) : geometry->height), ~0U),
            nullptr);
        std::free(geometry);
        if (image == nullptr) {
            std::fputs("window_changes: the window's picture cannot be read\n", stderr);
            break;
        }
        const std::uint64_t now = digest(xcb_get_image_data(image), xcb_get_image_data_length(image));
        std::free(image);
        if (first || now != last)
            printChange(now);
        first = false;
        last = now;
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(connection);
    return 0;
}
