// Saves Theme.dat as Options OK does, the two themes of WriterTheme in turn
// (1 first), and is held inside one of the writes for tst_faults to kill:
//   theme_writer PATH WHOLE PERCENT
// makes WHOLE whole writes, then starts one more and stops in it once PERCENT
// of its bytes are in the temporary (0: after the first piece; 100: all of
// them, before the rename). There it prints "held TEMPORARY WRITTEN" and
// waits; it ends, with 1, when its standard input closes.
#include "ThemeWriter.h"

#include "support/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {
int g_percent = 0;
bool g_holding = false;

void pieceWritten(const QString &temporary, qint64 written, qint64 total)
{
    if (!g_holding || written * 100 < g_percent * total) return;
    std::printf("held %s %lld\n", QFile::encodeName(temporary).constData(),
                static_cast<long long>(written));
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    // Nothing of the write goes on: no rename, no exit handlers.
    ::_exit(1);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool wholeOk = false, percentOk = false;
    const int whole = args.value(2).toInt(&wholeOk);
    g_percent = args.value(3).toInt(&percentOk);
    if (args.size() != 4 || !wholeOk || !percentOk || whole < 0 || g_percent < 0 || g_percent > 100)
        return 2;
    SafeFile::Testing::SetPieceWrittenHook(pieceWritten);
    for (int done = 0; done <= whole; ++done) {
        g_holding = done == whole;
        SaveCustomTheme(WriterTheme(done % 2 == 0 ? 1 : 0), args[1]);
    }
    return 3; // never held: the write had no piece to stop in
}
