#pragma once
#include <QString>

// Program-wide state: one copy for the whole program, read and written
// directly by the windows.
struct ProgramState
{
    QString DisplayFormat;
    bool BlinkColons = false;
    bool SnapToScreen = false;
    bool AlwaysOnTop = false;
    QString ClockSize;
    int ClockBorder = 0;
    QString ProgramsFolder;

    QString AlarmTime;
    QString AlarmEnabled; // the text as read, or "True"/"False" after Options
    QString AlarmSound;
    QString AlarmMessage;

    // The clock's OnStartup: an automatic sync started by start-up is running.
    bool OnStartup = false;
};

ProgramState &State();
// Back to the state of a program that has just started.
void ResetState();
