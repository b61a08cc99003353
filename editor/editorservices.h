#pragma once

class FileServices;
class Prompts;
class SoundPlayer;
class WordProcessor;

// Everything the main window talks to outside itself. Whoever makes the window makes them and
// keeps them alive while it lives: main() the real ones, the tests their doubles.
struct EditorServices
{
    Prompts &prompts;
    FileServices &files;
    // The player behind MediaPlayer1.
    SoundPlayer &soundPlayer;
    // Where prints go.
    WordProcessor &wordProcessor;
};
