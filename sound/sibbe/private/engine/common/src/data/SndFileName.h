#pragma once

// A file name read from data may only name a file below the search
// directories: not empty, not absolute (no leading separator, no drive
// letter) and without a ".." component.
bool SndIsSafeFileName(const char* szFileName);
