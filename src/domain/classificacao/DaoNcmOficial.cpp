/*
 * Loads the federal NCM table from a JSON file into NcmOficial and answers questions about its
 * codes. An import first reads and checks the whole file in memory, so a bad file is refused
 * before the database is touched. One transaction then inserts or updates the codes read and
 * closes those the file no longer has. Rows are never deleted, which lets vigente() judge a code
 * at a past date and descricao() still describe an ended one.
 */
#include "domain/classificacao/DaoNcmOficial.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QVariant>

using zv::db::Consulta;

namespace {

// One code's definition as read; an invalid QDate stands for a date the file leaves out.
struct NcmLido {
    QString descricao;
    QDate inicio;
    QDate fim;
};

// The single exit for malformed content: the user sees one fixed message, and `motivo` carries the
// specific cause. Being noreturn, it lets callers go on without an else after a failed test.
[[noreturn]] void arquivoInvalido(const QString& motivo)
{
    throw zv::Erro(QStringLiteral("O arquivo não é a tabela NCM vigente publicada pelo governo federal (arquivo JSON "
                                  "do Siscomex). A tabela atual foi mantida."),
                   motivo);
}

// A date of the file ("dd/MM/yyyy"); an empty or missing one is no date.
QDate dataDoArquivo(const QJsonValue& valor, const QString& codigo)
{
    if (valor.isUndefined() || valor.isNull())
        return {};
    if (!valor.isString())
        arquivoInvalido(QStringLiteral("data não textual no código %1").arg(codigo));
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return {};
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        arquivoInvalido(QStringLiteral("data inválida \"%1\" no código %2").arg(texto, codigo));
    return data;
}

// The 8-digit NCM codes of the file, by code.
QMap<QString, NcmLido> leArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo da tabela NCM. A tabela atual foi mantida."),
                       caminho + QStringLiteral(": ") + arquivo.errorString());
    QByteArray conteudo = arquivo.readAll();
    if (conteudo.startsWith("\xEF\xBB\xBF"))
        conteudo.remove(0, 3);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    if (erro.error != QJsonParseError::NoError)
        arquivoInvalido(erro.errorString());
    const QJsonObject raiz = doc.object();
    // object() gives an empty object when the root is something else, so both failures end in this
    // one refusal.
    if (!doc.isObject() || !raiz.value(QStringLiteral("Nomenclaturas")).isArray())
        arquivoInvalido(QStringLiteral("sem a lista \"Nomenclaturas\""));

    QMap<QString, NcmLido> codigos;
    for (const QJsonValue& item : raiz.value(QStringLiteral("Nomenclaturas")).toArray()) {
        const QJsonObject nomenclatura = item.toObject();
        if (!item.isObject() || !nomenclatura.value(QStringLiteral("Codigo")).isString())
            arquivoInvalido(QStringLiteral("item sem \"Codigo\""));
        const QString codigo = nomenclatura.value(QStringLiteral("Codigo")).toString();
        const QString digitos = TDaoNcmOficial::codigo(codigo);
        // The dates are checked before the digit count, so a malformed date on a chapter or
        // heading also refuses the whole file, although such items are not kept.
        const NcmLido lido{nomenclatura.value(QStringLiteral("Descricao")).toString().simplified(),
                           dataDoArquivo(nomenclatura.value(QStringLiteral("Data_Inicio")), codigo),
                           dataDoArquivo(nomenclatura.value(QStringLiteral("Data_Fim")), codigo)};
        // Chapters, headings and subheadings have fewer digits: only 8-digit codes are NCM codes.
        if (digitos.isEmpty())
            continue;
        // A code listed twice keeps its newest definition.
        const auto existente = codigos.constFind(digitos);
        // The later start wins in whichever order the two entries come; with equal starts the
        // entry further down the file wins. An entry without a start date compares as earlier than
        // a dated one.
        if (existente == codigos.constEnd() || existente->inicio <= lido.inicio)
            codigos.insert(digitos, lido);
    }
    if (codigos.isEmpty())
        arquivoInvalido(QStringLiteral("nenhum código NCM de 8 dígitos"));
    return codigos;
}

// Binds a missing date as a typed NULL, which vigente() reads as an open end.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

// Reduces a code as typed or published to its bare digits: "0101.21.00" gives "01012100", while
// the heading "01.01" gives four digits and so an empty text. A letter or other symbol rejects the
// whole text instead of being skipped.
QString TDaoNcmOficial::codigo(const QString& texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c.isPunct() || c.isSpace())
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        digitos.append(c);
    }
    return digitos.size() == 8 ? digitos : QString();
}

// Answers how many distinct 8-digit codes the file held, not how many rows were new or changed.
int TDaoNcmOficial::importa(const QString& caminho)
{
    const QMap<QString, NcmLido> codigos = leArquivo(caminho);
    const QSqlDatabase db = zv::dominio::conexao();
    const QString lidos = QStringLiteral("NcmImportado");
    zv::db::Transacao t(db);
    // Holds the codes of this file so the closing step can tell which stored ones are absent. The
    // map's unique keys keep the primary key from being violated.
    zv::db::criaTemporaria(db, lidos, QStringLiteral("cdNcm VARCHAR(8) NOT NULL PRIMARY KEY"));
    Consulta anota(db, QStringLiteral("INSERT INTO %1 (cdNcm) VALUES (:cdNcm)").arg(lidos));
    // An existing code takes the file's dates too, so one closed by an earlier import is open
    // again if a later file lists it with no end.
    Consulta grava(db, QStringLiteral("INSERT INTO NcmOficial (cdNcm, dsNcm, dtInicio, dtFim) VALUES (:cdNcm, :dsNcm, :dtInicio, :dtFim) "
                                      "ON CONFLICT (cdNcm) DO UPDATE SET dsNcm = excluded.dsNcm, dtInicio = excluded.dtInicio, dtFim = excluded.dtFim"));
    for (auto it = codigos.constBegin(); it != codigos.constEnd(); ++it) {
        anota.executa({{"cdNcm", it.key()}});
        grava.executa({{"cdNcm", it.key()}, {"dsNcm", it->descricao}, {"dtInicio", data(it->inicio)}, {"dtFim", data(it->fim)}});
    }
    // A code the newer list no longer carries ends the day before this import.
    const QDate hoje = zv::db::Relogio::dataExecucao();
    // Codes that ended before today keep their real end date. If today is day 10, an absent code
    // still open gets day 9, so it is valid on day 9 and no longer on day 10.
    zv::db::executa(db,
                    QStringLiteral("UPDATE NcmOficial SET dtFim = :ontem WHERE (dtFim IS NULL OR dtFim >= :hoje) "
                                   "AND NOT EXISTS (SELECT 1 FROM %1 L WHERE L.cdNcm = NcmOficial.cdNcm)")
                        .arg(lidos),
                    {{"ontem", hoje.addDays(-1)}, {"hoje", hoje}});
    zv::db::apagaTemporaria(db, lidos);
    t.confirma();
    return int(codigos.size());
}

// Counts ended codes as well; zero means nothing has been imported.
int TDaoNcmOficial::quantidade()
{
    return zv::db::escalar(zv::dominio::conexao(), QStringLiteral("SELECT COUNT(*) FROM NcmOficial")).toInt();
}

// The code is compared as given, so dotted text must go through codigo() first. The validity dates
// play no part.
QString TDaoNcmOficial::descricao(const QString& codigo)
{
    return zv::db::escalar(zv::dominio::conexao(), QStringLiteral("SELECT dsNcm FROM NcmOficial WHERE cdNcm = :cdNcm"),
                           {{"cdNcm", codigo}})
        .toString();
}

// Both limits are inclusive and a NULL limit is open. An unknown code is simply not valid, the
// same answer as for an expired one.
bool TDaoNcmOficial::vigente(const QString& codigo, const QDate& data)
{
    return zv::db::escalar(zv::dominio::conexao(),
                           QStringLiteral("SELECT COUNT(*) FROM NcmOficial WHERE cdNcm = :cdNcm "
                                          "AND (dtInicio IS NULL OR dtInicio <= :data) "
                                          "AND (dtFim IS NULL OR dtFim >= :data)"),
                           {{"cdNcm", codigo}, {"data", data}})
               .toInt()
        > 0;
}
