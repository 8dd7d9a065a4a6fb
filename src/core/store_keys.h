// The content check of a stored record's key: every settings asset that names the preference-store
// key of its feature's record (`StoreName`) gives a key that is not empty and that no other
// feature's settings give, since two records under one key overwrite each other.
#pragma once

#include <string>

#include "engine/content/content_checks.h"

namespace game {

// Reports at /StoreName of the asset being checked; `owner` names the record's feature type.
void CheckStoreKey(const std::string& key, const std::string& owner, engine::ErrorSink& errors);

// The check for a settings type T with a `StoreName` field.
template <class T>
engine::ContentCheck StoreKeyCheck() {
    return engine::CheckEvery<T>(
        [](const T& settings, engine::ErrorSink& errors) { CheckStoreKey(settings.StoreName, T::kTypeName, errors); });
}

}  // namespace game
