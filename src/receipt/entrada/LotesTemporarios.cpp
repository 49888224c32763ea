#include "receipt/entrada/LotesTemporarios.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;

namespace zv::recebimento {

namespace {

const QString TabelaLotes = QStringLiteral("LoteEntrada");

QVariant dataDoLote(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

TLotesTemporarios::TLotesTemporarios(const QSqlDatabase& db) : m_db(db) {}

void TLotesTemporarios::garanteTabela() const
{
    zv::db::criaTemporaria(m_db, TabelaLotes,
                           QStringLiteral("CDPRODUTO VARCHAR(50) NOT NULL, CDITELCTO INTEGER NOT NULL, NRLOTE VARCHAR(20) NOT NULL, "
                                          "NRQTD DOUBLE PRECISION, NRQTDENTRADA DOUBLE PRECISION, VALIDADE DATE, DTFABRICACAO DATE, "
                                          "PRIMARY KEY (CDPRODUTO, NRLOTE, CDITELCTO)"));
}

void TLotesTemporarios::CriarTabelaLoteTemporaria()
{
    garanteTabela();
    zv::db::executa(m_db, QStringLiteral("DELETE FROM LoteEntrada"));
}

void TLotesTemporarios::DestruirTabelaLoteTemporaria()
{
    zv::db::apagaTemporaria(m_db, TabelaLotes);
}

bool TLotesTemporarios::existe(const QString& cdproduto, const QString& nrLote, int cdIteLcto) const
{
    garanteTabela();
    return !zv::db::escalar(m_db, QStringLiteral("SELECT 1 FROM LoteEntrada WHERE CDPRODUTO = :cd AND NRLOTE = :lote AND CDITELCTO = :item"),
                            {{"cd", cdproduto}, {"lote", nrLote}, {"item", cdIteLcto}})
                .isNull();
}

void TLotesTemporarios::InserirLoteTemporario(const QString& cdproduto, const QString& nrLote, double nrqtd, const QDate& validade,
                                              const QDate& dtFabricacao, int cditelcto, double nrqtdEntrada, bool vindoDoXML)
{
    garanteTabela();
    // "%" stands for any batch of the item.
    const bool qualquer = nrLote == QLatin1String("%");
    const bool achou = qualquer ? !zv::db::escalar(m_db, QStringLiteral("SELECT 1 FROM LoteEntrada WHERE CDPRODUTO = :cd AND CDITELCTO = :item"),
                                                   {{"cd", cdproduto}, {"item", cditelcto}})
                                       .isNull()
                                : existe(cdproduto, nrLote, cditelcto);
    if (!achou) {
        zv::db::executa(m_db,
                        QStringLiteral("INSERT INTO LoteEntrada (CDPRODUTO, NRLOTE, NRQTD, NRQTDENTRADA, VALIDADE, DTFABRICACAO, CDITELCTO) "
                                       "VALUES (:cd, :lote, :qtd, :entrada, :val, :fab, :item)"),
                        {{"cd", cdproduto}, {"lote", nrLote}, {"qtd", nrqtdEntrada * nrqtd}, {"entrada", nrqtdEntrada},
                         {"val", dataDoLote(validade)}, {"fab", dataDoLote(dtFabricacao)}, {"item", cditelcto}});
    } else if (vindoDoXML) {
        zv::db::executa(m_db,
                        QStringLiteral("UPDATE LoteEntrada SET NRQTD = NRQTD + :soma, NRQTDENTRADA = NRQTDENTRADA + :soma2 "
                                       "WHERE CDPRODUTO = :cd AND CDITELCTO = :item AND (NRLOTE = :lote OR :todos = 1)"),
                        {{"soma", nrqtd * nrqtdEntrada}, {"soma2", nrqtd * nrqtdEntrada}, {"cd", cdproduto}, {"item", cditelcto},
                         {"lote", nrLote}, {"todos", qualquer ? 1 : 0}});
    } else {
        zv::db::executa(m_db, QStringLiteral("UPDATE LoteEntrada SET NRQTD = NRQTDENTRADA * :fator WHERE CDPRODUTO = :cd AND CDITELCTO = :item"),
                        {{"fator", nrqtd}, {"cd", cdproduto}, {"item", cditelcto}});
    }
}

void TLotesTemporarios::AlterarLoteTemporario(const QString& cdproduto, const QString& nrLote, double nrqtd, const QDate& validade,
                                              const QDate& dtFabricacao, int cdIteLcto)
{
    garanteTabela();
    zv::db::executa(m_db,
                    QStringLiteral("UPDATE LoteEntrada SET NRQTD = :qtd, VALIDADE = :val, DTFABRICACAO = :fab "
                                   "WHERE CDPRODUTO = :cd AND NRLOTE = :lote AND CDITELCTO = :item"),
                    {{"qtd", nrqtd}, {"val", dataDoLote(validade)}, {"fab", dataDoLote(dtFabricacao)}, {"cd", cdproduto}, {"lote", nrLote},
                     {"item", cdIteLcto}});
}

void TLotesTemporarios::GravarLoteDigitado(const QString& cdproduto, const QString& nrLote, double qtdEstoque, double fator,
                                           const QDate& validade, const QDate& dtFabricacao, int cdIteLcto)
{
    garanteTabela();
    const double entrada = fator > 0 ? qtdEstoque / fator : qtdEstoque;
    zv::db::executa(m_db,
                    QStringLiteral("INSERT INTO LoteEntrada (CDPRODUTO, NRLOTE, NRQTD, NRQTDENTRADA, VALIDADE, DTFABRICACAO, CDITELCTO) "
                                   "VALUES (:cd, :lote, :qtd, :entrada, :val, :fab, :item) ON CONFLICT (CDPRODUTO, NRLOTE, CDITELCTO) "
                                   "DO UPDATE SET NRQTD = excluded.NRQTD, NRQTDENTRADA = excluded.NRQTDENTRADA, "
                                   "VALIDADE = excluded.VALIDADE, DTFABRICACAO = excluded.DTFABRICACAO"),
                    {{"cd", cdproduto}, {"lote", nrLote}, {"qtd", qtdEstoque}, {"entrada", entrada}, {"val", dataDoLote(validade)},
                     {"fab", dataDoLote(dtFabricacao)}, {"item", cdIteLcto}});
}

void TLotesTemporarios::ExcluirLoteTemporario(const QString& cdproduto, int cdIteLcto, const QString& nrLote)
{
    garanteTabela();
    zv::db::executa(m_db,
                    QStringLiteral("DELETE FROM LoteEntrada WHERE CDPRODUTO = :cd AND (:porItem = 0 OR CDITELCTO = :item) "
                                   "AND (:todos = 1 OR NRLOTE = :lote)"),
                    {{"cd", cdproduto}, {"porItem", cdIteLcto > 0 ? 1 : 0}, {"item", cdIteLcto},
                     {"todos", nrLote == QLatin1String("todos") ? 1 : 0}, {"lote", nrLote}});
}

void TLotesTemporarios::RenumerarAposExclusao(int cdIteLcto)
{
    garanteTabela();
    zv::db::executa(m_db, QStringLiteral("UPDATE LoteEntrada SET CDITELCTO = CDITELCTO - 1 WHERE CDITELCTO > :item"),
                    {{"item", cdIteLcto}});
}

void TLotesTemporarios::AlterarCdProdutoLoteTemporario(const QString& cdproduto_anterior, int novo_cdproduto)
{
    garanteTabela();
    zv::db::executa(m_db, QStringLiteral("UPDATE LoteEntrada SET CDPRODUTO = :novo WHERE CDPRODUTO = :antigo"),
                    {{"novo", QString::number(novo_cdproduto)}, {"antigo", cdproduto_anterior}});
}

void TLotesTemporarios::AtualizarFatorLoteTemporario(const QString& cdproduto, int cdIteLcto, double fatorConversao)
{
    garanteTabela();
    zv::db::executa(m_db,
                    QStringLiteral("UPDATE LoteEntrada SET NRQTD = :fator * NRQTDENTRADA WHERE CDPRODUTO = :cd AND CDITELCTO = :item "
                                   "AND NRQTDENTRADA > 0"),
                    {{"fator", fatorConversao}, {"cd", cdproduto}, {"item", cdIteLcto}});
}

QList<LoteTemporario> TLotesTemporarios::lotes() const
{
    garanteTabela();
    QList<LoteTemporario> r;
    Consulta q(m_db, QStringLiteral("SELECT CDPRODUTO, CDITELCTO, NRLOTE, NRQTD, NRQTDENTRADA, VALIDADE, DTFABRICACAO FROM LoteEntrada "
                                    "ORDER BY CDPRODUTO, NRLOTE, CDITELCTO"));
    q.executa();
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(3).toDouble(), q.valor(4).toDouble(),
                  q.valor(5).toDate(), q.valor(6).toDate()});
    return r;
}

std::map<QString, double> TLotesTemporarios::somaPorProduto() const
{
    std::map<QString, double> r;
    for (const LoteTemporario& l : lotes())
        r[l.cdProduto] += l.nrQtd;
    return r;
}

QList<TLoteRecebido> TLotesTemporarios::lotesParaGravar() const
{
    QList<TLoteRecebido> r;
    for (const LoteTemporario& l : lotes())
        if (l.nrLote != QLatin1String("%"))
            r.append({l.cdProduto.toInt(), l.nrLote, l.nrQtd, l.validade, l.dtFabricacao, QString::number(l.cdIteLcto)});
    return r;
}

} // namespace zv::recebimento
