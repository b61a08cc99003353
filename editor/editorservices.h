#pragma once

class FileServices;
class FileWriting;
class PictureDecoder;
class Prompts;
namespace Workflow {
class RecoveryCopy;
}
class SoundPlayer;
class WordProcessor;

// Everything the main window talks to outside itself. Whoever makes the window makes them and
// keeps them alive while it lives: main() the real ones, the tests their doubles.
struct EditorServices
{
    Prompts &prompts;
    FileServices &files;
    // The system calls by which a save replaces the test file.
    FileWriting &fileWriting;
    // Keeps a copy of the test in progress, from which a later start can restore it.
    Workflow::RecoveryCopy &recovery;
    // The player behind MediaPlayer1.
    SoundPlayer &soundPlayer;
    // Where prints go.
    WordProcessor &wordProcessor;
    // What decodes the picture box's pictures, away from the window.
    PictureDecoder &pictureDecoder;
};
