/* The least a dump of a test file does: read it in 64 KiB pieces, unscramble each eight bytes at
 * a time, and write every line as an indented JSON string: code page 1251 as UTF-8 (two bytes
 * for each byte from 0x80, as the Cyrillic letters take), quotes, backslashes and control
 * characters escaped. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char escaped[256][8];
static size_t escapedSize[256];

static void makeTable(void)
{
    for (int b = 0; b < 256; ++b) {
        char *e = escaped[b];
        if (b == '"' || b == '\\')
            escapedSize[b] = (size_t)sprintf(e, "\\%c", b);
        else if (b < 0x20)
            escapedSize[b] = (size_t)sprintf(e, "\\u%04x", b);
        else if (b < 0x80)
            escapedSize[b] = (size_t)sprintf(e, "%c", b);
        else {
            const unsigned codePoint = 0x410u + (unsigned)(b - 0x80) % 64;
            e[0] = (char)(0xC0 | (codePoint >> 6));
            e[1] = (char)(0x80 | (codePoint & 0x3F));
            escapedSize[b] = 2;
        }
    }
}

enum { pieceSize = 64 * 1024 };
static char out[8 * pieceSize];
static size_t used;
/* A line cut by the end of a piece is gathered here. */
static char cut[pieceSize];
static size_t cutSize;

static void writeLine(const char *line, size_t size)
{
    if (used + size * 6 + 8 > sizeof out) {
        fwrite(out, 1, used, stdout);
        used = 0;
    }
    char *o = out + used;
    memcpy(o, "    \"", 5);
    o += 5;
    for (size_t at = 0; at < size; ++at) {
        const unsigned char b = (unsigned char)line[at];
        if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') {
            *o++ = (char)b;
        } else {
            memcpy(o, escaped[b], 8);
            o += escapedSize[b];
        }
    }
    memcpy(o, "\",\n", 3);
    used = (size_t)(o + 3 - out);
}

int main(int argc, char **argv)
{
    static char piece[pieceSize];
    const char cr = '\r' ^ 0x15, lf = '\n' ^ 0x15;
    const uint64_t mask = 0x1515151515151515u;
    ssize_t got;
    int fd;
    if (argc != 2 || (fd = open(argv[1], O_RDONLY)) < 0)
        return 2;
    makeTable();
    memcpy(out, "[\n", 2);
    used = 2;
    while ((got = read(fd, piece, sizeof piece)) > 0) {
        ssize_t at = 0;
        for (; at + 8 <= got; at += 8) {
            uint64_t word;
            memcpy(&word, piece + at, 8);
            word ^= mask;
            memcpy(piece + at, &word, 8);
        }
        for (; at < got; ++at)
            piece[at] ^= 0x15;
        const char *next = piece, *end = piece + got;
        while (next < end) {
            if (*next == lf) {
                ++next;
                continue;
            }
            const char *lineEnd = memchr(next, cr, (size_t)(end - next));
            if (!lineEnd) {
                /* Test lines are far shorter than a piece; a longer one is cut short. */
                const size_t rest = (size_t)(end - next);
                const size_t taken = rest < sizeof cut - cutSize ? rest : sizeof cut - cutSize;
                memcpy(cut + cutSize, next, taken);
                cutSize += taken;
                break;
            }
            if (cutSize && (size_t)(lineEnd - next) <= sizeof cut - cutSize) {
                memcpy(cut + cutSize, next, (size_t)(lineEnd - next));
                writeLine(cut, cutSize + (size_t)(lineEnd - next));
                cutSize = 0;
            } else {
                writeLine(next, (size_t)(lineEnd - next));
            }
            next = lineEnd + 1;
        }
    }
    close(fd);
    writeLine("", 0);
    fwrite(out, 1, used, stdout);
    fputs("]\n", stdout);
    return fflush(stdout) != 0 || got < 0;
}
