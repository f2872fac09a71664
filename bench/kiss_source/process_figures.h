// What /proc tells about another process: its resident memory.
#pragma once

// VmRSS in KiB; 0 when the process is gone.
long ResidentKiB(int pid);
