#pragma once
#include <QString>

// Program-wide state beside the settings: what is in force and may differ
// from the file. One copy for the whole program.
struct ProgramState
{
    // The user's programs folder, as start-up found it.
    QString ProgramsFolder;

    // The alarm in use: the clock rings by it, and the Alarm page puts a
    // chosen sound or message in force at once, before OK and after Cancel.
    QString AlarmTime;
    QString AlarmEnabled; // the text as read, or "True"/"False" after Options
    QString AlarmSound;
    QString AlarmMessage;

    // An automatic sync started by start-up is running.
    bool OnStartup = false;
};

ProgramState &State();
// Back to the state of a program that has just started.
void ResetState();
