#pragma once
// Reads a content JSON file (scene, prefab, asset, mesh recipe, input script). Every failure is
// a ContentError naming the file: a missing file or a folder, text that is not JSON, and a
// number too large for a double, which also names the field that holds it.
#include <filesystem>
#include <string>

#include "engine/content/JsonTree.h"

namespace Engine {

// displayName: the file as messages name it.
JsonDocument ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);
// The document's top level only: the lists and objects inside it are left empty, though the
// whole file is still checked and fails as ReadJsonFile would.
JsonDocument ReadJsonTopLevel(const std::filesystem::path& file, const std::string& displayName);
// A document from text held already, failing as ReadJsonFile would.
JsonDocument ReadJsonText(std::string_view text, const std::string& displayName);
// The document value writes: content made in code (tests, tools) read as a file would be.
JsonDocument ReadJsonValue(const nlohmann::ordered_json& value);

}  // namespace Engine
