// The loaded pictures and sounds, by catalogue name ("units\tank.bmp").
// Start-up fills it once; each subsystem looks up what it draws or plays
// when it sets itself up, never per frame.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/sound_decode.h"

// Null when the name was never loaded, so a missing picture draws nothing.
const Image* fPicture(std::string_view name);
const DecodedSound* fSound(std::string_view name);

void fStorePicture(const std::string& name, std::unique_ptr<Image> image);
void fStoreSound(const std::string& name, std::unique_ptr<DecodedSound> sound);
int fPictureCount();
int fSoundCount();
// Drops everything (before the screen that made the pictures closes).
void fClearAssetStore();
