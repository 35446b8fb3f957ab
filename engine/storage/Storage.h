#pragma once
// storage: the game's persistent key-value store (progress, language choice, layout
// values the host reads). `UserDefault` is the game's entry point; it reads and writes
// typed values through one `KeyValueStore` back-end: `FileStore` keeps them in one
// human-readable JSON file that is replaced atomically on every flush, so a crash at any
// moment leaves either the old or the new file; `MemoryStore` keeps them in memory for
// tests. A damaged file never stops the game: it is kept aside, logged, and defaults are
// used. Depends on base (log) and nlohmann_json (inside FileStore.cpp only).

#include "storage/FileStore.h"
#include "storage/KeyValueStore.h"
#include "storage/MemoryStore.h"
#include "storage/SyncedStore.h"
#include "storage/UserDefault.h"
