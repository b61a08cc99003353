#pragma once

#include <functional>

class Prompts;
class TForm1;

// The editor from start to end: the application, its window, and the event loop until the window
// closes; what main returns. The message boxes and dialogs are the system's own unless prompts
// is given, and started, when given, runs once the window is shown.
int runEditor(int argc, char *argv[], Prompts *prompts = nullptr,
              const std::function<void(TForm1 &)> &started = {});
