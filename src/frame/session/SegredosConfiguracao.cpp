#include "session/SegredosConfiguracao.h"
#include "core/ArquivoIni.h"
#include "util/Cifra.h"
#include "core/Erro.h"
#include "core/Pastas.h"

#include <QByteArray>
#include <QFile>
#include <sodium.h>

namespace zv::segredos {
namespace {

const QLatin1String Prefixo("zv1:");
const char* const VariavelChave = "ZIVAVIDEZE_CHAVE_SEGREDOS";

void iniciaSodium()
{
    static const int r = sodium_init();
    if (r < 0)
        throw zv::Erro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

// The program folder's Quillon.ini.
zv::ArquivoIni quillon() { return zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))); }

// The key as configured: empty when no key is set anywhere. A set value that is not the base64
// of 32 bytes throws.
QByteArray chaveConfigurada()
{
    QByteArray texto = qgetenv(VariavelChave).trimmed();
    if (texto.isEmpty())
        texto = quillon().le(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), {}).trimmed().toLatin1();
    if (texto.isEmpty())
        return {};
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_secretbox_KEYBYTES)
        throw zv::Erro(QStringLiteral("A chave dos segredos da configuração é inválida."));
    return r.decoded;
}

// The key for a new encryption: the configured one, or a new random key kept in Quillon.ini.
QByteArray chaveParaCifrar()
{
    QByteArray chave = chaveConfigurada();
    if (!chave.isEmpty())
        return chave;
    chave.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(chave.data(), size_t(chave.size()));
    quillon().grava(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), QString::fromLatin1(chave.toBase64()));
    // The file now holds a key: readable by its owner only, as ConfSQL.ini is.
    QFile::setPermissions(zv::pastas::arquivo(QStringLiteral("Quillon.ini")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return chave;
}

std::function<void(const QString&, const QString&)>& registroFalha()
{
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

void registraFalha(const QString& coluna)
{
    if (!registroFalha()) {
        qWarning("zv::segredos::decifra: valor guardado em %s não decifra", qPrintable(coluna.left(40)));
        return;
    }
    registroFalha()(QStringLiteral("zv::segredos::decifra"),
                 QStringLiteral("Não foi possível decifrar a senha guardada em %1: chave diferente ou valor danificado.")
                     .arg(coluna.left(40)));
}

} // namespace

bool ehCifrado(const QString& guardado) { return guardado.startsWith(Prefixo); }

QString cifra(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    iniciaSodium();
    QByteArray chave = chaveParaCifrar();
    const QByteArray claro = texto.toUtf8();
    QByteArray saida(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(chave.constData()));
    sodium_memzero(chave.data(), size_t(chave.size()));
    return Prefixo + QString::fromLatin1(saida.toBase64());
}

QString decifra(const QString& guardado, const QString& coluna)
{
    if (guardado.isEmpty())
        return {};
    if (!ehCifrado(guardado)) {
        // Stored before encryption: the FTP password scrambled, the others as typed.
        if (coluna.compare(QLatin1String("dsSenhaFTP"), Qt::CaseInsensitive) == 0)
            return CifraTexto(QStringLiteral("D"), guardado);
        return guardado;
    }
    try {
        iniciaSodium();
        QByteArray chave = chaveConfigurada();
        const auto r = QByteArray::fromBase64Encoding(guardado.mid(Prefixo.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
        if (chave.isEmpty() || !r || r.decoded.size() < minimo) {
            registraFalha(coluna);
            return {};
        }
        const auto* nonce = reinterpret_cast<const unsigned char*>(r.decoded.constData());
        const auto* cifrado = nonce + crypto_secretbox_NONCEBYTES;
        const auto tamanho = static_cast<unsigned long long>(r.decoded.size() - crypto_secretbox_NONCEBYTES);
        QByteArray claro(int(tamanho - crypto_secretbox_MACBYTES), '\0');
        const int ok = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), cifrado, tamanho, nonce,
                                                  reinterpret_cast<const unsigned char*>(chave.constData()));
        sodium_memzero(chave.data(), size_t(chave.size()));
        if (ok != 0) {
            registraFalha(coluna);
            return {};
        }
        return QString::fromUtf8(claro);
    } catch (const zv::Erro&) {
        // An unusable key reads like a wrong one: nothing to show, one line in the error log.
        registraFalha(coluna);
        return {};
    }
}

bool ehSegredo(const QString& coluna)
{
    static const QLatin1String colunas[] = {QLatin1String("dsSenhaFTP"), QLatin1String("SenhaProxy"),
                                            QLatin1String("dsSenhaEmail"), QLatin1String("dsCSC")};
    for (const QLatin1String& c : colunas)
        if (coluna.trimmed().compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void defineRegistroFalha(std::function<void(const QString&, const QString&)> registra)
{
    registroFalha() = std::move(registra);
}

} // namespace zv::segredos
