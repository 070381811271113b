// Name-keyed storage of loaded assets.
#include "world/asset_store.h"

#include <map>

namespace {
// A function-local static is built on first use, whatever the order of static initialisation;
// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::unique_ptr<Image>, std::less<>>& pictures() {
  static std::map<std::string, std::unique_ptr<Image>, std::less<>> store;
  return store;
}
std::map<std::string, std::unique_ptr<DecodedSound>, std::less<>>& sounds() {
  static std::map<std::string, std::unique_ptr<DecodedSound>, std::less<>> store;
  return store;
}
}  // namespace

const Image* fPicture(std::string_view name) {
  auto it = pictures().find(name);
  return it == pictures().end() ? nullptr : it->second.get();
}

const DecodedSound* fSound(std::string_view name) {
  auto it = sounds().find(name);
  return it == sounds().end() ? nullptr : it->second.get();
}

void fStorePicture(const std::string& name, std::unique_ptr<Image> image) {
  // A null image is ignored; storing under a name already present destroys the earlier image, so
  // pointers fPicture returned for it no longer hold.
  if (image) pictures()[name] = std::move(image);
}

void fStoreSound(const std::string& name, std::unique_ptr<DecodedSound> sound) {
  if (sound) sounds()[name] = std::move(sound);
}

int fPictureCount() { return static_cast<int>(pictures().size()); }
int fSoundCount() { return static_cast<int>(sounds().size()); }

// Every pointer fPicture or fSound handed out refers to a destroyed object after this.
void fClearAssetStore() {
  pictures().clear();
  sounds().clear();
}
