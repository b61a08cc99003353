/* The least a reader of a test file does: the file in 64 KiB pieces through one buffer, each piece
 * unscrambled in place eight bytes at a time; then the one line of a report. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    static char piece[64 * 1024];
    const uint64_t mask = 0x1515151515151515u;
    uint64_t sink = 0;
    size_t total = 0;
    ssize_t got;
    int fd;
    if (argc != 2 || (fd = open(argv[1], O_RDONLY)) < 0)
        return 2;
    while ((got = read(fd, piece, sizeof piece)) > 0) {
        for (ssize_t at = 0; at + 8 <= got; at += 8) {
            uint64_t word;
            memcpy(&word, piece + at, 8);
            word ^= mask;
            memcpy(piece + at, &word, 8);
        }
        sink ^= (unsigned char)piece[got - 1];
        total += (size_t)got;
    }
    close(fd);
    printf("%zu\t%u\n", total, (unsigned)(sink & 1));
    return got < 0;
}
