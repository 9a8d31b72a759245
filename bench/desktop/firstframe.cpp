// firstframe X Y W H -- PROGRAM [ARGS...]
// Starts the program on $DISPLAY and prints the milliseconds from its start
// until something is painted in the given rectangle of the (black) screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Forks the program, then fetches the rectangle from the root window about once a millisecond
// until a pixel is no longer black. It prints -1 if 20 seconds pass or the program ends first.
// Otherwise it prints the elapsed time, and it stops the program before leaving.
int main(int argc, char **argv)
{
    if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
        std::fprintf(stderr, "usage: firstframe X Y W H -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned w = unsigned(std::atoi(argv[3])), h = unsigned(std::atoi(argv[4]));
    Display *d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const Window root = DefaultRootWindow(d);
    // Taken before the fork, so process creation and exec count as start-up time.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[6], argv + 6);
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which sees the child end and prints -1.
        _exit(127);
    }
    for (;;) {
        XImage *img = XGetImage(d, root, x, y, w, h, AllPlanes, ZPixmap);
        bool painted = false;
        // A failed fetch counts as not painted and is tried again. The mask drops the bits above
        // the 24 colour bits.
        for (unsigned j = 0; img && j < h && !painted; ++j)
            for (unsigned i = 0; i < w && !painted; ++i)
                painted = (XGetPixel(img, int(i), int(j)) & 0xFFFFFF) != 0;
        if (img) XDestroyImage(img);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (painted || ms > 20000) {
            std::printf("%.0f\n", painted ? ms : -1.0);
            break;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::printf("-1\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
