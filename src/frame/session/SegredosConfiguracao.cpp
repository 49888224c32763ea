/*
 * Encrypts and decrypts the stored passwords with libsodium and moves old stored values to the
 * encrypted form. The "zv1:" prefix decides the path: a value with it is decrypted with the
 * configured key, a value without it is restored by the rule of its old form. Encrypting may
 * create the key, while decrypting only reads it. Failures while decrypting end in an empty text
 * and a report through a replaceable recorder, whereas failures while encrypting reach the caller
 * as zv::Erro.
 */
#include "frame/session/SegredosConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "platform/core/ArquivoIni.h"
#include "frame/util/Cifra.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <sodium.h>

namespace zv::segredos {
namespace {

const QLatin1String Prefixo("zv1:");
const char* const VariavelChave = "ZIVAVIDEZE_CHAVE_SEGREDOS";

void iniciaSodium()
{
    // The static runs sodium_init() once and keeps its result, so after a failure each later call
    // throws again. Zero and 1 (already initialised) both count as success.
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
    // The environment wins over the file, and a variable that is set but blank counts as not set.
    // Surrounding spaces are trimmed because the strict base64 decoding below rejects them.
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
    // An invalid configured key throws here, before anything is generated, so a mistyped key is
    // not overwritten by a random one. Only a key that is absent from both places leads to the
    // lines below.
    QByteArray chave = chaveConfigurada();
    if (!chave.isEmpty())
        return chave;
    chave.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(chave.data(), size_t(chave.size()));
    // Quillon.ini is written readable by its owner only (zv::ArquivoIni), also when this makes it.
    quillon().grava(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"), QString::fromLatin1(chave.toBase64()));
    return chave;
}

std::function<void(const QString&, const QString&)>& registroFalha()
{
    // Kept inside a function so that it exists before its first use, whatever the order in which
    // other static objects are built. It stays empty until defineRegistroFalha() is called.
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

// Tells how a column's value was kept before encryption, ignoring case and outer spaces. A column
// not named here counts as typed, so its old value is returned unchanged; a new column with
// another old form must be added here.
FormaAntiga formaDaColuna(const QString& coluna)
{
    const QString c = coluna.trimmed();
    if (c.compare(QLatin1String("dsSenhaFTP"), Qt::CaseInsensitive) == 0
        || c.compare(QLatin1String("dsSenhaFTPImagens"), Qt::CaseInsensitive) == 0)
        return FormaAntiga::Embaralhada;
    if (c.compare(QLatin1String("nrSenhaNDG"), Qt::CaseInsensitive) == 0)
        return FormaAntiga::Deslocada;
    return FormaAntiga::Digitada;
}

QString restauraAntiga(const QString& guardado, FormaAntiga antiga)
{
    switch (antiga) {
    case FormaAntiga::Embaralhada:
        return CifraTexto(QStringLiteral("D"), guardado);
    case FormaAntiga::Deslocada:
        return DesembaralhaTexto(guardado);
    case FormaAntiga::Digitada:
        break;
    }
    return guardado;
}

// The configuration row's passwords and how each was kept before encryption.
const char* const ColunasSenha[] = {"dsSenhaFTP", "SenhaProxy", "dsSenhaEmail", "dsSenhaFTPImagens", "nrSenhaNDG"};

void registraFalha(const QString& coluna)
{
    // Without a recorder the failure goes to the Qt warning output instead. Both ways carry the
    // column name, cut to 40 characters, and not the stored value.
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

// Builds nonce, authentication tag and ciphertext in one buffer, then writes it as base64 after
// the prefix. With 24 nonce bytes and 16 tag bytes, "abc" fills 24 + 16 + 3 = 43 bytes, which
// become 60 base64 characters and 64 with the prefix. The same text gives a different result at
// each call, so stored forms cannot be compared to see whether two secrets are equal.
QString cifra(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    iniciaSodium();
    QByteArray chave = chaveParaCifrar();
    const QByteArray claro = texto.toUtf8();
    QByteArray saida(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    // A nonce must not repeat under the same key, so a new random one is drawn for each value and
    // stored in front of it, where decifra() finds it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(chave.constData()));
    // Wipes this copy of the key as soon as it is no longer needed.
    sodium_memzero(chave.data(), size_t(chave.size()));
    return Prefixo + QString::fromLatin1(saida.toBase64());
}

QString decifra(const QString& guardado, const QString& coluna)
{
    return decifra(guardado, coluna, formaDaColuna(coluna));
}

QString decifra(const QString& guardado, const QString& coluna, FormaAntiga antiga)
{
    if (guardado.isEmpty())
        return {};
    if (!ehCifrado(guardado))
        return restauraAntiga(guardado, antiga); // stored before encryption
    try {
        iniciaSodium();
        QByteArray chave = chaveConfigurada();
        const auto r = QByteArray::fromBase64Encoding(guardado.mid(Prefixo.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
        // The length is checked before the subtractions below, which would otherwise go negative.
        // Exactly 40 decoded bytes pass and stand for an empty text.
        if (chave.isEmpty() || !r || r.decoded.size() < minimo) {
            registraFalha(coluna);
            return {};
        }
        const auto* nonce = reinterpret_cast<const unsigned char*>(r.decoded.constData());
        const auto* cifrado = nonce + crypto_secretbox_NONCEBYTES;
        // What follows the nonce is tag plus ciphertext: of 43 decoded bytes, 19 remain here, and
        // taking off the 16 tag bytes leaves 3 for the text.
        const auto tamanho = static_cast<unsigned long long>(r.decoded.size() - crypto_secretbox_NONCEBYTES);
        QByteArray claro(int(tamanho - crypto_secretbox_MACBYTES), '\0');
        const int ok = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), cifrado, tamanho, nonce,
                                                  reinterpret_cast<const unsigned char*>(chave.constData()));
        sodium_memzero(chave.data(), size_t(chave.size()));
        // The tag is verified before any text is accepted, so another key or one altered byte ends
        // here and no partly decrypted text is returned.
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

QString recifra(const QString& guardado, FormaAntiga antiga)
{
    // Testing the prefix first makes a second run harmless: a value already encrypted is not
    // encrypted again.
    if (guardado.isEmpty() || ehCifrado(guardado))
        return {};
    const QString texto = restauraAntiga(guardado, antiga);
    return texto.isEmpty() ? QString() : cifra(texto);
}

void recifraConfiguracao(const QSqlDatabase& db)
{
    QStringList colunas;
    for (const char* c : ColunasSenha)
        colunas << QString::fromLatin1(c);
    // Read again inside the caller's transaction when it wrote the row.
    const std::shared_ptr<const TConfiguracao> config = ConfiguracaoLoja().atual(db);
    if (config->vazia())
        return;
    QStringList guardados;
    for (const QString& c : colunas)
        guardados << config->texto(c);
    // The new values are gathered first and written in one call at the end. If the key fails at
    // any column, the function returns before the write and the whole row keeps its old forms.
    QList<QPair<QString, QVariant>> novos;
    try {
        for (int i = 0; i < colunas.size(); ++i) {
            const QString novo = recifra(guardados[i], formaDaColuna(colunas[i]));
            if (!novo.isEmpty())
                novos << qMakePair(colunas[i], QVariant(novo));
        }
    } catch (const zv::Erro& e) {
        if (registroFalha())
            registroFalha()(QStringLiteral("zv::segredos::recifraConfiguracao"),
                            QStringLiteral("As senhas da configuração seguem na forma antiga: %1").arg(e.mensagem()));
        return;
    }
    zv::configuracao::gravaColunas(db, novos);
}

bool ehSegredo(const QString& coluna)
{
    static const QLatin1String colunas[] = {QLatin1String("dsSenhaFTP"), QLatin1String("SenhaProxy"),
                                            QLatin1String("dsSenhaEmail"), QLatin1String("dsCSC"),
                                            QLatin1String("dsSenhaChamados")};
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
