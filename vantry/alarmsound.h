#pragma once

// The desktop's error sound: the sound theme's "dialog-error" event through
// libcanberra where the system has it, else the display's bell.
void soundAlarm();
