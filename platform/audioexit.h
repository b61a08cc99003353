#pragma once

// Ends the process once a program that may have played sound is done. Qt 6.4's PulseAudio
// backend stops its own thread from a static destructor, and that thread can abort the process
// there while the server's last replies come in. By the time this is called every window is
// closed and every file written and closed, so the static destructors are skipped.
[[noreturn]] void exitAfterAudio(int status);
