// Name lookup in the generated table of packed files.
#include "platform/embedded_files.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/embedded_asset_table.h"

std::span<const std::uint8_t> fEmbeddedFile(std::string_view name) {
  // A linear scan until the row with a null name. Names must match exactly, backslashes included.
  for (const EmbeddedAssetRow* row = fEmbeddedAssetRows(); row->name; ++row)
    if (name == row->name) return {row->begin, static_cast<std::size_t>(row->end - row->begin)};
  // This set lives for the whole run, so each missing name is reported once.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second)
    std::fprintf(stderr, "orkwm: missing embedded file \"%.*s\"\n", static_cast<int>(name.size()), name.data());
  return {};
}

std::vector<std::string_view> fEmbeddedFileNames() {
  std::vector<std::string_view> names;
  // Names come out in table order.
  for (const EmbeddedAssetRow* row = fEmbeddedAssetRows(); row->name; ++row) names.emplace_back(row->name);
  return names;
}
