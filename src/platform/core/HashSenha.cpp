/*
 * Makes and checks password hashes through libsodium, which both paths initialise once before use.
 * A process-wide atomic flag picks the cost of new hashes; checking ignores it, since the stored
 * text carries its own cost.
 */
#include "platform/core/HashSenha.h"
#include "platform/core/Erro.h"

#include <atomic>
#include <mutex>
#include <sodium.h>

namespace zv {
namespace {

std::atomic<bool> custoMinimo{false};

void iniciaSodium()
{
    // Concurrent first calls wait for a single sodium_init. If the lambda throws, the flag stays
    // unset and the next call tries again.
    static std::once_flag feito;
    std::call_once(feito, [] {
        if (sodium_init() < 0)
            throw Erro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
    });
}

} // namespace

QString geraHashSenha(const QString& senha)
{
    iniciaSodium();
    const QByteArray s = senha.toUtf8();
    const bool minimo = custoMinimo.load();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.constData(), static_cast<unsigned long long>(s.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Erro(QStringLiteral("Memória insuficiente para gravar a senha."));
    return QString::fromLatin1(hash);
}

bool confereHashSenha(const QString& digitada, const QString& hash)
{
    const QByteArray h = hash.trimmed().toLatin1();
    // STRBYTES counts the final zero byte, so a hash made here is always shorter than that. Other
    // text returns false before libsodium is even started.
    if (!h.startsWith("$argon2") || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    iniciaSodium();
    const QByteArray s = digitada.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

void hashSenhaComCustoMinimo() { custoMinimo.store(true); }

} // namespace zv
