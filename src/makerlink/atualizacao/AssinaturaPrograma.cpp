/*
 * Verifies detached Ed25519 signatures through the OpenSSL functions that zv::openssl::funcoes()
 * hands out, with a public key read from Quillon.ini. A missing key comes back as empty bytes,
 * which assinaturaValida answers with false.
 */
#include "makerlink/atualizacao/AssinaturaPrograma.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/OpenSsl.h"

namespace zv::makerlink {

QByteArray chavePublicaAtualizacao()
{
    const QString texto = LeIniQuillon(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica")).trimmed();
    if (texto.isEmpty())
        return {};
    return QByteArray::fromBase64(texto.toLatin1());
}

bool assinaturaValida(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& chaveDer)
{
    if (chaveDer.isEmpty() || assinatura.isEmpty())
        return false;
    const zv::openssl::Funcoes& ssl = zv::openssl::funcoes();
    // d2i_PUBKEY moves the pointer it is given past the bytes it read, so it gets this copy.
    const auto* p = reinterpret_cast<const unsigned char*>(chaveDer.constData());
    EVP_PKEY* chave = ssl.d2i_PUBKEY(nullptr, &p, chaveDer.size());
    if (!chave)
        return false;
    bool ok = false;
    if (ssl.EVP_PKEY_get_id(chave) == EVP_PKEY_ED25519) {
        if (EVP_MD_CTX* ctx = ssl.EVP_MD_CTX_new()) {
            // Ed25519 does its own hashing: the digest argument must be null, and the whole
            // message goes into a single EVP_DigestVerify call. Only a result of exactly 1 counts,
            // since failures may be 0 or negative.
            if (ssl.EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, chave) == 1)
                ok = ssl.EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()), assinatura.size(),
                                      reinterpret_cast<const unsigned char*>(dados.constData()), dados.size()) == 1;
            ssl.EVP_MD_CTX_free(ctx);
        }
    }
    ssl.EVP_PKEY_free(chave);
    return ok;
}

} // namespace zv::makerlink
