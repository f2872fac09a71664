// The operator's own choices for the monitor pane, session logs and the notice
// of a call. Every one is off unless the operator switches it on, so a new
// operator sees the terminal as it always was.
#pragma once

#include "platform/user_settings.h"

struct OperatorSettings {
    bool monitorTimeStamps = false;
    bool hideSupervisory = false;  // RR, RNR and REJ
    bool onlyThisStation = false;  // frames to or from the station's callsign
    bool sessionLogs = false;
    bool callSound = false;
};

OperatorSettings ReadOperatorSettings(UserSettings& settings);
void SaveOperatorSettings(UserSettings& settings, const OperatorSettings& choices);
