#pragma once

class Trap;

// The General page without its widgets: the state of its check boxes and
// time format choice, how it is loaded and saved, and "Set System Time...".
class GeneralModel
{
public:
    bool startup = false;
    int autoSync = 0; // a check box state: 0 off, 1 on, 2 neither
    bool onTop = true;
    bool snap = true;
    bool blink = false;
    bool twelveHour = false; // else 24 hour

    // The time format, loaded before the Alarm page; Load loads the rest:
    // Snap and Blink from the running clock, the others from the store.
    void LoadTimeFormat(Trap &trap);
    void Load(Trap &trap);
    // Writes every choice and brings the clock and its menu marks in line.
    void Save(Trap &trap) const;
    // The desktop's own date and time settings; returns at once, failures ignored.
    static void SetSystemTime();
};
