// Saves Theme.dat over and over, the two themes of WriterTheme in turn, as
// Options OK does, until it is killed: tst_faults kills it at random moments.
#include "ThemeWriter.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return 2;
    for (int which = 1;; which ^= 1)
        SaveCustomTheme(WriterTheme(which), args[1]);
}
