#include "domain/documentos/DAOCaixa.h"

#include "domain/documentos/ColunasDocumento.h"
#include "platform/db/Consulta.h"

namespace {

using zv::dominio::documentos::MapaColunas;

const MapaColunas<TLinhaCaixa>& mapaCaixa()
{
    static const MapaColunas<TLinhaCaixa> mapa(
        "Caixa", {ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsLancamento), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, cdPessoa),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dtEfetiva), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsStatus),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, cdPessoa_1), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dtData),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, nrRecibo), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, vlValor),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsDeb_Cred), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsExtenso),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsCaixa), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, cdTurno),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, cd_Caixa), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsFlag),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dstPag), ZV_COLUNA_DOCUMENTO(TLinhaCaixa, dsContaCredito),
                  ZV_COLUNA_DOCUMENTO(TLinhaCaixa, cdParticipante)});
    return mapa;
}

bool ehEfetiva(const QString& coluna) { return coluna.compare(QLatin1String("dtEfetiva"), Qt::CaseInsensitive) == 0; }

} // namespace

const QStringList& TDAOCaixa::Colunas()
{
    static const QStringList nomes = mapaCaixa().nomes();
    return nomes;
}

QStringList TDAOCaixa::ColunasComuns()
{
    return {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"),   QStringLiteral("dtEfetiva"),
            QStringLiteral("dsStatus"),     QStringLiteral("cdPessoa_1"), QStringLiteral("dtData"),
            QStringLiteral("vlValor"),      QStringLiteral("dsDeb_Cred"), QStringLiteral("dsExtenso"),
            QStringLiteral("dsCaixa"),      QStringLiteral("cdTurno")};
}

void TDAOCaixa::insere(const QSqlDatabase& db, const TLinhaCaixa& linha, const TEscritaCaixa& escrita)
{
    insere(db, QList<TLinhaCaixa>{linha}, escrita);
}

void TDAOCaixa::insere(const QSqlDatabase& db, const QList<TLinhaCaixa>& linhas, const TEscritaCaixa& escrita)
{
    if (linhas.isEmpty())
        return;
    QList<std::pair<QString, QString>> expressoes;
    if (escrita.efetivaDoServidor)
        expressoes.append({QStringLiteral("dtEfetiva"), QStringLiteral("zv_agora()")});
    const auto [nomes, marcas] = mapaCaixa().insercao(escrita.colunas, expressoes);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Caixa (%1) VALUES (%2)").arg(nomes, marcas));
    for (const TLinhaCaixa& l : linhas) {
        for (const auto& [nome, valor] : mapaCaixa().valores(l, escrita.colunas))
            if (!(escrita.efetivaDoServidor && ehEfetiva(nome)))
                q.param(nome, valor);
        q.executa();
    }
}
