/* The least a pack does: the bytes of the test file it makes, read from one file and written to
 * another, which is flushed to disk (fdatasync). */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    struct stat about;
    int from, to;
    char *bytes;
    if (argc != 3 || (from = open(argv[1], O_RDONLY)) < 0 || fstat(from, &about) != 0)
        return 2;
    bytes = malloc((size_t)about.st_size + 1);
    if (!bytes || read(from, bytes, (size_t)about.st_size) != about.st_size)
        return 1;
    close(from);
    to = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (to < 0 || write(to, bytes, (size_t)about.st_size) != about.st_size || fdatasync(to) != 0)
        return 1;
    free(bytes);
    return close(to) != 0;
}
