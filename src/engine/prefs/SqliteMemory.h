#pragma once
// SQLite's memory from an engine block pool instead of the heap, so a save in the middle of
// a run (the statements prepared, the file read at start-up) allocates nothing: the blocks a
// statement uses while it runs are freed when it ends and found again by the next save.

namespace Engine {

// Installs the pool as SQLite's allocator; must run before SQLite's first use in the process.
// False when SQLite was already in use (then it keeps its own allocator).
bool UsePooledSqliteMemory();

}  // namespace Engine
