#pragma once
#include <QString>
#include <QStringList>

// What the program's arguments ask for, read before any window system is
// reached: --help and --version work over ssh and in scripts.
struct CommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // Indexes into the arguments of Qt's own options and their values, in
    // order; the toolkit is given these and nothing else.
    QList<int> toolkitArguments;
    // The theme pack to open: every other argument, joined by blanks as one
    // path and made absolute against the current folder; empty for none.
    QString pack;
    // For Error: what was wrong, one line.
    QString error;
};

// arguments: the program's, its own name first. currentFolder: what a
// relative pack path is taken against.
CommandLine ParseCommandLine(const QStringList &arguments, const QString &currentFolder);

// The short help, ending with a newline. program: the name it was started by.
QString CommandLineUsage(const QString &program);
