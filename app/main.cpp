/*
 * Calls runEditor and hands its result to exitAfterAudio.
 */
#include "app/editorapplication.h"
#include "platform/audioexit.h"

int main(int argc, char *argv[])
{
    exitAfterAudio(runEditor(argc, argv));
}
