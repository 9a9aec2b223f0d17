/*
 * Makes Ed25519 key pairs with OpenSSL and derives the public half from a private key in PEM. Both
 * paths end in rawPublicKey, which gives 32 bytes or nothing. Failing to make a pair throws, while
 * a text that holds no usable key gives an empty array.
 */
#include "ReleaseKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace {

struct TKeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
struct TBioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using TBio = std::unique_ptr<BIO, TBioFree>;

QByteArray rawPublicKey(EVP_PKEY* key)
{
    QByteArray publicKey(32, '\0');
    size_t length = 32;
    // OpenSSL reads length as the room available and writes back the size used.
    if (!key || EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &length) != 1 || length != 32)
        return {};
    return publicKey;
}

}  // namespace

std::pair<QByteArray, QByteArray> NewReleaseKeys()
{
    TKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    TBio out(BIO_new(BIO_s_mem()));
    const QByteArray publicKey = rawPublicKey(key.get());
    if (!key || !out || PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 || publicKey.isEmpty())
        throw std::runtime_error("nao foi possivel gerar as chaves");
    char* pem = nullptr;
    const long size = BIO_get_mem_data(out.get(), &pem);
    // pem points into the BIO's own memory, so the bytes are copied before out frees it.
    return {QByteArray(pem, qsizetype(size)), publicKey};
}

QByteArray PublicKeyOf(const QByteArray& privateKeyPem)
{
    TBio in(BIO_new_mem_buf(privateKeyPem.constData(), int(privateKeyPem.size())));
    TKey key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
    // The type is checked first because X25519 public keys are 32 bytes too.
    return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_ED25519 ? rawPublicKey(key.get()) : QByteArray();
}
