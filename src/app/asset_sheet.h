// The contact sheet: every picture and every frame of the catalogue on one
// labelled PNG, owner-colour layers shown over their bodies in the three
// house colours. It is how the art gets reviewed.
#pragma once
#include <string>

// Draws the sheet headless and writes it; false when it cannot be written.
bool fWriteAssetSheet(const std::string& file);
