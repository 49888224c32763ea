/*
 * Works out the settings in force for the card-client file exchange: an override held in one
 * static wins, otherwise each call reads the INI file afresh and stores nothing, so an edited file
 * counts from the next call.
 */
#include "platform/tef/ConfiguracaoTef.h"

#include "platform/core/ArquivoIni.h"
#include "platform/core/Pastas.h"

#include <QDir>

namespace zv::tef {

namespace {

std::optional<Configuracao>& definida()
{
    static std::optional<Configuracao> c;
    return c;
}

QString pasta(const ArquivoIni& ini, const char* chave, const char* padrao)
{
    QString p = ini.le(QStringLiteral("TEF"), QString::fromLatin1(chave)).trimmed();
    // A key holding only blanks counts as not named.
    if (p.isEmpty())
        p = QDir(zv::pastas::estacao()).filePath(QString::fromLatin1(padrao));
    return QDir::cleanPath(p);
}

// Only the first letter counts, in either case: "sim" and " S" turn the option on, "1" or an empty
// value leaves it off.
bool sim(const ArquivoIni& ini, const char* chave)
{
    return ini.le(QStringLiteral("TEF"), QString::fromLatin1(chave)).trimmed().toUpper().startsWith(QLatin1Char('S'));
}

} // namespace

Configuracao configuracao()
{
    if (definida())
        return *definida();
    const ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    Configuracao c;
    c.tefAtivo = sim(ini, "Ativo");
    c.baneseAtivo = sim(ini, "Banese");
    c.pastaRequisicao = pasta(ini, "PastaRequisicao", "TEF_DIAL/Req");
    c.pastaResposta = pasta(ini, "PastaResposta", "TEF_DIAL/Resp");
    c.pastaRequisicaoBanese = pasta(ini, "PastaRequisicaoBanese", "Bcard/Req");
    c.pastaRespostaBanese = pasta(ini, "PastaRespostaBanese", "Bcard/Resp");
    bool ok = false;
    const int segundos = ini.le(QStringLiteral("TEF"), QStringLiteral("EsperaResposta")).toInt(&ok);
    // Text, zero or a negative number keeps the default of 120000 ms; "45" gives 45000.
    if (ok && segundos > 0)
        c.esperaRespostaMs = segundos * 1000;
    return c;
}

void defineConfiguracao(std::optional<Configuracao> configuracao) { definida() = std::move(configuracao); }

} // namespace zv::tef
