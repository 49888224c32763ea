#pragma once
// libcrypto (OpenSSL), loaded on first use instead of linked into the program: the A1 certificates,
// the program-update signature and (behind xmlsec) the NF-e signatures need it, the start of the
// program does not. The sources that call it include this header for OpenSSL's types and
// constants and call its functions through the table `funcoes()`; a call that bypasses the table
// fails to link, as the program links no libcrypto.
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QString>

// The libcrypto functions the program calls (OpenSSL's own macros such as sk_X509_num or
// BIO_get_mem_data expand to OPENSSL_sk_num, BIO_ctrl …: those are listed, see the helpers below).
#define ZV_FUNCOES_OPENSSL(F) \
    F(ASN1_OBJECT_free) \
    F(ASN1_STRING_get0_data) \
    F(ASN1_STRING_length) \
    F(ASN1_STRING_to_UTF8) \
    F(ASN1_TIME_to_tm) \
    F(BIO_ctrl) \
    F(BIO_free_all) \
    F(BIO_new) \
    F(BIO_new_mem_buf) \
    F(BIO_s_mem) \
    F(CRYPTO_free) \
    F(ERR_clear_error) \
    F(EVP_DigestVerify) \
    F(EVP_DigestVerifyInit) \
    F(EVP_MD_CTX_free) \
    F(EVP_MD_CTX_new) \
    F(EVP_PKEY_free) \
    F(EVP_PKEY_get_id) \
    F(GENERAL_NAMES_free) \
    F(OBJ_cmp) \
    F(OBJ_txt2obj) \
    F(OPENSSL_cleanse) \
    F(OPENSSL_sk_num) \
    F(OPENSSL_sk_pop_free) \
    F(OPENSSL_sk_value) \
    F(OSSL_PROVIDER_load) \
    F(PEM_read_bio_X509) \
    F(PEM_write_bio_PrivateKey) \
    F(PEM_write_bio_X509) \
    F(PKCS12_free) \
    F(PKCS12_parse) \
    F(PKCS12_verify_mac) \
    F(X509_NAME_ENTRY_get_data) \
    F(X509_NAME_get_entry) \
    F(X509_NAME_get_index_by_NID) \
    F(X509_NAME_print_ex) \
    F(X509_free) \
    F(X509_get0_notAfter) \
    F(X509_get0_notBefore) \
    F(X509_get0_serialNumber) \
    F(X509_get_ext_d2i) \
    F(X509_get_issuer_name) \
    F(X509_get_subject_name) \
    F(d2i_PKCS12) \
    F(d2i_PUBKEY) \
    F(d2i_X509)

namespace zv::openssl {

struct Funcoes {
#define ZV_PONTEIRO(f) decltype(&::f) f = nullptr;
    ZV_FUNCOES_OPENSSL(ZV_PONTEIRO)
#undef ZV_PONTEIRO
    QString erro; // empty when loaded
};

// The table, libcrypto loaded on the first call (once per process, safe from any thread). Throws
// zv::Erro when the library or one of its functions is missing.
const Funcoes& funcoes();

// What OpenSSL's macros sk_..._num, sk_..._value, BIO_get_mem_data and OPENSSL_free do, through
// the table.
inline int sk_num(const void* pilha) { return funcoes().OPENSSL_sk_num(static_cast<const OPENSSL_STACK*>(pilha)); }
template <typename T>
T* sk_value(const void* pilha, int i)
{
    return static_cast<T*>(funcoes().OPENSSL_sk_value(static_cast<const OPENSSL_STACK*>(pilha), i));
}
// The bytes of a memory BIO, their count answered.
inline long dadosMemoria(BIO* bio, char** dados) { return funcoes().BIO_ctrl(bio, BIO_CTRL_INFO, 0, dados); }
inline void libera(void* p) { funcoes().CRYPTO_free(p, OPENSSL_FILE, OPENSSL_LINE); }

// Frees an OpenSSL object through the table's function `Libera` (for std::unique_ptr).
template <typename T, auto Libera>
struct Liberador {
    void operator()(T* p) const { (funcoes().*Libera)(p); }
};

} // namespace zv::openssl
