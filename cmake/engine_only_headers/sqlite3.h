#error "SQLite belongs to the engine: store through engine/prefs/Prefs.h"
