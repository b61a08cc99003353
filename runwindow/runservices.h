#pragma once

class Clock;
class FileWriting;
class Prompts;
class SoundPlayer;

// Everything the test window talks to outside itself, made in main() and in the tests.
struct RunServices
{
    Prompts &prompts;
    SoundPlayer &sound;
    const Clock &clock;
    FileWriting &files;
};
