/*
 * Hashes a device in one pass through OpenSSL's EVP interface, 64 KiB at a time, so that memory
 * use does not grow with the data.
 */
#include "platform/sha256.h"

#include <QIODevice>

#include <openssl/evp.h>

#include <array>
#include <memory>

QByteArray sha256Hex(QIODevice &device)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    std::array<char, 64 * 1024> piece;
    qint64 got = 0;
    while ((got = device.read(piece.data(), piece.size())) > 0) {
        if (EVP_DigestUpdate(context.get(), piece.data(), static_cast<std::size_t>(got)) != 1)
            return {};
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int size = 0;
    // The loop ends on 0 at the end of the data and on a negative count after a read error, which
    // must not yield a digest.
    if (got < 0 || EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest.data()), size).toHex();
}
