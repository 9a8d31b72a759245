#pragma once

// Runs the program: the desktop platform, the clock and the event loop.
int RunHoravell(int argc, char **argv);
