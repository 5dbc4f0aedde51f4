#pragma once

// Removes what runs killed outright left behind: this user's temporary folders directly in
// LTempRoot() and the hidden ones in the list (LTempFolderList.h) whose lock nobody holds.
// Careful by design: only a folder (never a link) of the program's name pattern, owned by the
// user and carrying a lock file of the user's is touched; its lock is taken before anything is
// deleted, and the deletion works relative to the folder without following links. A folder
// whose run is alive keeps its lock and is left alone.
void LTempFolderRemoveStale();
