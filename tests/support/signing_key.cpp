/*
 * Makes a fresh 2048-bit RSA pair with OpenSSL and writes it out in the two forms that
 * `SigningKey` carries. The private numbers become an XML text of Base64 elements, which is then
 * enciphered under the id, while the public half becomes PEM. Both come from the same `EVP_PKEY`,
 * so what one half signs the other can check.
 */
#include "tests/support/signing_key.h"

#include "engine/updater/security/cipher.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <vector>

namespace Testing
{

SigningKey MakeSigningKey(const std::string& id)
{
    using OrvelEngine::Security::ToBase64;
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
    {
        throw std::runtime_error("No RSA key could be made");
    }
    std::string xml = "<RSAKeyValue>";
    const std::vector<std::pair<const char*, const char*>> parts = {
        {"Modulus", OSSL_PKEY_PARAM_RSA_N},
        {"Exponent", OSSL_PKEY_PARAM_RSA_E},
        {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
        {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
        {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
        {"D", OSSL_PKEY_PARAM_RSA_D},
    };
    for (const auto& [element, param] : parts)
    {
        // Starting from null makes OpenSSL allocate the number, so each round owns one and must
        // free it; the clearing form also wipes the private values.
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(key, param, &number);
        // The buffer is just as long as the number, big-endian with no leading zeros: the usual
        // exponent 65537 takes three bytes, 1, 0, 1, and reads "AQAB" in Base64.
        std::vector<std::uint8_t> bytes(static_cast<size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_clear_free(number);
        xml += std::string("<") + element + ">" + ToBase64(bytes) + "</" + element + ">";
    }
    xml += "</RSAKeyValue>";

    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(pem, key);
    char* data = nullptr;
    const long length = BIO_get_mem_data(pem, &data);
    SigningKey made;
    // `data` points into the BIO's own memory, so the text must be copied before `BIO_free`.
    made.publicKeyPem.assign(data, static_cast<size_t>(length));
    BIO_free(pem);
    EVP_PKEY_free(key);

    made.id = id;
    made.idBase64 = ToBase64(std::vector<std::uint8_t>(id.begin(), id.end()));
    made.encipheredKey = *OrvelEngine::Security::Cipher(id).Encrypt(xml, id);
    return made;
}

} // namespace Testing
