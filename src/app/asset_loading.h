// Loading the embedded assets at start-up: sounds and voices, the font in
// its two sizes, then every picture cut into its frames.
#pragma once

void fLoadSoundsAndVoices();
// Needs the screen: fonts and pictures become its images.
void fLoadFonts();
void fLoadPictures();
// Releases fonts and pictures before the screen closes.
void fUnloadScreenAssets();
