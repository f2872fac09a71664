// The operator's own choices for the monitor pane, session logs and the notice
// of a call. Each starts as the terminal always was: the window asks for
// attention when a station calls, everything else is off until switched on.
#pragma once

#include "platform/user_settings.h"

class Station;

struct OperatorSettings {
    bool monitorTimeStamps = false;
    bool hideSupervisory = false;  // RR, RNR and REJ
    bool onlyThisStation = false;  // frames to or from the station's callsign
    bool sessionLogs = false;
    bool callWindow = true;
    bool callSound = false;
};

OperatorSettings ReadOperatorSettings(UserSettings& settings);
void SaveOperatorSettings(UserSettings& settings, const OperatorSettings& choices);
// Gives the station the stored choices, which every frame heard reads: at start
// and whenever the setup window changes them.
void LoadOperatorSettings(Station& s);
