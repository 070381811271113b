// Opening the sound device and finding the music, once at start-up.
#pragma once

// Opens the device (a device that cannot be set up asks whether to go on
// without sound; `quit` ends the program on no), writes the house themes
// the game carries into the music folder where they are missing, and
// lists the music tracks. Without a device the game plays silently.
void fSetUpAudio(const char* title, void (*quit)());
