// One row of the table the build generates from the assets folder.
#pragma once

struct EmbeddedAssetRow {
  const char* name;  // folder-relative, backslash-separated
  const unsigned char* begin;
  const unsigned char* end;
};

// Rows in name order, ended by a row with a null name.
const EmbeddedAssetRow* fEmbeddedAssetRows();
