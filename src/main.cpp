/*
 * Hands the command line to RunHoravell and exits with its result.
 */
#include "app/Program.h"

int main(int argc, char **argv)
{
    return RunHoravell(argc, argv);
}
